// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

// One item a pupil answered in a check, kept beside the score, so that a teacher can see which statements,
// cells and drops the class gets wrong. The exercise is the results table of the save it goes with.
struct Answer {
    QString subject; // the topic, the picture, the table or the scheme
    QString item;    // the statement's place in its bank, the statement, the cell ("riga,colonna"), the target
    QString given;   // V or F, 1 (picked) or 0, the item put in the cell or on the target
    bool right = false;
};

using Answers = std::vector<Answer>;
