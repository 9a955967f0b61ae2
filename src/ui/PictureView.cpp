// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/PictureView.h"

#include <QPainter>

// Holds one picture with the path it came from and draws it centred. The setters change that state
// and request a repaint; paintEvent works out the target rectangle afresh each time, so a resize
// needs no stored geometry.
PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

bool PictureView::setPicture(const QString& path, OnFailure onFailure)
{
    // A picture already showing is not read from disk again, while a path that failed before is
    // retried.
    if (path == m_path && !m_pixmap.isNull())
        return true;
    QPixmap loaded(path);
    if (loaded.isNull() && onFailure == OnFailure::Keep)
        return false;
    // Path and pixmap change together, so after a failed load with Clear both are empty.
    m_path = loaded.isNull() ? QString() : path;
    m_pixmap = loaded;
    update();
    return !loaded.isNull();
}

void PictureView::clear()
{
    m_path.clear();
    m_pixmap = QPixmap();
    update();
}

void PictureView::setLargestScale(qreal scale)
{
    if (scale == m_largestScale)
        return;
    m_largestScale = scale;
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize area = size();
    // A 200x100 picture with a largest scale of 1.5 in an 800x600 area is bounded to 300x150 and
    // drawn at (250, 225).
    if (m_largestScale > 0)
        area = area.boundedTo(m_pixmap.size() * m_largestScale);
    const QSize fitted = m_pixmap.size().scaled(area, Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, m_pixmap);
}
