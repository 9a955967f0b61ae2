// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// The characters a pupil's key may hold. Invisible characters (zero-width, direction marks, controls) would
// let "ROSSI MARIO" exist several times looking the same, so they go; blanks of any kind fold into one.
namespace PupilName {

// The text with invisible characters removed and every run of blanks, tabs and line breaks made one blank,
// outer blanks stripped.
QString cleaned(const QString& text);
// Whether the text holds a character cleaned() removes (a blank of another kind than the space included). Such
// a key is refused by the store; runs of blanks are not, since earlier rows may hold them.
bool holdsInvisible(const QString& text);

} // namespace PupilName
