// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "rewrite/TextLimit.h"

#include "print/Graphemes.h"

namespace TextLimit {

Fit fit(const QString& previous, const QString& current, int limit)
{
    if (Graphemes::count(current) <= limit)
        return {current, -1};

    // The edit is what lies between the longest common beginning and the longest common end of the two texts.
    const qsizetype shorter = qMin(previous.size(), current.size());
    qsizetype head = 0;
    while (head < shorter && previous[head] == current[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && previous[previous.size() - 1 - tail] == current[current.size() - 1 - tail])
        ++tail;
    const QString before = current.left(head);
    const QString after = current.right(tail);
    const int room = limit - Graphemes::count(before + after);
    if (room < 0) {
        const QString cut = Graphemes::left(current, limit);
        return {cut, int(cut.size())};
    }

    QString kept = Graphemes::left(current.mid(head, current.size() - head - tail), room);
    // A character kept at the seam may join one beside it; drop characters until the whole fits.
    while (!kept.isEmpty() && Graphemes::count(before + kept + after) > limit)
        kept = Graphemes::left(kept, Graphemes::count(kept) - 1);
    return {before + kept + after, int(before.size() + kept.size())};
}

} // namespace TextLimit
