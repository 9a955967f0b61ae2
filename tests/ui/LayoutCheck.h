// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include "ui/ButtonLabel.h"
#include "ui/Screen.h"

// Lays a screen out at a display size and checks what a pupil would see go wrong: a text outside the
// screen, two texts on top of each other, a caption that does not fit its label, button, check box, group
// or drop-down (any of its items); and, for a screen in its window, a list or text box that needs a
// scroll bar.
namespace LayoutCheck {

inline QString nameOf(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().trimmed();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().trimmed();
    return QString::fromLatin1(widget->metaObject()->className());
}

// What a widget shows of a caption: the room its style gives the text, and the captions it may show.
inline QStringList clippedCaptions(QWidget* widget)
{
    QStringList found;
    const auto tooWide = [&found, widget](const QString& text, const QRect& room) {
        const QFontMetrics metrics = widget->fontMetrics();
        const QRect needed = metrics.boundingRect(text);
        if (metrics.horizontalAdvance(text) > room.width() + 1 || metrics.height() > room.height() + 1)
            found << QStringLiteral("%1 is clipped (\"%2\" needs %3x%4, %5x%6 given)")
                         .arg(nameOf(widget), text)
                         .arg(needed.width())
                         .arg(metrics.height())
                         .arg(room.width())
                         .arg(room.height());
    };
    if (auto* box = qobject_cast<QCheckBox*>(widget); box && !box->text().isEmpty()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        tooWide(box->text(), box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && !radio->text().isEmpty()) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        tooWide(radio->text(), radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
    } else if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->text().isEmpty()) {
        tooWide(button->text(), button->rect().adjusted(2, 0, -2, 0));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable()) {
        // Any item may be chosen: each must show whole.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        const QRect room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i)
            tooWide(combo->itemText(i), room);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget); group && !group->title().isEmpty()) {
        tooWide(group->title(), group->rect().adjusted(8, 0, -8, 0));
    }
    return found;
}

// Item views and text boxes lay their contents out late; ask for it before reading their scroll ranges.
inline QStringList scrolled(QAbstractScrollArea* area)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(area))
        view->doItemsLayout();
    QCoreApplication::processEvents();
    QStringList found;
    if (area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0)
        found << QStringLiteral("%1 needs a scroll bar (%2 pixels across, %3 down)")
                     .arg(nameOf(area))
                     .arg(area->horizontalScrollBar()->maximum())
                     .arg(area->verticalScrollBar()->maximum());
    return found;
}

// What sits inside a list, table or text box is laid out by that box, not by the screen.
inline bool insideScrollArea(const QWidget* widget, const QWidget* screen)
{
    for (const QWidget* above = widget->parentWidget(); above && above != screen; above = above->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(above) || qobject_cast<const QComboBox*>(above))
            return true;
    return false;
}

inline QStringList problems(Screen& screen, QSize display)
{
    screen.resize(display);
    // A hidden widget gets its resize event only when shown; deliver it now.
    QResizeEvent resized(display, QSize());
    QCoreApplication::sendEvent(&screen, &resized);
    QCoreApplication::processEvents();
    QStringList found;
    const QRect visible(QPoint(), display);
    QList<QWidget*> shown;
    for (QWidget* widget : screen.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&screen) || insideScrollArea(widget, &screen))
            continue;
        auto* label = qobject_cast<QLabel*>(widget);
        if (label ? !label->text().trimmed().isEmpty()
                  : qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                        qobject_cast<QGroupBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                        qobject_cast<QAbstractScrollArea*>(widget))
            shown << widget;
    }
    for (QWidget* widget : shown) {
        const QRect r(widget->mapTo(&screen, QPoint()), widget->size());
        const QString name = nameOf(widget);
        if (!visible.contains(r))
            found << QStringLiteral("%1 leaves the screen").arg(name);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(QPoint(), label->size()), flags, label->text());
            if (needed.width() > label->width() + 1 || needed.height() > label->height() + 1)
                found << QStringLiteral("%1 is clipped (%2x%3 needed, %4x%5 given)")
                             .arg(name)
                             .arg(needed.width())
                             .arg(needed.height())
                             .arg(label->width())
                             .arg(label->height());
        }
        found << clippedCaptions(widget);
        for (QWidget* other : shown) {
            if (other <= widget || other->parentWidget() != widget->parentWidget())
                continue;
            if (widget->geometry().intersects(other->geometry()))
                found << QStringLiteral("%1 overlaps %2").arg(name, nameOf(other));
        }
    }
    return found;
}

// The same, and no list, table or text box that needs a scroll bar to show what it holds.
inline QStringList problemsOrScrolling(Screen& screen, QSize display)
{
    QStringList found = problems(screen, display);
    for (QAbstractScrollArea* area : screen.findChildren<QAbstractScrollArea*>())
        if (area->isVisible() && !insideScrollArea(area, &screen))
            found << scrolled(area);
    return found;
}

inline const QList<QSize>& displays()
{
    static const QList<QSize> sizes = {{1024, 768}, {1366, 768}, {1920, 1080}, {3840, 2160}, {1280, 1024}};
    return sizes;
}

} // namespace LayoutCheck
