// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/DatabaseBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "store/Schema.h"
#include "store/SchemaCheck.h"

namespace DatabaseBuilder {

namespace {

QString fillDatabase(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics)
{
    QSqlQuery query(db);
    const auto failed = [&query](const QString& step) {
        return QStringLiteral("%1: %2").arg(step, query.lastError().text());
    };
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return failed(QStringLiteral("il file non è un database"));
    if (!db.transaction())
        return QStringLiteral("impossibile iniziare la transazione: %1").arg(db.lastError().text());

    const auto abandon = [&db](const QString& why) {
        db.rollback();
        return why;
    };
    for (const Schema::Table* table : Schema::allTables()) {
        // An index of our name that no longer keeps keys unique is replaced; CREATE IF NOT EXISTS would
        // leave it as it is.
        if (!SchemaCheck::hasUniqueKeyIndex(db, table->name, table->keyField))
            query.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Schema::quoted(table->indexName())));
    }
    for (const QString& statement : Schema::createStatements())
        if (!query.exec(statement)) {
            if (statement.startsWith(QStringLiteral("CREATE UNIQUE INDEX")))
                return abandon(QStringLiteral("in una tabella lo stesso nome compare in più righe, e non si può "
                                              "tenere una sola riga per alunno: %1").arg(query.lastError().databaseText()));
            return abandon(failed(statement));
        }
    if (const QString problem = SchemaCheck::problem(db); !problem.isEmpty())
        return abandon(problem);

    const Schema::Table& bank = Schema::questionBank();
    if (!query.exec(QStringLiteral("DELETE FROM %1").arg(Schema::quoted(bank.name))))
        return abandon(failed(QStringLiteral("svuotare le domande")));
    QStringList columns, marks;
    for (const Schema::Field& f : bank.fields) {
        columns << Schema::quoted(f.name);
        marks << QStringLiteral("?");
    }
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Schema::quoted(bank.name), columns.join(", "), marks.join(", ")));
    int numero = 0;
    for (const QuestionBankTopic& topic : topics) {
        query.addBindValue(++numero);
        query.addBindValue(topic.argomento);
        for (const QString& statement : topic.statements)
            query.addBindValue(statement);
        for (bool isTrue : topic.isTrue)
            query.addBindValue(isTrue ? 1 : 0);
        if (!query.exec())
            return abandon(failed(QStringLiteral("domande di «%1»").arg(topic.argomento)));
    }

    if (!query.exec(QStringLiteral("DELETE FROM meta")))
        return abandon(failed(QStringLiteral("meta")));
    query.prepare(QStringLiteral("INSERT INTO meta (version) VALUES (?)"));
    query.addBindValue(Schema::version);
    if (!query.exec())
        return abandon(failed(QStringLiteral("meta")));
    if (!db.commit())
        return abandon(QStringLiteral("impossibile confermare la transazione: %1").arg(db.lastError().text()));
    return {};
}

QString withDatabase(const QString& file, const std::vector<QuestionBankTopic>& topics)
{
    const QString connection = QStringLiteral("builder-") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        problem = db.open() ? fillDatabase(db, topics) : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

} // namespace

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
