// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// A text box that takes at most a number of characters, however the text arrives: typed, pasted or
// dropped. What was added beyond the limit is left out; the rest of the text stays as it was.
namespace TextLimit {

struct Fit {
    QString text;
    int cursor = -1; // where the cursor belongs after a cut, in code units; -1 when nothing was cut
};

Fit fit(const QString& previous, const QString& current, int limit);

} // namespace TextLimit
