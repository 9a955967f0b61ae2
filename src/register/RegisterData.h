// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "register/RegisterColumns.h"

// One score of the register as the teacher sees it.
struct RegisterCell {
    enum class Shown { Number, OutOf, Moment };

    bool present = false;
    double value = 0;    // what the column sorts by; a moment as the number yyyyMMddHHmmss
    double quality = -1; // from 0 (nothing right) to 1 (all right); negative when there is nothing to judge
    double outOf = 0;    // with Shown::OutOf, the number offered
    Shown shown = Shown::Number;

    // What the cell shows, made only when asked for: 10 000 pupils' texts would be most of an opening.
    QString text() const;
};

// One pupil of the register: every pupil that has a row in any results table.
struct RegisterPupil {
    QString nome;
    QString classe; // empty when the teacher gave none
    std::array<RegisterCell, RegisterColumns::scoreCount> scores;
    QStringList words; // the name folded for the search

    const RegisterCell& score(int column) const { return scores[column - RegisterColumns::firstScore]; }
};

namespace RegisterData {

struct Result {
    QString error; // Italian; empty when every table was read
    std::vector<RegisterPupil> pupils;
};

// Reads every results table and the classes, one query each; works on both engines.
Result read(const QSqlDatabase& db);

// Which results of these pupils there are, as the teacher is told before deleting them: "questionari di 2
// alunni, tabelle di 1 alunno"; empty when none has a score.
QString resultsSummary(const std::vector<const RegisterPupil*>& pupils);

// The class as it is kept: outer and repeated blanks gone, upper case ("2b " is "2B").
QString normalClass(const QString& typed);
// Gives each pupil the class, or takes it away when classe is empty, in one transaction. Returns the error.
QString assignClass(const QSqlDatabase& db, const QStringList& nomi, const QString& classe);

} // namespace RegisterData
