// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/Graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <utility>

namespace Graphemes {

namespace {

// Code points that make a character an emoji wherever they appear in it.
constexpr std::array<std::pair<char32_t, char32_t>, 11> emojiRanges{{
    {0x200D, 0x200D},   // zero-width joiner
    {0x20E3, 0x20E3},   // keycap
    {0xFE0F, 0xFE0F},   // emoji presentation selector
    {0x1F000, 0x1F0FF}, // mahjong and playing cards
    {0x1F170, 0x1F1FF}, // squared letters and regional indicators (flags)
    {0x1F200, 0x1F2FF}, // squared ideographs
    {0x1F300, 0x1F5FF}, // pictographs, skin tones included
    {0x1F600, 0x1F64F}, // faces
    {0x1F680, 0x1F6FF}, // transport and map
    {0x1F900, 0x1F9FF}, // supplemental pictographs
    {0x1FA70, 0x1FAFF}, // extended pictographs
}};

} // namespace

// Walks a text with Qt's grapheme boundary finder, which gives -1 past the end, so an empty text
// yields an empty list, a count of 0 and an empty left part. Each function makes its own finder
// and they share no state.
QStringList split(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        result << text.mid(start, end - start);
        start = end;
    }
    return result;
}

int count(const QString& text)
{
    int n = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1)
        ++n;
    return n;
}

QString left(const QString& text, int n)
{
    if (n <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // A text with fewer than n characters comes back whole, as end already stands at its last
        // boundary.
        if (next == -1)
            break;
        end = next;
    }
    return text.left(end);
}

bool isEmoji(const QString& character)
{
    const QList<uint> codePoints = character.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(), [](uint c) {
        return std::any_of(emojiRanges.begin(), emojiRanges.end(),
                           [c](const auto& range) { return c >= range.first && c <= range.second; });
    });
}

} // namespace Graphemes
