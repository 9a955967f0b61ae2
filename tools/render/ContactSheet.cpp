// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "ContactSheet.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

// Draws the JPEG and GIF files found under a folder as one sheet of captioned thumbnails, six to a
// row. The relative paths are collected and sorted first, because their number fixes the sheet's
// height before painting starts. Each picture is then loaded, shrunk if it exceeds the thumbnail
// area, centred in its cell and labelled with its path and original size. These constants drive
// all the geometry, so a change here moves cells and captions together.
constexpr int columns = 6;
constexpr int thumbWidth = 240;
constexpr int thumbHeight = 180;
constexpr int captionHeight = 40;
constexpr int gap = 12;

QStringList picturesUnder(const QString& dataDir)
{
    QStringList found;
    QDirIterator it(dataDir, {QStringLiteral("*.jpg"), QStringLiteral("*.gif")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(dataDir).relativeFilePath(it.next()));
    // Data folder first, then each subfolder, names in order inside each.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        // The number of slashes is the folder depth, so z.gif (0) comes before a/b.jpg (1). At
        // equal depth the whole path is compared, which keeps the files of one folder together.
        const int depthA = int(a.count(QLatin1Char('/')));
        const int depthB = int(b.count(QLatin1Char('/')));
        return depthA != depthB ? depthA < depthB : a < b;
    });
    return found;
}

} // namespace

namespace ContactSheet {

QImage build(const QString& dataDir)
{
    const QStringList names = picturesUnder(dataDir);
    // Rounds up, so 13 pictures need (13 + 5) / 6 = 3 rows. An empty folder still gets one row,
    // which gives a blank sheet.
    const int rows = std::max(1, int((names.size() + columns - 1) / columns));
    const int cellWidth = thumbWidth + gap;
    const int cellHeight = thumbHeight + captionHeight + gap;
    // Each cell brings one gap with it; the added gap closes the opposite edge, making the width 6
    // * 252 + 12 = 1524.
    QImage sheet(columns * cellWidth + gap, rows * cellHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x44, 0x44, 0x44));
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        // Picture 7 falls in column 1, row 1, at x = 252 + 12 = 264 and y = 232 + 12 = 244.
        const QRect cell((i % columns) * cellWidth + gap, (i / columns) * cellHeight + gap, thumbWidth,
                         thumbHeight + captionHeight);
        // A file that can't be decoded gives a null image: nothing is drawn and the caption reads
        // 0 x 0.
        const QImage picture(QDir(dataDir).filePath(names[i]));
        // Small pictures keep their own pixels: enlarged, they would look blurred for no fault of theirs.
        const bool fits = picture.width() <= thumbWidth && picture.height() <= thumbHeight;
        const QImage thumb =
            fits ? picture : picture.scaled(thumbWidth, thumbHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // An 800 x 400 picture shrinks to 240 x 120 and is drawn 30 pixels below the cell's top.
        painter.drawImage(cell.x() + (thumbWidth - thumb.width()) / 2, cell.y() + (thumbHeight - thumb.height()) / 2,
                          thumb);
        const QString caption = QStringLiteral("%1\n%2 x %3").arg(names[i]).arg(picture.width()).arg(picture.height());
        painter.setPen(Qt::white);
        // The caption borrows half a gap on each side, so neighbouring captions touch but don't
        // overlap.
        painter.drawText(QRect(cell.x() - gap / 2, cell.y() + thumbHeight, thumbWidth + gap, captionHeight),
                         Qt::AlignHCenter | Qt::AlignTop, caption);
    }
    // Painting has to end before the image is handed back, as the painter still refers to it.
    painter.end();
    return sheet;
}

} // namespace ContactSheet
