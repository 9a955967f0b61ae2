// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include "print/Graphemes.h"

// Compositions of an exact number of characters, as a pupil could write them.
namespace PrintTexts {

inline QString cut(const QString& source, int length)
{
    QString text;
    while (Graphemes::count(text) < length)
        text += source;
    return Graphemes::left(text, length);
}

inline QString composition(int length)
{
    return cut(QStringLiteral("Gli ominidi camminavano eretti e il cranio diventava sempre più grande; "
                              "con le mani libere fabbricavano strumenti di pietra scheggiata. "),
               length);
}

// Accented letters and an emoji (one character each, two code units for the emoji).
inline QString withEmoji(int length)
{
    return cut(QStringLiteral("Lo storico è un detective 😀 che studia i fossili, l'età dei reperti e perciò scava. "),
               length);
}

} // namespace PrintTexts
