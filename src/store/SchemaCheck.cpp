// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/SchemaCheck.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include "store/DatabaseMark.h"
#include "store/Schema.h"
#include "store/ServerSetup.h"

namespace SchemaCheck {

namespace {

// Decides whether an open results database can be used, and returns the first obstacle as an
// Italian sentence, or an empty string when it finds none. usableProblem() runs the whole
// sequence: the mark, columns and unique indexes through problem(), then the history table, the
// question bank, and last whether saving is possible. The order matters, because the question bank
// is read by column positions that problem() has already confirmed. A file is tried with a write
// lock that is rolled back, while the server is asked about rights on its functions. The functions
// share no state beyond the connection they are given.
constexpr int historyColumns = 10;

// The engine's own words are for the technician, on standard error.
void tellEngine(const QString& text)
{
    QTextStream(stderr) << "velandoria: " << text << '\n';
}

// SQLite's result codes say why a first look at the file failed.
QString whyUnreadable(const QSqlError& error)
{
    tellEngine(error.databaseText());
    // SQLite may report an extended code whose low byte is the primary one: 517, a kind of busy,
    // becomes 5 after the mask. A code that is not a number becomes 0 and gets the last message.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    constexpr int busy = 5, locked = 6, readOnly = 8;
    if (code == busy || code == locked)
        return QStringLiteral("Il file è in uso da un altro programma: chiudilo e riprova.");
    if (code == readOnly)
        return QStringLiteral("Il file non si può scrivere: chiedi al tecnico di dare il permesso di scrittura sul "
                              "file e sulla sua cartella.");
    return QStringLiteral("Il file non è un database: forse è danneggiato, o è un file di un altro tipo. Indica un "
                          "altro file con --database, oppure rimetti al suo posto una copia di riserva.");
}

QString bankProblem(const QSqlDatabase& db, const QStringList& titles)
{
    const Schema::Table& bank = Schema::questionBank();
    // Stops at the first faulty topic. With no titles the bank's content is not looked at, only
    // its columns, by problem().
    for (const QString& title : titles) {
        QSqlQuery row(db);
        row.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                        .arg(Schema::quoted(bank.name), Schema::quoted(bank.keyField)));
        row.addBindValue(title);
        if (!row.exec()) {
            tellEngine(row.lastError().databaseText());
            return QStringLiteral("Le domande dei questionari non si leggono.");
        }
        if (!row.next())
            return QStringLiteral("Tra le domande dei questionari manca l'argomento «%1».").arg(title);
        // Positions in the order of Schema::questionBank(): numero and argomento take 0 and 1, the
        // ten statements 2 to 11, the ten answers 12 to 21. They hold for SELECT * only because
        // problem() has compared the column order before.
        constexpr int firstStatement = 2, firstKey = 12, statements = 10;
        for (int i = 0; i < statements; ++i) {
            // A NULL reads as an empty string, so it counts as missing just like a text of blanks.
            if (row.value(firstStatement + i).toString().trimmed().isEmpty())
                return QStringLiteral("Nelle domande di «%1» manca l'affermazione %2.").arg(title).arg(i + 1);
            bool isNumber = false;
            const int key = row.value(firstKey + i).toInt(&isNumber);
            // Both tests are needed: a text such as "vero" turns into 0 and would pass for false
            // without isNumber, while a 2 is a number but no answer.
            if (!isNumber || (key != 0 && key != 1))
                return QStringLiteral("Nelle domande di «%1» la risposta %2 non è né vera né falsa.")
                    .arg(title)
                    .arg(i + 1);
        }
    }
    return {};
}

// The table's columns in order; nothing when the table is missing or cannot be read.
QStringList columnNames(const QSqlDatabase& db, const QString& table, QString* error)
{
    QSqlQuery query(db);
    if (Schema::engineOf(db) == Schema::Engine::Postgres)
        query.prepare(
            QStringLiteral("SELECT column_name FROM information_schema.columns "
                           "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"));
    else
        query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    query.addBindValue(table);
    QStringList names;
    if (!query.exec()) {
        *error = query.lastError().databaseText();
        return names;
    }
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// Each unique index of the table as the list of its columns.
QList<QStringList> uniqueIndexes(const QSqlDatabase& db, const QString& table)
{
    // A query that fails adds nothing to the list, so the caller sees an index it cannot read as
    // one that is missing, never as one that is there.
    QList<QStringList> found;
    QSqlQuery indexes(db);
    if (Schema::engineOf(db) == Schema::Engine::Postgres) {
        // Partial or half-built indexes keep nothing unique.
        indexes.prepare(
            QStringLiteral("SELECT string_agg(a.attname, chr(31) ORDER BY k.n) FROM pg_index i "
                           "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) "
                           "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                           "WHERE i.indrelid = to_regclass(quote_ident(current_schema()) || '.' || quote_ident(?)) "
                           "AND i.indisunique AND i.indisvalid AND i.indpred IS NULL GROUP BY i.indexrelid"));
        indexes.addBindValue(table);
        // The column names arrive joined by character 31, since a blank may be part of a name. The
        // index of momenti comes as one string and is split into nome, tabella and campo.
        if (indexes.exec())
            while (indexes.next())
                found << indexes.value(0).toString().split(QChar(31));
        return found;
    }
    indexes.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"));
    indexes.addBindValue(table);
    if (!indexes.exec())
        return found;
    while (indexes.next()) {
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?)"));
        columns.addBindValue(indexes.value(0).toString());
        if (!columns.exec())
            continue;
        QStringList names;
        while (columns.next())
            names << columns.value(0).toString();
        found << names;
    }
    return found;
}

// The server refuses nothing at open time that it would refuse at the first save: ask it now. The PCs'
// role writes only through the functions; it needs no right on any table beyond reading.
QString serverWriteProblem(const QSqlDatabase& db)
{
    // Both functions must exist and be executable. to_regprocedure gives NULL for an unknown
    // function, which coalesce turns into a plain false for the right. Existence is therefore
    // tested first, so that a server not yet prepared is not reported as a missing permission.
    for (const QString& function : {ServerSetup::saveFunction, ServerSetup::rowFunction}) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL, "
                                     "coalesce(has_function_privilege(to_regprocedure(?), 'EXECUTE'), false)"));
        query.addBindValue(function);
        query.addBindValue(function);
        if (!query.exec() || !query.next())
            return QStringLiteral("Il server non dice se si può salvare (%1).").arg(query.lastError().databaseText());
        if (!query.value(0).toBool())
            return QStringLiteral("Il server non è preparato per il programma: chi lo gestisce esegua "
                                  "«velandoria-server prepara».");
        if (!query.value(1).toBool())
            return QStringLiteral("Sul server l'utente non può salvare i risultati: chi gestisce il server esegua "
                                  "«velandoria-server prepara … --utente-pc» con questo utente.");
    }
    return {};
}

// On the server the PCs' role may not read the bookkeeping tables, which only the functions use.
bool outOfReach(const QSqlDatabase& db, const QString& table)
{
    if (Schema::engineOf(db) != Schema::Engine::Postgres)
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT to_regclass(quote_ident(?)) IS NOT NULL AND "
                                 "NOT has_table_privilege(quote_ident(?), 'SELECT')"));
    query.addBindValue(table);
    query.addBindValue(table);
    // A table that does not exist gives false, and so does a failed query. The table then goes
    // through the ordinary checks and is reported there instead of being skipped.
    return query.exec() && query.next() && query.value(0).toBool();
}

} // namespace

bool hasUniqueKeyIndex(const QSqlDatabase& db, const Schema::Table& table)
{
    // Compared as sets, so the order of columns in the index does not matter, but the columns must
    // be exactly the key. An index on more columns would let a key repeat, and one on nome alone
    // would allow momenti a single row per pupil.
    const QStringList keys = table.keyFields();
    for (const QStringList& columns : uniqueIndexes(db, table.name))
        if (QSet<QString>(columns.begin(), columns.end()) == QSet<QString>(keys.begin(), keys.end()))
            return true;
    return false;
}

QString problem(const QSqlDatabase& db)
{
    const Schema::Engine engine = Schema::engineOf(db);
    QSqlQuery query(db);
    // SQLite opens a file without reading it, so the count of sqlite_master is what first shows a
    // damaged, locked or foreign file. For the server one exchange is enough.
    if (!query.exec(engine == Schema::Engine::Postgres ? QStringLiteral("SELECT 1")
                                                       : QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return engine == Schema::Engine::Postgres
                   ? QStringLiteral("Il server non risponde (%1).").arg(query.lastError().databaseText())
                   : whyUnreadable(query.lastError());
    // Looked at before the tables, so that another program's database or a newer one is named as
    // such and not reported for a missing column.
    switch (DatabaseMark::read(db).kind) {
    case DatabaseMark::Kind::Foreign:
        return QStringLiteral("Il database non è un archivio dei risultati della Velandoria.");
    case DatabaseMark::Kind::Newer:
        return QStringLiteral("Il database è stato fatto da una versione più recente della Velandoria.");
    default:
        break;
    }
    for (const Schema::Table* table : Schema::tablesOf(engine)) {
        // information_schema shows a role only the columns it has some right on, so a table it may
        // not read would look as if it were missing.
        if (outOfReach(db, table->name))
            continue;
        QString error;
        const QStringList columns = columnNames(db, table->name, &error);
        if (!error.isEmpty()) {
            tellEngine(error);
            return QStringLiteral("Il database non si legge: forse è danneggiato. Rimetti al suo posto una copia di "
                                  "riserva, oppure chiedi al tecnico di controllarlo.");
        }
        for (std::size_t i = 0; i < table->fields.size(); ++i) {
            const QString& field = table->fields[i].name;
            // Comes before the comparison because columns[i] must not be read past the end. A
            // missing table has no columns and is reported with its first field. Columns after the
            // known ones are not looked at, so extra ones at the end do no harm.
            if (int(i) >= columns.size())
                return QStringLiteral("Nel database manca la tabella «%1» o una sua colonna («%2»).")
                    .arg(table->name, field);
            if (columns[int(i)] != field)
                return QStringLiteral("Nella tabella «%1» la colonna «%2» non è al suo posto.").arg(table->name, field);
        }
        // Without it one pupil could get two rows and see only half of the results.
        if (!hasUniqueKeyIndex(db, *table))
            return QStringLiteral("Nella tabella «%1» manca l'indice che tiene una sola riga per ogni «%2».")
                .arg(table->name, table->keyFields().join(QStringLiteral("» e «")));
    }
    return {};
}

QString historyProblem(const QSqlDatabase& db)
{
    // The history table is not among Schema::tablesOf(), so problem() does not cover it. Only the
    // number of columns is compared, not their names, and a failed query gives an empty list and
    // so the same message.
    QString error;
    if (!outOfReach(db, Schema::historyTable) && columnNames(db, Schema::historyTable, &error).size() < historyColumns)
        return QStringLiteral("Nel database manca la tabella «%1».").arg(Schema::historyTable);
    return {};
}

QString usableProblem(const QSqlDatabase& db, const QStringList& bankTitles)
{
    QSqlQuery query(db);
    const bool server = Schema::engineOf(db) == Schema::Engine::Postgres;
    // Makes SQLite wait for the disk at each commit. The setting belongs to the connection and is
    // not kept in the file, so it has to be made on each one that is opened. It must come outside
    // a transaction, as must the BEGIN below, so call this with none open.
    if (!server && !query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return whyUnreadable(query.lastError());
    if (QString found = problem(db); !found.isEmpty())
        return found;
    if (QString found = historyProblem(db); !found.isEmpty())
        return found;
    if (QString found = bankProblem(db, bankTitles); !found.isEmpty())
        return found;
    // Here the rights are asked for instead of trying a lock, because the PCs write through
    // functions and not directly into the tables.
    if (server)
        return serverWriteProblem(db);
    // BEGIN IMMEDIATE takes the write lock at once without changing any data, so a read-only file
    // or one held by another program shows up now and not at the pupil's first save.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return whyUnreadable(query.lastError());
    // Gives the lock back; while it was held no other connection could write to the file.
    query.exec(QStringLiteral("ROLLBACK"));
    return {};
}

} // namespace SchemaCheck
