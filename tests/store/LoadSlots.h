// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

#include "store/Schema.h"

// What each PC of the load writes: its own pupil's score, and one field of the pupil all PCs share.
namespace LoadSlots {

inline const QString sharedPupil = QStringLiteral("ROSSI ANNA");

inline QString ownPupil(int pc)
{
    return QStringLiteral("ALUNNO %1").arg(pc);
}

struct Slot {
    Schema::ResultsTable table;
    QString field;
    Schema::FieldKind kind;
};

// Every result field of every table but the dates and the unused column, one for each PC.
inline std::vector<Slot> all()
{
    std::vector<Slot> list;
    for (int t = 0; t <= int(Schema::ResultsTable::Concetti); ++t) {
        const Schema::Table& table = Schema::results(Schema::ResultsTable(t));
        for (const Schema::Field& f : table.fields)
            if (f.name != table.keyField && f.name != QLatin1String("note") && f.kind != Schema::FieldKind::Timestamp)
                list.push_back({Schema::ResultsTable(t), f.name, f.kind});
    }
    return list;
}

inline Slot sharedPupilSlot(int pc)
{
    return all().at(std::size_t(pc));
}

// The i-th value a PC saves: a count or measure i, or a text naming the PC and i.
inline QVariant value(Schema::FieldKind kind, int pc, int i, bool own)
{
    if (own || kind != Schema::FieldKind::Text)
        return i;
    return QStringLiteral("PC %1, salvataggio %2").arg(pc).arg(i);
}

} // namespace LoadSlots
