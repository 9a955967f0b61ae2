// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>

// What tells a results database of this program from any other: SQLite's application_id with the schema
// version in user_version, or on the server a comment on the table meta. Files made before the mark existed
// are known by their tables alone.
namespace DatabaseMark {

inline constexpr qint32 applicationId = 0x56454C41; // "VELA"

enum class Kind {
    Empty,   // no tables at all: it becomes a new results database
    Ours,    // marked, with a version this program reads
    Earlier, // not marked, but holding only the tables of an earlier version of this program
    Foreign, // another program's tables, or another program's mark
    Newer,   // marked by a later version of this program
};

struct Reading {
    Kind kind = Kind::Foreign;
    int version = 0; // the marked or stored schema version, when there is one
};

// Only reads.
Reading read(const QSqlDatabase& db);
// Sets the mark of the current version in the open transaction; empty, or the engine's text.
QString write(QSqlDatabase& db);
// Whether the database holds the mark of exactly this version.
bool isCurrent(const Reading& reading);
// Italian, for a database that must be left as it is: what it is and what to do; empty for the others.
QString refusal(const Reading& reading, const QString& shownName);

} // namespace DatabaseMark
