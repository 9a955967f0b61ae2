// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/Theme.h"

#include <QLabel>

namespace Theme {

// Builds fonts and labels and recolours widgets through their palettes. Each colour function
// copies the widget's palette, changes some roles and sets it back, so roles it doesn't name keep
// their values and calls can be stacked. The named textLabel() builds on the plain one, and
// colourControl() on colourArea().
QFont font(const QString& family, bool bold, bool italic)
{
    QFont f(family);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel* textLabel(QWidget* parent, const QString& text, const QColor& colour, Qt::Alignment alignment,
                  const QColor& fill)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    setTextColour(label, colour);
    if (fill.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, fill);
        label->setPalette(p);
        // A plain label paints no background of its own; without this the Window colour set above
        // would not show.
        label->setAutoFillBackground(true);
    }
    return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                  const LabelLook& look)
{
    QLabel* label = textLabel(parent, text, colour, look.alignment, look.background);
    label->setObjectName(name);
    // Overrides the wrapping that the plain textLabel() has just turned on.
    label->setWordWrap(look.wrap);
    label->setFont(font(sans, look.bold));
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    // The Disabled group is left out, so a disabled widget keeps the greyed text its palette
    // already had.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(p);
}

void colourArea(QWidget* widget, const QColor& base, const QColor& text)
{
    QPalette p = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::Window, base);
        p.setColor(group, QPalette::Text, text);
    }
    widget->setPalette(p);
}

void colourControl(QWidget* widget, const QColor& base, const QColor& text, const QColor& highlight,
                   const QColor& highlightedText)
{
    colourArea(widget, base, text);
    // Read only after colourArea() has stored its colours; a copy taken earlier would put the old
    // ones back at the end.
    QPalette p = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Button, base);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::WindowText, text);
        // An invalid highlight leaves both selection roles alone, even if highlightedText is
        // given.
        if (highlight.isValid()) {
            p.setColor(group, QPalette::Highlight, highlight);
            p.setColor(group, QPalette::HighlightedText, highlightedText);
        }
    }
    widget->setPalette(p);
}

} // namespace Theme
