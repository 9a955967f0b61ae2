// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QLabel>
#include <QTest>

#include "ui/ButtonLabel.h"
#include "ui/Screen.h"

// Lays a screen out at a display size and checks what a pupil would see go wrong: a label outside the
// screen, two labels on top of each other, a caption that does not fit its label.
namespace LayoutCheck {

inline QStringList problems(Screen& screen, QSize display)
{
    screen.resize(display);
    // A hidden widget gets its resize event only when shown; deliver it now.
    QResizeEvent resized(display, QSize());
    QCoreApplication::sendEvent(&screen, &resized);
    QStringList found;
    const QRect visible(QPoint(), display);
    QList<QLabel*> labels;
    for (QLabel* label : screen.findChildren<QLabel*>())
        if (label->isVisibleTo(&screen) && !label->text().trimmed().isEmpty())
            labels << label;
    for (QLabel* label : labels) {
        const QRect r(label->mapTo(&screen, QPoint()), label->size());
        const QString name = label->objectName().isEmpty() ? label->text().trimmed() : label->objectName();
        if (!visible.contains(r))
            found << QStringLiteral("%1 leaves the screen").arg(name);
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = label->fontMetrics().boundingRect(QRect(QPoint(), label->size()), flags, label->text());
        if (needed.width() > label->width() + 1 || needed.height() > label->height() + 1)
            found << QStringLiteral("%1 is clipped (%2x%3 needed, %4x%5 given)")
                         .arg(name)
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(label->width())
                         .arg(label->height());
        for (QLabel* other : labels) {
            if (other <= label || other->parentWidget() != label->parentWidget())
                continue;
            if (label->geometry().intersects(other->geometry()))
                found << QStringLiteral("%1 overlaps %2").arg(name, other->objectName().isEmpty()
                                                                      ? other->text().trimmed()
                                                                      : other->objectName());
        }
    }
    return found;
}

inline const QList<QSize>& displays()
{
    static const QList<QSize> sizes = {{1024, 768}, {1920, 1080}, {3840, 2160}, {1280, 1024}};
    return sizes;
}

} // namespace LayoutCheck
