// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "store/Answer.h"
#include "store/Schema.h"

// Every answer of every check, beside the results tables: "risposte" keeps them all, in the order they came,
// and "ultime_risposte" each pupil's latest answer to each item, so that what the class gets wrong is counted
// by one answer a pupil, the latest, however many times they tried.
namespace AnswerRecords {

inline const QString everyAnswer = QStringLiteral("risposte");
inline const QString latestAnswer = QStringLiteral("ultime_risposte");

QStringList createStatements(Schema::Engine engine);

// Appends the answers of one save and updates the latest ones, inside the caller's transaction.
bool write(const QSqlDatabase& db, const QString& exercise, const QString& nome, const Answers& answers,
           const QString& moment, QString* error);
// Forgets the answers of these pupils, inside the caller's transaction.
bool remove(const QSqlDatabase& db, const QStringList& pupils, QString* error);

struct ItemMistakes {
    QString subject;
    QString item;
    int wrong = 0;       // pupils whose latest answer is wrong
    int answered = 0;    // pupils who answered it
    QString commonWrong; // the wrong answer given most, for cells and drops
    int commonWrongCount = 0;

    double share() const { return answered ? double(wrong) / answered : 0.0; }
};

// Each item of an exercise that the pupils given (everyone when the list is empty) answered, the one most of
// them got wrong first; ties by count, then in the items' own order. Nothing when the answers cannot be read.
std::optional<std::vector<ItemMistakes>> rank(const QSqlDatabase& db, const QString& exercise,
                                              const QStringList& pupils, QString* error);

} // namespace AnswerRecords
