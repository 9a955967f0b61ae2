// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

// The columns of the class register, grouped by activity: the pupil and the class, then one score per
// exercise, then the date of the pupil's last result.
namespace RegisterColumns {

enum Index {
    Pupil,
    Class,
    FirstQuestionnaire,
    FirstTable = FirstQuestionnaire + 8, // right, wrong of each of the two tables
    FirstScheme = FirstTable + 4,        // right, wrong of each of the two schemes
    FirstObservation = FirstScheme + 4,  // right out of offered, one per picture
    Compositions = FirstObservation + 2,
    CentralIdeas,
    ConceptsRight,
    ConceptsWrong,
    LastResult,
    count
};

inline constexpr int firstScore = FirstQuestionnaire;
inline constexpr int scoreCount = count - firstScore; // the scores and the date of the last result

struct Column {
    QString group;  // the activity, first line of the header
    QString header; // second line
    QString spoken; // the whole name, for the header's tooltip and for assistive technology
};

const std::vector<Column>& all();

} // namespace RegisterColumns
