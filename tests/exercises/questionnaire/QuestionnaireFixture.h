// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "store/DatabaseBuilder.h"
#include "store/QuestionBankSource.h"
#include "store/ResultsStore.h"

// A results database built from the shipped question bank, as a fresh start of the program makes it.
struct QuestionnaireFixture {
    // Declared first because path is made from it, and so destroyed last, after the store that
    // uses the file inside.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("velandoria.db"));
    QuestionBankSource bank = QuestionBankSource::readFolder(qEnvironmentVariable("VELANDORIA_SOURCE_DIR") +
                                                             QStringLiteral("/content/domande"));
    // rows() finds the database by this connection name, so the two literals must stay the same.
    ResultsStore store{QStringLiteral("questionnaire-fixture")};
    QStringList failures;

    QuestionnaireFixture()
    {
        // Errors in the bank or a failed build leave the store closed, which ready() reports.
        if (bank.errors.isEmpty() && DatabaseBuilder::build(path, bank.topics).ok)
            store.open(path);
        store.setFailureReporter([this](const QString& message) { failures << message; });
    }

    bool ready() const { return bank.errors.isEmpty() && store.isOpen(); }

    // The returned function holds a pointer to this fixture and must not outlive it.
    auto lookup() const
    {
        return [this](const QString& argomento) { return store.questionBankRow(argomento); };
    }

    int rows() const
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("questionnaire-fixture")));
        // -1 marks a failed query, while 0 is an empty table.
        return query.exec(QStringLiteral("SELECT count(*) FROM questionari")) && query.next() ? query.value(0).toInt()
                                                                                              : -1;
    }

    QVariant stored(const QString& nome, const QString& field) const
    {
        // A missing row gives a marker text, so a null value means that the row exists and the
        // field is empty.
        const std::optional<StoredRow> row = store.lookup(ResultsStore::ResultsTable::Questionari, nome);
        return row ? row->value(field) : QVariant(QStringLiteral("<no row>"));
    }
};
