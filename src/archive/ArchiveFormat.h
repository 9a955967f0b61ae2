// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// How the archive and the report show a stored value. A value of the wrong kind (left by another program
// or a damaged file) reads as if it had never been stored.
namespace ArchiveFormat {

// The stored moment in the Italian short form, "21/12/2026 09:05"; empty when there is none.
QString shortDate(const QVariant& stored);
// A count or a measure; nothing when the field is empty or holds no number.
std::optional<double> number(const QVariant& stored);
// The number as a pupil writes it ("3", "2,5"); empty when there is none.
QString numberText(const QVariant& stored);

} // namespace ArchiveFormat
