// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/WordFollower.h"

#include <algorithm>

TextRange WordFollower::wordAt(qint64 sample) const
{
    // The search needs marks in ascending sample order. With marks at 0, 800 and 1600, sample 800
    // gives the second word.
    const auto after = std::upper_bound(m_marks.cbegin(), m_marks.cend(), sample,
                                        [](qint64 s, const WordMark& mark) { return s < mark.sample; });
    return after == m_marks.cbegin() ? TextRange{} : (after - 1)->word;
}
