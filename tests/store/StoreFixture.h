// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>

#include "store/DatabaseBuilder.h"
#include "store/QuestionBankSource.h"
#include "store/ResultsLocation.h"

// A freshly built database in a temporary folder, with a small question bank of its own. While the cases of
// a test run on the school's server (see BothEngines.h), the database is a new one on the test server and
// the folder holds this PC's outbox.
struct StoreFixture {
    // Set while the cases run on the server: makes an empty database and gives its address.
    static inline std::function<QString()> serverDatabase;

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("velandoria.db"));
    ResultsLocation location = serverDatabase ? ResultsLocation::choose(serverDatabase(), path, dir.path())
                                              : ResultsLocation::sqliteFile(path);

    static bool onServer() { return bool(serverDatabase); }

    static std::vector<QuestionBankTopic> topics(const QString& firstStatement = QStringLiteral("Prima"))
    {
        std::vector<QuestionBankTopic> list(2);
        list[0].key = QStringLiteral("australopiteco");
        list[0].argomento = QStringLiteral("L'Australopiteco");
        list[1].key = QStringLiteral("neolitico");
        list[1].argomento = QStringLiteral("Durante il Neolitico");
        for (auto& topic : list)
            for (int i = 0; i < QuestionBankTopic::statementCount; ++i) {
                topic.statements[i] =
                    QStringLiteral("%1 %2").arg(i == 0 ? firstStatement : QStringLiteral("Frase")).arg(i);
                topic.isTrue[i] = i % 2 == 0;
            }
        return list;
    }

    bool build(const QString& firstStatement = QStringLiteral("Prima")) const
    {
        return DatabaseBuilder::build(location, topics(firstStatement)).ok;
    }

    // Runs one statement that returns nothing on a separate connection, as another program would.
    bool exec(const QString& sql) const
    {
        bool done = false;
        withConnection(QStringLiteral("fixture-exec"), [&](QSqlDatabase& db) { done = QSqlQuery(db).exec(sql); });
        return done;
    }

    // Runs one statement on a separate connection, as another program would.
    QVariant scalar(const QString& sql) const
    {
        QVariant result;
        withConnection(QStringLiteral("fixture"), [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                result = q.value(0);
        });
        return result;
    }

    // Every row of a query, its values joined by "|", an empty value as "-".
    QStringList rows(const QString& sql) const
    {
        QStringList lines;
        withConnection(QStringLiteral("fixture-rows"), [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                return;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
                lines << cells.join(QLatin1Char('|'));
            }
        });
        return lines;
    }

    void withConnection(const QString& name, const std::function<void(QSqlDatabase&)>& use) const
    {
        {
            QSqlDatabase db = location.onServer() ? location.addServerConnection(name)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            if (!location.onServer()) {
                db.setDatabaseName(path);
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
            }
            if (location.onServer() ? ResultsLocation::openServer(db) : db.open())
                use(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};
