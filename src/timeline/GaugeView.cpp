// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "timeline/GaugeView.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero and would pull a mark
// just left of or above the gauge onto pixel 0. With divisor 15, -1 and -15 both give -1 and -16
// gives -2. The divisor must be positive.
int floorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

void fill(QImage& image, const QRect& area, QRgb colour)
{
    // Rows are written through raw pointers, so the clip here is what keeps them inside the image.
    // An area wholly outside leaves an empty rectangle and the loop does not run.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
}

} // namespace

GaugeView::GaugeView(QWidget* parent) : QWidget(parent), m_canvas(canvasPixels, canvasPixels, QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels, so the black must be in place before the device copy is
    // built from it.
    m_canvas.fill(Qt::black);
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuildDeviceImage();
}

QRect GaugeView::canvasRect(const GaugeMark& mark)
{
    using TimelineTables::unitsPerPixel;
    const QPoint topLeft(floorDiv(mark.from.x(), unitsPerPixel), floorDiv(mark.from.y(), unitsPerPixel));
    const QPoint corner(floorDiv(mark.to.x(), unitsPerPixel), floorDiv(mark.to.y(), unitsPerPixel));
    // The pen reaches one pixel past the end point: a dot with both ends in pixel 10 covers pixels
    // 10 and 11.
    return QRect(topLeft, corner + QPoint(penPixels - 1, penPixels - 1)).normalized();
}

QRect GaugeView::deviceRect(const QRect& canvas) const
{
    const auto at = [this](int v) { return int(std::lround(v * m_deviceScale)); };
    // The far edge is where the next canvas pixel starts, less one, so neighbours neither overlap
    // nor leave a gap. At scale 1.5, pixel 0 takes device pixels 0 and 1, and pixel 1 takes only
    // 2.
    return QRect(QPoint(at(canvas.left()), at(canvas.top())),
                 QPoint(at(canvas.right() + 1) - 1, at(canvas.bottom() + 1) - 1));
}

void GaugeView::paintMark(const GaugeMark& mark)
{
    const QRect canvas = canvasRect(mark) & m_canvas.rect();
    if (canvas.isEmpty())
        return;
    const QRgb colour = qRgb(int(mark.colour >> 16) & 0xFF, int(mark.colour >> 8) & 0xFF, int(mark.colour) & 0xFF);
    fill(m_canvas, canvas, colour);
    const QRect device = deviceRect(canvas);
    fill(m_device, device, colour);
    const qreal ratio = m_device.devicePixelRatio();
    // update() counts in widget coordinates while the rectangle is in device pixels, hence the
    // division.
    update(QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect());
}

void GaugeView::rebuildDeviceImage()
{
    const qreal ratio = devicePixelRatioF();
    // At least one pixel each way, since an image of size zero would be null.
    const QSize deviceSize = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    m_deviceScale = qreal(deviceSize.width()) / canvasPixels;
    m_device = QImage(deviceSize, QImage::Format_RGB32);
    m_device.setDevicePixelRatio(ratio);
    // Runs of one colour along each canvas row, so a full gauge costs a few hundred fills, not 62 001.
    for (int y = 0; y < canvasPixels; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_canvas.constScanLine(y));
        int runStart = 0;
        // One step past the last pixel closes the final run; the bound is tested before line[x] is
        // read.
        for (int x = 1; x <= canvasPixels; ++x) {
            if (x < canvasPixels && line[x] == line[runStart])
                continue;
            fill(m_device, deviceRect(QRect(runStart, y, x - runStart, 1)), line[runStart]);
            runStart = x;
        }
    }
}

void GaugeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rebuilt from the canvas rather than by stretching the old copy, so repeated resizing loses
    // nothing.
    rebuildDeviceImage();
}

void GaugeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    const qreal ratio = m_device.devicePixelRatio();
    // The source rectangle is in image pixels: at ratio 2, a 20 x 20 area at (10, 10) is read as
    // 40 x 40 from (20, 20).
    painter.drawImage(r, m_device, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}
