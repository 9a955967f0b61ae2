// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Removing pupils at the end of the year or when they leave the school: every row of theirs in every table,
// results, answers, class, the history of their results and (on the server) the moments of their saves, in
// one transaction. Works on both engines; on the school's server only its owner may.
namespace ResultsDeletion {

struct Outcome {
    QString error; // Italian; empty when done, and then everything went
    int removedRows = 0;
};

Outcome deletePupils(const QSqlDatabase& db, const QStringList& nomi);
// Every pupil of the class, as velandoria-server's "cancella --classe" does it; none is an error.
Outcome deleteClass(const QSqlDatabase& db, const QString& classe);
// The pupils the class holds, as the register keeps the class (case does not matter).
QStringList pupilsOfClass(const QSqlDatabase& db, const QString& classe, QString* error);

} // namespace ResultsDeletion
