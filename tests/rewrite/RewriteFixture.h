// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QVariant>

#include "../store/StoreFixture.h"
#include "store/ResultsStore.h"

// A fresh results database, open, with the failures the store reports collected.
struct RewriteFixture {
    StoreFixture files;
    ResultsStore store{QStringLiteral("rewrite-fixture")};
    QStringList failures;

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
