// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "store/Schema.h"

namespace SchemaCheck {

// Empty when the open database, an SQLite file or the school's server, holds every table and column of the
// schema, in order, with a unique index on each table's key; otherwise an Italian sentence saying what is
// wrong.
QString problem(const QSqlDatabase& db);
// Empty when the history of the saves is there (or, on the server, out of this user's reach).
QString historyProblem(const QSqlDatabase& db);
// As problem(), with the history, and the database must also take writes and its question bank must hold one row for
// each of the given titles, each with ten statements and keys 0 or 1.
QString usableProblem(const QSqlDatabase& db, const QStringList& bankTitles);
// Whether the table's key fields, together, have a unique index, whatever its name.
bool hasUniqueKeyIndex(const QSqlDatabase& db, const Schema::Table& table);

} // namespace SchemaCheck
