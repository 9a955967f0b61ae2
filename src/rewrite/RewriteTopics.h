// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <array>
#include <vector>

// The themes the pupil rewrites in their own words, with the central ideas a good composition contains.
namespace RewriteTopics {

inline constexpr int ideasPerTheme = 5;

struct Idea {
    QString statement;
    // Says in other words what the idea means, so a pupil can tell whether the composition holds it.
    QString explanation;
};

struct Theme {
    QString prompt;
    QString heading; // on the printout
    std::array<Idea, ideasPerTheme> ideas;
};

// The themes of a topic set in order; none for a set the program does not have.
const std::vector<Theme>& themes(const QString& subject);

// The fields of table rielabora that theme n (1-based) of a topic set writes.
QString compositionField(const QString& subject, int n);
QString offeredIdeasField(const QString& subject, int n);
QString recognisedIdeasField(const QString& subject, int n);
QString dateField(const QString& subject);

} // namespace RewriteTopics
