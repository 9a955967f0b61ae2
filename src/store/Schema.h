// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The tables of the results database, as data. Every identifier that reaches an SQL statement comes
// from here, never from input.
namespace Schema {

inline constexpr int version = 1;
inline constexpr int maxNomeLength = 81;

enum class FieldKind { Text, Count, Measure, Timestamp };

struct Field {
    QString name;
    FieldKind kind;
};

struct Table {
    QString name;
    std::vector<Field> fields; // in column order
    QString keyField;          // searched by its unique index

    std::optional<Field> field(const QString& fieldName) const;
    QString indexName() const { return name + QLatin1Char(' ') + keyField; }
};

enum class ResultsTable { Questionari, Tabelle, Schemi, Osserva, Rielabora, Concetti };

const Table& questionBank();
const Table& results(ResultsTable table);
const std::vector<const Table*>& allTables();
std::optional<ResultsTable> resultsTableNamed(const QString& name);

// "name" with inner quotes doubled, for identifiers taken from the tables above.
QString quoted(const QString& identifier);
QString sqlType(FieldKind kind);
QStringList createStatements();

} // namespace Schema
