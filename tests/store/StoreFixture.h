// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "store/DatabaseBuilder.h"
#include "store/QuestionBankSource.h"

// A freshly built database in a temporary folder, with a small question bank of its own.
struct StoreFixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("velandoria.db"));

    static std::vector<QuestionBankTopic> topics(const QString& firstStatement = QStringLiteral("Prima"))
    {
        std::vector<QuestionBankTopic> list(2);
        list[0].key = QStringLiteral("australopiteco");
        list[0].argomento = QStringLiteral("L'Australopiteco");
        list[1].key = QStringLiteral("neolitico");
        list[1].argomento = QStringLiteral("Durante il Neolitico");
        for (auto& topic : list)
            for (int i = 0; i < QuestionBankTopic::statementCount; ++i) {
                topic.statements[i] = QStringLiteral("%1 %2").arg(i == 0 ? firstStatement : QStringLiteral("Frase")).arg(i);
                topic.isTrue[i] = i % 2 == 0;
            }
        return list;
    }

    bool build(const QString& firstStatement = QStringLiteral("Prima")) const
    {
        return DatabaseBuilder::build(path, topics(firstStatement)).ok;
    }

    // Runs one statement that returns nothing on a separate connection, as another program would.
    bool exec(const QString& sql) const
    {
        bool done = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-exec"));
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
            done = db.open() && QSqlQuery(db).exec(sql);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture-exec"));
        return done;
    }

    // Runs one statement on a separate connection, as another program would.
    QVariant scalar(const QString& sql) const
    {
        QVariant result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    result = q.value(0);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return result;
    }
};
