// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QWidget;

// Keeps the program's focus ring around whichever control has the keyboard focus, in every window of the
// program, and lets Enter press the plain push buttons and check boxes as Space does. A click that gives a
// control the focus shows no ring until the next key.
class FocusRing final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(FocusRing)

public:
    // Sets the program's style and the ring up once for the whole application.
    static void install();
    static FocusRing* instance();

    // The control the ring is around, when it shows.
    QWidget* ringed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing();

    void follow(QWidget* widget, bool visible);
    static bool pressesOnEnter(QObject* watched);

    QPointer<QFocusFrame> m_frame;
};
