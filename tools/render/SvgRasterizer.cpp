// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "SvgRasterizer.h"

#include "GifWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace SvgRasterizer {

namespace {

// The picture drawn over the whole of image; false and *error set when the file does not load as SVG.
bool paint(QSvgRenderer& renderer, const QString& svgPath, QImage& image, QString* error)
{
    // The check comes before the painter is created, so an unreadable file leaves the image as the
    // caller filled it.
    if (!renderer.isValid()) {
        *error = QStringLiteral("%1: non è un SVG leggibile").arg(svgPath);
        return false;
    }
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The target is the whole image, so the drawing is scaled to whatever size the caller chose.
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return true;
}

} // namespace

QImage render(const QString& svgPath, QString* error)
{
    QSvgRenderer renderer(svgPath);
    const QSize size = renderer.defaultSize();
    // An invalid renderer is let past this test so that paint() can report the file as unreadable,
    // not as lacking its dimensions.
    if (renderer.isValid() && size.isEmpty()) {
        *error = QStringLiteral("%1: mancano width e height").arg(svgPath);
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is painted over it.
    image.fill(Qt::white);
    return paint(renderer, svgPath, image, error) ? image : QImage();
}

QImage renderIcon(const QString& svgPath, int size, QString* error)
{
    QSvgRenderer renderer(svgPath);
    // This format has an alpha channel, which the transparent background needs; RGB32 would lose
    // it.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return paint(renderer, svgPath, image, error) ? image : QImage();
}

bool save(const QImage& image, const QString& path, QString* error)
{
    // Creates missing parent folders first, since writing a file doesn't create them. This happens
    // before the format is checked.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Lower-casing makes PIC.JPG and pic.jpg choose the same format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (suffix == QLatin1String("gif"))
        ok = GifWriter::save(image, path);
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        ok = image.save(path, "JPEG", 90);
    else if (suffix == QLatin1String("png"))
        ok = image.save(path, "PNG");
    else {
        *error = QStringLiteral("%1: formato non previsto (jpg, gif, png)").arg(path);
        return false;
    }
    if (!ok)
        *error = QStringLiteral("%1: scrittura non riuscita").arg(path);
    return ok;
}

// With dataDir "data", art/icons/a.gif.svg maps to data/icons/a.gif, and art/root/b.jpg.svg to
// data/b.jpg. The source name must therefore carry the output suffix before .svg, because save()
// picks the format from it.
QString outputPathFor(const QString& svgPath, const QString& dataDir)
{
    const QFileInfo source(svgPath);
    // Going through the absolute path gives a folder name even when svgPath is a bare file name.
    const QString folder = source.absoluteDir().dirName();
    QString name = source.fileName();
    // Removes four characters without looking at them, so the caller must pass a name ending in
    // .svg.
    name.chop(int(qstrlen(".svg")));
    const QDir target(folder == QLatin1String("root") ? dataDir : QDir(dataDir).filePath(folder));
    return target.filePath(name);
}

} // namespace SvgRasterizer
