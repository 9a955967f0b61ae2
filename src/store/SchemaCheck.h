// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace SchemaCheck {

// Empty when the open database is an SQLite file holding every table and column of the schema, in order,
// with a unique index on each table's key; otherwise an Italian sentence saying what is wrong.
QString problem(const QSqlDatabase& db);
// As problem(), and the file must also take a write lock and its question bank must hold one row for each
// of the given titles, each with ten statements and keys 0 or 1.
QString usableProblem(const QSqlDatabase& db, const QStringList& bankTitles);
// Whether the table's key has a unique index, whatever its name.
bool hasUniqueKeyIndex(const QSqlDatabase& db, const QString& table, const QString& keyField);

} // namespace SchemaCheck
