// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>

#include "store/ResultsStore.h"
#include "store/Schema.h"

// What the crash child writes in save number i: every field of the table, each with a value of its kind that
// only save i gives, so that a save half applied or lost shows in any field.
namespace CrashValues {

inline QString nome(long i)
{
    return QStringLiteral("ALUNNO %1").arg(i);
}

inline QVariant value(Schema::FieldKind kind, long i)
{
    switch (kind) {
    case Schema::FieldKind::Count:
        return int(i % 30000);
    case Schema::FieldKind::Measure:
        return double(i) + 0.5;
    case Schema::FieldKind::Timestamp:
        return ResultsStore::timestamp(QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i));
    case Schema::FieldKind::Text:
        break;
    }
    // Long enough to span pages of the database file, in letters that take two bytes each.
    return nome(i) + QString(200, QChar(0x00E8));
}

inline ResultsStore::FieldValues all(Schema::ResultsTable tableId, long i)
{
    const Schema::Table& table = Schema::results(tableId);
    ResultsStore::FieldValues values;
    for (const Schema::Field& field : table.fields)
        if (field.name != table.keyField)
            values.emplace_back(field.name, value(field.kind, i));
    return values;
}

} // namespace CrashValues
