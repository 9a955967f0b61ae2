// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/SchemaCheck.h"

#include <QSqlError>
#include <QSqlQuery>

#include "store/Schema.h"

namespace SchemaCheck {

namespace {

// SQLite's result codes say why a first look at the file failed.
QString whyUnreadable(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    constexpr int busy = 5, locked = 6, readOnly = 8;
    if (code == busy || code == locked)
        return QStringLiteral("Il file è in uso da un altro programma: chiudilo e riprova.");
    if (code == readOnly)
        return QStringLiteral("Il file non si può scrivere (%1).").arg(error.databaseText());
    return QStringLiteral("Il file non è un database (%1).").arg(error.databaseText());
}

} // namespace

QString problem(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return whyUnreadable(query.lastError());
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
        return whyUnreadable(query.lastError());
    if (QString found = problem(db); !found.isEmpty())
        return found;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return whyUnreadable(query.lastError());
    query.exec(QStringLiteral("ROLLBACK"));
    return {};
}

} // namespace SchemaCheck
