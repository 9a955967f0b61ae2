// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/questionnaire/PictureStrip.h"

#include <QPainter>

#include <algorithm>

// Paints a row of pictures as a strip of film. The constructor loads the pictures once, and
// paintEvent() works out the geometry afresh from the widget's current size, so resizing needs no
// extra code. Mouse events pass through to whatever lies beneath.
PictureStrip::PictureStrip(const QStringList& paths, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const QString& path : paths)
        m_pictures.emplace_back(path);
}

void PictureStrip::paintEvent(QPaintEvent*)
{
    // Also protects the division by count below.
    if (m_pictures.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor film(0x10, 0x10, 0x18);
    const QColor hole(0x50, 0x50, 0x60);
    painter.fillRect(rect(), film);

    // Sprocket holes along both edges, then the frames between them.
    const qreal edge = height() * 0.12;
    const qreal holeSide = edge * 0.55;
    for (qreal x = holeSide; x < width(); x += holeSide * 2.4) {
        painter.fillRect(QRectF(x, (edge - holeSide) / 2, holeSide, holeSide), hole);
        painter.fillRect(QRectF(x, height() - edge + (edge - holeSide) / 2, holeSide, holeSide), hole);
    }
    const int count = int(m_pictures.size());
    const qreal gap = edge * 0.6;
    const qreal frameHeight = height() - 2 * edge;
    // Frames are 4:3 unless the width is too small for them. At 600x100 with four pictures, edge
    // is 12, gap 7.2 and frameHeight 76; 4:3 gives 101.3 and the width would allow 141, so 101.3
    // is used and left becomes about 86.5.
    const qreal frameWidth = std::min(frameHeight * 4 / 3, (width() - gap * (count + 1)) / count);
    const qreal left = (width() - count * frameWidth - (count - 1) * gap) / 2;
    for (int i = 0; i < count; ++i) {
        const QRectF frame(left + i * (frameWidth + gap), edge, frameWidth, frameHeight);
        // A file that could not be loaded gives a null pixmap, which keeps its place in the row.
        if (m_pictures[i].isNull())
            painter.fillRect(frame, hole.darker(200));
        else
            painter.drawPixmap(frame, m_pictures[i], QRectF(m_pictures[i].rect()));
    }
}
