// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/FocusRing.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPushButton>
#include <QRadioButton>

#include "ui/ProgramStyle.h"

// An event filter on the whole application moves a single QFocusFrame to the control that gains
// the focus, provided Tab can reach it, and leaves the drawing to the ProgramStyle installed with
// it. Focus events lead to follow(), which tells the style about the control before handing it to
// the frame. Focus given by the mouse leaves the frame hidden until a key press shows it. The same
// filter turns Enter into a click for Qt's own buttons.
FocusRing::FocusRing() : QObject(qApp) {}

void FocusRing::install()
{
    if (instance())
        return;
    QApplication::setStyle(new ProgramStyle);
    auto* ring = new FocusRing;
    ring->setObjectName(QStringLiteral("FocusRing"));
    qApp->installEventFilter(ring);
}

FocusRing* FocusRing::instance()
{
    // The ring is found by name among the application's children, so a second install() does
    // nothing, and without an application the answer is null.
    return qApp ? qApp->findChild<FocusRing*>(QStringLiteral("FocusRing"), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* FocusRing::ringed() const
{
    return m_frame && m_frame->isVisible() ? m_frame->widget() : nullptr;
}

void FocusRing::follow(QWidget* widget, bool visible)
{
    // The frame can be destroyed along with the parent it was given; the pointer then reads null
    // and a new frame is made here.
    if (!m_frame) {
        m_frame = new QFocusFrame;
        m_frame->setObjectName(QStringLiteral("FocusRingFrame"));
        m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // This comes before setWidget(), since the frame asks the style for its margins while taking
    // the widget.
    if (auto* style = qobject_cast<ProgramStyle*>(QApplication::style()); style && widget)
        style->ringAround(widget);
    m_frame->setWidget(widget);
    // The frame belongs to the widget's parent now; without a widget it would be left as a window.
    if (!widget)
        m_frame->hide();
    else
        m_frame->setVisible(visible && widget->isVisible());
}

bool FocusRing::pressesOnEnter(QObject* watched)
{
    // The program's own buttons take Enter themselves; Qt's take only Space outside a dialog.
    if (!qobject_cast<QPushButton*>(watched) && !qobject_cast<QCheckBox*>(watched) &&
        !qobject_cast<QRadioButton*>(watched))
        return false;
    auto* button = static_cast<QAbstractButton*>(watched);
    return button->isEnabled() && button->hasFocus() && !button->window()->inherits("QDialog");
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->isWindow() || !(widget->focusPolicy() & Qt::TabFocus))
            break;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        follow(widget, reason != Qt::MouseFocusReason);
        break;
    }
    // Application filters run before those on the object itself, so the band is refreshed before
    // the frame's own filter sees this resize.
    case QEvent::Resize:
        // The screen grew or shrank: the ring with it, before the frame takes its new size.
        if (m_frame && watched == m_frame->widget())
            if (auto* style = qobject_cast<ProgramStyle*>(QApplication::style()))
                style->ringAround(m_frame->widget());
        break;
    case QEvent::FocusOut:
        // When the focus passes to another control, focusWidget() already names that one here, so
        // the ring is withdrawn only if nothing has the focus.
        if (m_frame && watched == m_frame->widget() && !QApplication::focusWidget())
            follow(nullptr, false);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_frame && m_frame->widget() && m_frame->widget() == QApplication::focusWidget() &&
            m_frame->widget()->isVisible())
            m_frame->show();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && pressesOnEnter(watched)) {
            // Holding Enter down clicks once: the repeats are consumed too, but press nothing.
            if (!key->isAutoRepeat())
                static_cast<QAbstractButton*>(watched)->click();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
