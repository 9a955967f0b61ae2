// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <vector>

#include "store/QuestionBankSource.h"

#include "store/ResultsLocation.h"

// Makes the database the program finds in its data folder. A missing file is created whole (written
// beside it, then renamed into place); an existing one keeps every results row: only missing tables are
// added and the question bank is replaced.
namespace DatabaseBuilder {

struct Result {
    bool ok = false;
    bool created = false;
    QString message;
    bool serverAway = false; // ok all the same: the PC works on with its outbox
};

// On an open database: the missing tables, the question bank and the version, in one transaction; empty
// on success, else why nothing changed (shownName names the database in a refusal).
QString fill(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics, const QString& shownName);
// Taken by every PC and by the server's set-up while they change the server: they take turns.
inline constexpr qint64 serverLock = 0x56656c616e64;

Result build(const QString& path, const std::vector<QuestionBankTopic>& topics);
// The file, or the school's server and this PC's outbox. On the server the tables are made in the database
// the technician created; PCs starting together take turns.
Result build(const ResultsLocation& location, const std::vector<QuestionBankTopic>& topics);

} // namespace DatabaseBuilder
