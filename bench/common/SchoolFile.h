// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "../../tests/store/StoreFixture.h"
#include "store/Schema.h"

// A whole school in a results file: a row for every pupil in every results table, every field stored.
namespace SchoolFile {

inline QString first(int n)
{
    return QStringLiteral("nome%1").arg(n);
}

inline QString last(int n)
{
    return QStringLiteral("cognome%1").arg(n);
}

// The stored key of pupil n, as the identification panel makes it.
inline QString identity(int n)
{
    return (last(n) + QLatin1Char(' ') + first(n)).toUpper();
}

// A value of the field's kind for pupil n; a text is a sentence, or textLength characters when given.
inline QVariant value(Schema::FieldKind kind, int n, int column, int textLength = 0)
{
    switch (kind) {
    case Schema::FieldKind::Count:
        return (n + column) % 11;
    case Schema::FieldKind::Measure:
        return double((n * 7 + column) % 40);
    case Schema::FieldKind::Timestamp:
        return QStringLiteral("2026-12-%1 %2:%3:00")
            .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
            .arg(8 + column % 10, 2, 10, QLatin1Char('0'))
            .arg(n % 60, 2, 10, QLatin1Char('0'));
    case Schema::FieldKind::Text:
        break;
    }
    const QString sentence =
        QStringLiteral("Testo %1 della colonna %2, come lo scriverebbe un alunno di prima media.").arg(n).arg(column);
    return textLength > 0 ? sentence.repeated(textLength / int(sentence.size()) + 1).left(textLength) : sentence;
}

// Writes the pupils into the fixture's file in one transaction.
inline bool fill(const StoreFixture& files, int pupils, int textLength = 0)
{
    bool filled = false;
    files.withConnection(QStringLiteral("school"), [&](QSqlDatabase& db) {
        if (!db.transaction())
            return;
        for (int t = 0; t <= int(Schema::ResultsTable::Concetti); ++t) {
            const Schema::Table& table = Schema::results(Schema::ResultsTable(t));
            QStringList columns;
            QStringList marks;
            for (const Schema::Field& f : table.fields) {
                columns << Schema::quoted(f.name);
                marks << QStringLiteral("?");
            }
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Schema::quoted(table.name), columns.join(", "), marks.join(", ")));
            for (int n = 0; n < pupils; ++n) {
                for (int c = 0; c < int(table.fields.size()); ++c)
                    insert.bindValue(c, table.fields[c].name == table.keyField
                                            ? QVariant(identity(n))
                                            : value(table.fields[c].kind, n, c, textLength));
                if (!insert.exec())
                    return;
            }
        }
        filled = db.commit();
    });
    return filled;
}

} // namespace SchoolFile
