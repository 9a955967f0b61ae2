// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QImage>
#include <QString>

namespace SvgRasterizer {

// The picture at the size its width and height attributes give, on white so that nothing stays transparent.
// A null image and *error set when the file does not load as SVG.
QImage render(const QString& svgPath, QString* error);

// The picture drawn on a transparent square of size pixels, as a desktop icon.
QImage renderIcon(const QString& svgPath, int size, QString* error);

// Chooses the format from the file name: .jpg/.jpeg (quality 90), .gif, .png.
bool save(const QImage& image, const QString& path, QString* error);

// The output path a source maps to: <folder>/<name>.svg -> <dataDir>/<folder>/<name>, folder "root" -> <dataDir>.
QString outputPathFor(const QString& svgPath, const QString& dataDir);

} // namespace SvgRasterizer
