// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>

class QWidget;

// Holding a mouse button (any button) or the space bar on a widget. The hold ends when that button or key
// is released anywhere, also after the widget has been disabled or hidden meanwhile, and while it lasts
// no other widget of the program receives clicks or key strokes.
class HoldGesture final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(HoldGesture)

public:
    explicit HoldGesture(QWidget* target);
    ~HoldGesture() override;

    bool isHolding() const { return m_source != Source::None; }

signals:
    void started();
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Source { None, Mouse, Key };

    bool filterTarget(QEvent* event);
    bool filterWhileHolding(QEvent* event);
    void begin(Source source, int which);
    void finish();

    QWidget* m_target;
    Source m_source = Source::None;
    int m_which = 0; // the mouse button or the key that holds
};
