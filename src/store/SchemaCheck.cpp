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

QString bankProblem(const QSqlDatabase& db, const QStringList& titles)
{
    const Schema::Table& bank = Schema::questionBank();
    for (const QString& title : titles) {
        QSqlQuery row(db);
        row.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                        .arg(Schema::quoted(bank.name), Schema::quoted(bank.keyField)));
        row.addBindValue(title);
        if (!row.exec())
            return QStringLiteral("Le domande dei questionari non si leggono (%1).").arg(row.lastError().databaseText());
        if (!row.next())
            return QStringLiteral("Tra le domande dei questionari manca l'argomento «%1».").arg(title);
        constexpr int firstStatement = 2, firstKey = 12, statements = 10;
        for (int i = 0; i < statements; ++i) {
            if (row.value(firstStatement + i).toString().trimmed().isEmpty())
                return QStringLiteral("Nelle domande di «%1» manca l'affermazione %2.").arg(title).arg(i + 1);
            bool isNumber = false;
            const int key = row.value(firstKey + i).toInt(&isNumber);
            if (!isNumber || (key != 0 && key != 1))
                return QStringLiteral("Nelle domande di «%1» la risposta %2 non è né vera né falsa.").arg(title).arg(i + 1);
        }
    }
    return {};
}

} // namespace

bool hasUniqueKeyIndex(const QSqlDatabase& db, const QString& table, const QString& keyField)
{
    QSqlQuery indexes(db);
    indexes.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"));
    indexes.addBindValue(table);
    if (!indexes.exec())
        return false;
    while (indexes.next()) {
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?)"));
        columns.addBindValue(indexes.value(0).toString());
        if (!columns.exec())
            continue;
        QStringList names;
        while (columns.next())
            names << columns.value(0).toString();
        if (names == QStringList{keyField})
            return true;
    }
    return false;
}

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
        // Without it one pupil could get two rows and see only half of the results.
        if (!hasUniqueKeyIndex(db, table->name, table->keyField))
            return QStringLiteral("Nella tabella «%1» manca l'indice che tiene una sola riga per ogni «%2».")
                .arg(table->name, table->keyField);
    }
    return {};
}

QString usableProblem(const QSqlDatabase& db, const QStringList& bankTitles)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return whyUnreadable(query.lastError());
    if (QString found = problem(db); !found.isEmpty())
        return found;
    if (QString found = bankProblem(db, bankTitles); !found.isEmpty())
        return found;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return whyUnreadable(query.lastError());
    query.exec(QStringLiteral("ROLLBACK"));
    return {};
}

} // namespace SchemaCheck
