// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QImage>
#include <QString>

namespace ContactSheet {

// Every JPEG and GIF under dataDir as a thumbnail with its path (relative to dataDir) written under it.
QImage build(const QString& dataDir);

} // namespace ContactSheet
