// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QStringList>
#include <QWidget>

#include "speech/ReadAloudButton.h"

// What a pupil would find wrong with the read-aloud control of a text on a screen, checked without a sound
// device: the control stays hidden then, so it is looked for where it would show.
namespace ReadAloudCheck {

// Lays the screen out at a display size, shown or not.
inline void layOut(QWidget& screen, QSize display)
{
    screen.resize(display);
    QResizeEvent resized(display, QSize());
    QCoreApplication::sendEvent(&screen, &resized);
}

inline QList<ReadAloudButton*> controlsOf(QWidget& screen, const QWidget* text)
{
    QList<ReadAloudButton*> found;
    for (ReadAloudButton* button : screen.findChildren<ReadAloudButton*>())
        if (button->textWidget() == text)
            found << button;
    return found;
}

inline bool inTabChain(QWidget& screen, QWidget* widget)
{
    // Without sound the control stays in the chain, disabled, and Tab reaches it again once it can read.
    if (!(widget->focusPolicy() & Qt::TabFocus))
        return false;
    for (QWidget* w = screen.nextInFocusChain(); w && w != &screen; w = w->nextInFocusChain())
        if (w == widget)
            return true;
    return false;
}

// The next widget that Tab may stop on after this one, shown or not.
inline QWidget* nextTabStop(QWidget* widget)
{
    QWidget* w = widget->nextInFocusChain();
    while (w != widget && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    return w;
}

// One control for the text, named for screen readers, in the Tab order, on the screen and over nothing
// that the pupil sees or uses (backgrounds aside), at the screen's present size.
inline QStringList problems(QWidget& screen, const QWidget* text)
{
    const QString what = text->objectName();
    const QList<ReadAloudButton*> controls = controlsOf(screen, text);
    if (controls.size() != 1)
        return {QStringLiteral("%1 has %2 read-aloud controls").arg(what).arg(controls.size())};
    ReadAloudButton* button = controls.first();
    QStringList found;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    // Where a screen has several, each says which text it reads: "Leggi ad alta voce: affermazione 3".
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    if (!accessible || accessible->role() != QAccessible::Button ||
        (name != QStringLiteral("Leggi ad alta voce") && !name.startsWith(QStringLiteral("Leggi ad alta voce: "))))
        found << QStringLiteral("the control of %1 is not a button named \"Leggi ad alta voce\"").arg(what);
    if (!inTabChain(screen, button))
        found << QStringLiteral("the control of %1 is not reached by Tab").arg(what);
    const QRect at(button->mapTo(&screen, QPoint()), button->size());
    if (!screen.rect().contains(at))
        found << QStringLiteral("the control of %1 leaves the screen").arg(what);
    for (QWidget* other : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool seen = other->isVisibleTo(&screen) || qobject_cast<ReadAloudButton*>(other);
        if (other == button || !seen || other->testAttribute(Qt::WA_TransparentForMouseEvents) || other->isWindow())
            continue;
        if (other->geometry().intersects(button->geometry()))
            found << QStringLiteral("the control of %1 overlaps %2").arg(what, other->objectName());
    }
    return found;
}

} // namespace ReadAloudCheck
