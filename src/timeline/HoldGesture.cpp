// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "timeline/HoldGesture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

HoldGesture::HoldGesture(QWidget* target) : QObject(target), m_target(target)
{
    target->installEventFilter(this);
}

HoldGesture::~HoldGesture()
{
    if (isHolding())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool HoldGesture::eventFilter(QObject* watched, QEvent* event)
{
    if (isHolding())
        return filterWhileHolding(event);
    if (watched == m_target)
        return filterTarget(event);
    return false;
}

bool HoldGesture::filterTarget(QEvent* event)
{
    // Events reach the filter also while the target is disabled; a disabled target does not start a hold.
    if (!m_target->isEnabled() || !m_target->isVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        begin(Source::Mouse, int(static_cast<QMouseEvent*>(event)->button()));
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->isAutoRepeat())
            return false;
        begin(Source::Key, key->key());
        return true;
    }
    default:
        return false;
    }
}

bool HoldGesture::filterWhileHolding(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (m_source == Source::Mouse && int(static_cast<QMouseEvent*>(event)->button()) == m_which) {
            finish();
            // Let the release through: the window must see it to let go of the label it was pressed on,
            // or the pointer stays with that label and nothing else lights up under it. It clicks
            // nothing, since no label saw the press.
            return false;
        }
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_source == Source::Key && key->key() == m_which && !key->isAutoRepeat())
            finish();
        return true;
    }
    case QEvent::ApplicationDeactivate:
        // The release may never come once another program has the keyboard and the mouse.
        finish();
        return false;
    default:
        return false;
    }
}

void HoldGesture::begin(Source source, int which)
{
    m_source = source;
    m_which = which;
    QCoreApplication::instance()->installEventFilter(this);
    emit started();
}

void HoldGesture::finish()
{
    m_source = Source::None;
    QCoreApplication::instance()->removeEventFilter(this);
    emit ended();
}
