// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/SchemaCheck.h"

#include <QSqlError>
#include <QSqlQuery>

#include "store/Schema.h"

namespace SchemaCheck {

QString problem(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return QStringLiteral("Il file non è un database (%1).").arg(query.lastError().databaseText());
    for (const Schema::Table* table : Schema::allTables()) {
        query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
        query.addBindValue(table->name);
        if (!query.exec())
            return QStringLiteral("Il database non si legge (%1).").arg(query.lastError().databaseText());
        for (const Schema::Field& field : table->fields) {
            if (!query.next())
                return QStringLiteral("Nel database manca la tabella «%1» o una sua colonna («%2»).")
                    .arg(table->name, field.name);
            if (query.value(0).toString() != field.name)
                return QStringLiteral("Nella tabella «%1» la colonna «%2» non è al suo posto.")
                    .arg(table->name, field.name);
        }
    }
    return {};
}

QString usableProblem(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return QStringLiteral("Il file non è un database (%1).").arg(query.lastError().databaseText());
    if (QString found = problem(db); !found.isEmpty())
        return found;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return QStringLiteral("Il file non si può scrivere (%1).").arg(query.lastError().databaseText());
    query.exec(QStringLiteral("ROLLBACK"));
    return {};
}

} // namespace SchemaCheck
