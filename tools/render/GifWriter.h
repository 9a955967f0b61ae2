// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Qt reads GIF but cannot write it; the program's one GIF picture is written here instead.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace GifWriter {

// A single-frame GIF89a: a median-cut palette of at most 256 colours and LZW-compressed indices.
QByteArray encode(const QImage& image);

bool save(const QImage& image, const QString& path);

} // namespace GifWriter
