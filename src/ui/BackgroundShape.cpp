// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/BackgroundShape.h"

#include <QPainter>

// Fills the whole widget with one rounded rectangle and lets mouse events through to what lies
// beneath; the corner radius is worked out from the current height at each paint, so it follows a
// resize.
BackgroundShape::BackgroundShape(const QColor& fill, qreal radius, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BackgroundShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    const qreal r = m_radius * height();
    painter.drawRoundedRect(QRectF(rect()), r, r);
}
