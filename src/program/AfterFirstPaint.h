// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Holds work the first screen does not show (the soundtrack's synthesiser and soundfont, for one) until
// the window has been painted once, so that it never delays the first picture.
class AfterFirstPaint final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(AfterFirstPaint)

public:
    // Runs work on the first turn of the event loop after window's first paint has reached the display.
    static void run(QWidget& window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QWidget& window, std::function<void()> work);

    QWidget& m_window;
    std::function<void()> m_work;
};
