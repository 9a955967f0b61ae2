// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace SchemaCheck {

// Empty when the open database is an SQLite file holding every table and column of the schema, in order;
// otherwise an Italian sentence saying what is wrong.
QString problem(const QSqlDatabase& db);
// As problem(), and the file must also take a write lock.
QString usableProblem(const QSqlDatabase& db);

} // namespace SchemaCheck
