// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QString>

// A file the teacher names for an export: made new, never written over, removed again when it could not be
// written whole.
namespace NewFile {

// Empty when done, otherwise the Italian message that says what to do.
QString write(const QString& path, const QByteArray& content);

} // namespace NewFile
