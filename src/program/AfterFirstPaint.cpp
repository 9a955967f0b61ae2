// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "program/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget& window, std::function<void()> work)
    : QObject(&window), m_window(window), m_work(std::move(work))
{
    // The screen in the window covers it whole, so the window itself may get no paint event: the first
    // paint of anything in it is looked for instead.
    QCoreApplication::instance()->installEventFilter(this);
}

void AfterFirstPaint::run(QWidget& window, std::function<void()> work)
{
    new AfterFirstPaint(window, std::move(work));
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_window) {
        QCoreApplication::instance()->removeEventFilter(this);
        // The first paint is part of one repaint of the whole window, which reaches the display before the
        // event loop turns again.
        QTimer::singleShot(0, &m_window, std::move(m_work));
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
