// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/DatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "store/Schema.h"
#include "store/SchemaCheck.h"
#include "store/ServerSetup.h"

namespace DatabaseBuilder {

namespace {

QStringList bankColumns()
{
    QStringList columns;
    for (const Schema::Field& f : Schema::questionBank().fields)
        columns << Schema::quoted(f.name);
    return columns;
}

// The bank's rows as the builder writes them: number, title, the statements, then their keys as 0 or 1.
QVariantList bankRow(int numero, const QuestionBankTopic& topic)
{
    QVariantList row{numero, topic.argomento};
    for (const QString& statement : topic.statements)
        row << statement;
    for (bool isTrue : topic.isTrue)
        row << (isTrue ? 1 : 0);
    return row;
}

bool storedBankEquals(const QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics)
{
    const QStringList columns = bankColumns();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                        .arg(columns.join(", "), Schema::quoted(Schema::questionBank().name))))
        return false;
    int numero = 0;
    for (const QuestionBankTopic& topic : topics) {
        if (!query.next())
            return false;
        const QVariantList expected = bankRow(++numero, topic);
        if (expected.size() != columns.size())
            return false;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant stored = query.value(i);
            // Numbers compare as numbers: a server may hand back another integer type.
            const bool same = expected[i].typeId() == QMetaType::Int ? stored.toLongLong() == expected[i].toInt() &&
                                                                           !stored.isNull()
                                                                     : stored.toString() == expected[i].toString();
            if (!same)
                return false;
        }
    }
    return !query.next();
}

bool storedVersionIsCurrent(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT version FROM meta")) || !query.next())
        return false;
    const bool current = !query.value(0).isNull() && query.value(0).toLongLong() == Schema::version;
    return current && !query.next();
}

QString writeBank(QSqlQuery& query, const std::vector<QuestionBankTopic>& topics)
{
    const Schema::Table& bank = Schema::questionBank();
    if (!query.exec(QStringLiteral("DELETE FROM %1").arg(Schema::quoted(bank.name))))
        return QStringLiteral("svuotare le domande: %1").arg(query.lastError().text());
    const QStringList columns = bankColumns();
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Schema::quoted(bank.name), columns.join(", "),
                           QStringList(columns.size(), QStringLiteral("?")).join(", ")));
    int numero = 0;
    for (const QuestionBankTopic& topic : topics) {
        for (const QVariant& value : bankRow(++numero, topic))
            query.addBindValue(value);
        if (!query.exec())
            return QStringLiteral("domande di «%1»: %2").arg(topic.argomento, query.lastError().text());
    }
    return {};
}

} // namespace

QString fill(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics)
{
    const Schema::Engine engine = Schema::engineOf(db);
    const bool server = engine == Schema::Engine::Postgres;
    QSqlQuery query(db);
    const auto failed = [&query](const QString& step) {
        return QStringLiteral("%1: %2").arg(step, query.lastError().text());
    };
    if (!server && !query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return failed(QStringLiteral("il file non è un database"));
    if (!db.transaction())
        return QStringLiteral("impossibile iniziare la transazione: %1").arg(db.lastError().text());

    const auto abandon = [&db](const QString& why) {
        db.rollback();
        return why;
    };
    // Two PCs refreshing the question bank at once would each insert the eight rows.
    if (server && !query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(serverLock)))
        return abandon(failed(QStringLiteral("attesa degli altri PC")));
    // The PCs may reach a server whose tables are made as a user that may only read and write rows.
    const bool madeAlready = server && SchemaCheck::problem(db).isEmpty() && SchemaCheck::historyProblem(db).isEmpty();
    for (const Schema::Table* table : madeAlready ? std::vector<const Schema::Table*>() : Schema::tablesOf(engine)) {
        // An index of our name that no longer keeps keys unique is replaced; CREATE IF NOT EXISTS would
        // leave it as it is.
        if (!SchemaCheck::hasUniqueKeyIndex(db, *table) &&
            !query.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Schema::quoted(table->indexName()))))
            return abandon(failed(QStringLiteral("indice di %1").arg(table->name)));
    }
    for (const QString& statement : madeAlready ? QStringList() : Schema::createStatements(engine))
        if (!query.exec(statement)) {
            if (statement.startsWith(QStringLiteral("CREATE UNIQUE INDEX")))
                return abandon(QStringLiteral("in una tabella lo stesso nome compare in più righe, e non si può "
                                              "tenere una sola riga per alunno: %1").arg(query.lastError().databaseText()));
            return abandon(failed(statement));
        }
    if (const QString problem = SchemaCheck::problem(db); !problem.isEmpty())
        return abandon(problem);

    // An unchanged bank and version are left alone: a start then writes nothing and waits for no disk.
    if (!storedBankEquals(db, topics)) {
        if (const QString problem = writeBank(query, topics); !problem.isEmpty())
            return abandon(problem);
    }
    if (!storedVersionIsCurrent(db)) {
        if (!query.exec(QStringLiteral("DELETE FROM meta")))
            return abandon(failed(QStringLiteral("meta")));
        query.prepare(QStringLiteral("INSERT INTO meta (version) VALUES (?)"));
        query.addBindValue(Schema::version);
        if (!query.exec())
            return abandon(failed(QStringLiteral("meta")));
    }
    if (!db.commit())
        return abandon(QStringLiteral("impossibile confermare la transazione: %1").arg(db.lastError().text()));
    return {};
}

namespace {

QString withDatabase(const QString& file, const std::vector<QuestionBankTopic>& topics)
{
    const QString connection = QStringLiteral("builder-") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        problem = db.open() ? fill(db, topics) : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

// The server's database exists (the technician made it with createdb). Its owner makes the tables and
// refreshes the question bank at every start; a PC's role may not, and uses what `velandoria-server
// prepara` made.
Result buildOnServer(const ResultsLocation& location, const std::vector<QuestionBankTopic>& topics)
{
    const QString connection = QStringLiteral("builder-") + QUuid::createUuid().toString(QUuid::Id128);
    Result result;
    {
        QSqlDatabase db = location.addServerConnection(connection);
        if (!ResultsLocation::openServer(db)) {
            result = {true, false, QStringLiteral("il server non risponde: %1").arg(db.lastError().text()), true};
        } else if (!ServerSetup::mayPrepare(db)) {
            result = {true, false, QStringLiteral("server raggiunto")};
        } else {
            const ServerSetup::Report prepared = ServerSetup::prepare(db, topics);
            result = {prepared.ok, false, prepared.ok ? QStringLiteral("domande aggiornate sul server") : prepared.error};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

Result build(const ResultsLocation& location, const std::vector<QuestionBankTopic>& topics)
{
    if (!location.problem.isEmpty())
        return {false, false, location.problem};
    if (!location.onServer())
        return build(location.file, topics);
    if (!QSqlDatabase::isDriverAvailable(Schema::driverName(Schema::Engine::Postgres)))
        return {false, false, QStringLiteral("Manca il modulo per PostgreSQL (il pacchetto libqt6sql6-psql).")};
    // The outbox is a results file of its own: while the server is away it gives the question bank.
    const QFileInfo outbox(location.file);
    if (!QDir().mkpath(outbox.absolutePath()))
        return {false, false, QStringLiteral("Non riesco a creare la cartella %1").arg(outbox.absolutePath())};
    if (const Result local = build(location.file, topics); !local.ok)
        return local;
    return buildOnServer(location, topics);
}

Result build(const QString& path, const std::vector<QuestionBankTopic>& topics)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile())
            return {false, false, QStringLiteral("%1 non è un file").arg(path)};
        const QString problem = withDatabase(info.absoluteFilePath(), topics);
        return {problem.isEmpty(), false,
                problem.isEmpty() ? QStringLiteral("domande aggiornate in %1").arg(path)
                                  : QStringLiteral("%1 lasciato com'era: %2").arg(path, problem)};
    }

    const QString fresh = info.absoluteFilePath() + QStringLiteral(".nuovo");
    QFile::remove(fresh);
    const QString problem = withDatabase(fresh, topics);
    if (!problem.isEmpty()) {
        QFile::remove(fresh);
        return {false, false, QStringLiteral("%1 non creato: %2").arg(path, problem)};
    }
    if (!QFile::rename(fresh, info.absoluteFilePath())) {
        QFile::remove(fresh);
        return {false, false, QStringLiteral("%1 non creato: impossibile rinominare il file nuovo").arg(path)};
    }
    return {true, true, QStringLiteral("%1 creato").arg(path)};
}

} // namespace DatabaseBuilder
