// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ui/PictureView.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

// Holds one picture with the path it came from and draws it centred. The setters change that state
// and request a repaint; paintEvent works out the target rectangle afresh each time, so a resize
// needs no stored geometry.
PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

bool PictureView::setPicture(const QString& path, OnFailure onFailure)
{
    if (path == m_path && hasPicture())
        return true;
    // Only the header is read here: the size, and whether the file is a picture at all. No name is no
    // picture: a reader without a name to go by would try every picture format's plugin on it.
    QImageReader reader(path);
    const QSize size = !path.isEmpty() && reader.canRead() ? reader.size() : QSize();
    if (size.isEmpty() && onFailure == OnFailure::Keep)
        return false;
    m_path = size.isEmpty() ? QString() : path;
    m_sourceSize = size.isEmpty() ? QSize() : size;
    m_pixmap = QPixmap();
    update();
    return !size.isEmpty();
}

void PictureView::clear()
{
    m_path.clear();
    m_sourceSize = QSize();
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

QRect PictureView::shownRect() const
{
    QSize area = size();
    if (m_largestScale > 0)
        area = area.boundedTo(m_sourceSize * m_largestScale);
    const QSize fitted = m_sourceSize.scaled(area, Qt::KeepAspectRatio);
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

QPixmap PictureView::decoded(const QSize& size) const
{
    const QString key = QStringLiteral("PictureView %1 %2x%3 %4")
                            .arg(m_path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(QFileInfo(m_path).lastModified().toMSecsSinceEpoch());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(m_path);
    if (size != m_sourceSize)
        reader.setScaledSize(size);
    pixmap = QPixmap::fromImage(reader.read());
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (!hasPicture())
        return;
    const QRect target = shownRect();
    if (target.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // Larger than the source the painter scales it up; smaller, the decoder reads no more than is shown.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize().boundedTo(m_sourceSize);
    if (m_pixmap.isNull() || m_pixmap.size() != pixels)
        m_pixmap = decoded(pixels);
    if (m_pixmap.isNull()) {
        m_sourceSize = QSize(); // a file whose header reads but whose body does not: the area stays empty
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_pixmap);
}
