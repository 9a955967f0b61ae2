// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QVariant>

#include "../store/StoreFixture.h"
#include "rewrite/RewriteExercise.h"
#include "session/ResultsSession.h"
#include "store/ResultsStore.h"

// A fresh results database, open, with the failures the store reports collected, and a results session.
struct RewriteFixture {
    StoreFixture files;
    ResultsStore store{QStringLiteral("rewrite-fixture")};
    ResultsSession session{store};
    QStringList failures;

    // The saver the screen gives the exercise: into the row of the pupil at work, made at identification.
    RewriteExercise::Saver saverFor(const QString& pupil)
    {
        session.identify(pupil, Schema::ResultsTable::Rielabora);
        return
            [this](const Schema::FieldValues& fields) { return session.save(Schema::ResultsTable::Rielabora, fields); };
    }
    std::optional<StoredRow> stored(const QString& nome) const
    {
        return store.lookup(Schema::ResultsTable::Rielabora, nome);
    }

    RewriteFixture()
    {
        files.build();
        store.open(files.path);
        store.setFailureReporter([this](const QString& m) { failures << m; });
    }

    QVariant field(const QString& nome, const QString& field) const
    {
        return files.scalar(QStringLiteral("SELECT \"%1\" FROM rielabora WHERE nome = '%2'").arg(field, nome));
    }
    int rows() const { return files.scalar(QStringLiteral("SELECT count(*) FROM rielabora")).toInt(); }
};
