// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

// Characters as a pupil sees them: an accented letter or an emoji is one, however many code units it takes.
namespace Graphemes {

QStringList split(const QString& text);
int count(const QString& text);
// The first n characters of text, never cutting one in two.
QString left(const QString& text, int n);
// Whether a character is a picture rather than a letter: one from the emoji blocks, one asked for as emoji
// (U+FE0F), a skin tone, a flag, a keycap or a sequence of them joined by zero-width joiners.
bool isEmoji(const QString& character);

} // namespace Graphemes
