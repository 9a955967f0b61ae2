// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/DatabaseMark.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

#include "store/AnswerRecords.h"
#include "store/Schema.h"
#include "store/ServerSetup.h"

namespace DatabaseMark {

namespace {

// Decides whose database this is, and marks it as this program's. read() looks at the mark first:
// application_id and user_version in SQLite, the comment on meta on the server. Only a database
// without a mark is judged by its tables, in byTables(), and whatever cannot be read or recognised
// there comes out as Foreign, so that refusal() stops the caller before it changes anything.
// write() runs inside the caller's transaction and sets what read() later finds.
const QString metaTable = QStringLiteral("meta");
// The outbox's queue, beside the results tables in the outbox's file.
const QString outboxQueue = QStringLiteral("uscita");
// Both written and matched, with its final space: after a change here, servers already marked
// would no longer match and would be refused as Foreign.
const QString serverMarkPrefix = QStringLiteral("La Velandoria, archivio dei risultati, versione ");

// Views count as well as tables, so a database holding only another program's views is not taken
// for empty. A failed query also gives an empty list, so the caller must look at readable first.
QStringList tableNames(const QSqlDatabase& db, bool* readable)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool server = Schema::engineOf(db) == Schema::Engine::Postgres;
    *readable = query.exec(server ? QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = "
                                                   "to_regnamespace(quote_ident(current_schema()))::oid "
                                                   "AND relkind IN ('r', 'v', 'm', 'p', 'f')")
                                  : QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

std::optional<qint64> pragma(const QSqlDatabase& db, const QString& name)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA ") + name) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// The one version row of an earlier version's meta table; nothing when there is not exactly one.
std::optional<int> storedVersion(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT version FROM meta")) || !query.next() || query.isNull(0))
        return std::nullopt;
    // SQLite can hold text in a number column, so the conversion is checked; a second row also
    // makes the version unknown.
    bool isNumber = false;
    const int version = query.value(0).toInt(&isNumber);
    if (!isNumber || query.next())
        return std::nullopt;
    return version;
}

// One unknown name is enough for Foreign. Otherwise it takes at least one results table and a
// single version from 1 to the current one; a higher version without a mark is Foreign too, not
// Newer.
Reading byTables(const QSqlDatabase& db)
{
    bool readable = false;
    const QStringList names = tableNames(db, &readable);
    if (!readable)
        return {Kind::Foreign};
    if (names.isEmpty())
        return {Kind::Empty};
    // Every table the program itself adds must be listed here or in Schema::tablesOf(), or an
    // unmarked database that has it would be refused.
    QSet<QString> ours{metaTable,
                       outboxQueue,
                       AnswerRecords::everyAnswer,
                       AnswerRecords::latestAnswer,
                       Schema::historyTable,
                       ServerSetup::catalogueTable};
    for (const Schema::Table* table : Schema::tablesOf(Schema::engineOf(db)))
        ours.insert(table->name);
    bool hasResults = false;
    for (const QString& name : names) {
        if (!ours.contains(name))
            return {Kind::Foreign};
        hasResults = hasResults || Schema::resultsTableNamed(name).has_value();
    }
    const std::optional<int> version = names.contains(metaTable) ? storedVersion(db) : std::nullopt;
    if (!hasResults || !version || *version < 1 || *version > Schema::version)
        return {Kind::Foreign};
    return {Kind::Earlier, *version};
}

Reading readServer(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    const bool commented =
        query.exec(QStringLiteral("SELECT obj_description(to_regclass(quote_ident(current_schema()) || '.meta'), "
                                  "'pg_class')")) &&
        query.next() && !query.isNull(0);
    // No comment, or no table meta at all, gives NULL here, and the tables decide.
    if (!commented)
        return byTables(db);
    // The whole comment has to match: the prefix, then digits up to the end. A comment ending in
    // "versione 3" gives version 3; any other text on meta means Foreign.
    static const QRegularExpression mark(QStringLiteral("^") + QRegularExpression::escape(serverMarkPrefix) +
                                         QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch match = mark.match(query.value(0).toString());
    if (!match.hasMatch())
        return {Kind::Foreign};
    const int version = match.captured(1).toInt();
    return {version > Schema::version ? Kind::Newer : Kind::Ours, version};
}

} // namespace

Reading read(const QSqlDatabase& db)
{
    if (Schema::engineOf(db) == Schema::Engine::Postgres)
        return readServer(db);
    const std::optional<qint64> id = pragma(db, QStringLiteral("application_id"));
    const std::optional<qint64> version = pragma(db, QStringLiteral("user_version"));
    if (!id || !version)
        return {Kind::Foreign};
    if (*id == applicationId)
        return {*version > Schema::version ? Kind::Newer : Kind::Ours, int(*version)};
    // Zero is what SQLite gives a file whose application_id was never set, so only then are the
    // tables consulted; any other number is another program's mark.
    if (*id != 0)
        return {Kind::Foreign};
    return byTables(db);
}

// An older mark is still Ours but not current, which is what makes the builder write the mark
// again.
bool isCurrent(const Reading& reading)
{
    return reading.kind == Kind::Ours && reading.version == Schema::version;
}

QString write(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (Schema::engineOf(db) == Schema::Engine::Postgres) {
        // Only the owner of the tables may comment on them; a PC that logs in as another user leaves the
        // mark to the owner's next start.
        if (!query.exec(QStringLiteral("SAVEPOINT mark")))
            return query.lastError().text();
        if (!query.exec(QStringLiteral("COMMENT ON TABLE meta IS '%1%2'").arg(serverMarkPrefix).arg(Schema::version))) {
            // Taken before the rollback, which runs on the same query and replaces its error.
            const QString why = query.lastError().text();
            // After a failed statement PostgreSQL refuses the rest of the transaction; going back
            // to the savepoint lets the caller continue with its earlier work intact.
            query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT mark"));
            return why;
        }
        query.exec(QStringLiteral("RELEASE SAVEPOINT mark"));
        return {};
    }
    // Both values live in the database header and follow the transaction, so a rollback takes the
    // mark away together with the tables.
    if (!query.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId)) ||
        !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::version)))
        return query.lastError().text();
    return {};
}

QString refusal(const Reading& reading, const QString& shownName)
{
    switch (reading.kind) {
    case Kind::Foreign:
        return QStringLiteral("%1 non è un archivio dei risultati della Velandoria: contiene i dati di un altro "
                              "programma, e il programma l'ha lasciato com'era.\n\nIndica un altro file con "
                              "--database, oppure chiedi al tecnico quale archivio usare.")
            .arg(shownName);
    case Kind::Newer:
        return QStringLiteral("%1 è stato fatto da una versione più recente della Velandoria, che questa versione "
                              "non sa leggere: il programma l'ha lasciato com'era.\n\nChiedi al tecnico di "
                              "installare la versione più recente del programma.")
            .arg(shownName);
    case Kind::Empty:
    case Kind::Ours:
    case Kind::Earlier:
        break;
    }
    return {};
}

} // namespace DatabaseMark
