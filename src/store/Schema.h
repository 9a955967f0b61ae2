// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

// The tables of the results database, as data. Every identifier that reaches an SQL statement comes
// from here, never from input.
namespace Schema {

inline constexpr int version = 1;
inline constexpr int maxNomeLength = 81;

enum class FieldKind { Text, Count, Measure, Timestamp };

// (field name, value) pairs of one save.
using FieldValues = std::vector<std::pair<QString, QVariant>>;

struct Field {
    QString name;
    FieldKind kind;
};

// The two engines the store runs on: a file on this PC, or the school's server.
enum class Engine { Sqlite, Postgres };

struct Table {
    QString name;
    std::vector<Field> fields;    // in column order
    QString keyField;             // searched by its unique index
    QStringList otherKeyFields{}; // with keyField, what the unique index keeps unique

    std::optional<Field> field(const QString& fieldName) const;
    QString indexName() const { return name + QLatin1Char(' ') + keyField; }
    QStringList keyFields() const { return QStringList{keyField} + otherKeyFields; }
};

enum class ResultsTable { Questionari, Tabelle, Schemi, Osserva, Rielabora, Concetti };

const Table& questionBank();
const Table& results(ResultsTable table);
const std::vector<const Table*>& allTables();
// What the server keeps besides the results so that many PCs and their outboxes agree: when each field
// of each row was last written (`momenti`), and which outbox entries have arrived (`consegne`).
const Table& writeMoments();
const Table& deliveries();
// The teacher's register keeps besides the results: each pupil's class (`classi`) and the salted hash of
// the teacher's PIN with its wrong tries (`docente`).
const Table& classes();
const Table& teacherPin();
// allTables() and the register's two tables, and on the server also momenti and consegne.
std::vector<const Table*> tablesOf(Engine engine);
Engine engineOf(const QSqlDatabase& db);
QString driverName(Engine engine);
// Closes and forgets a named connection, if there is one.
void removeConnection(const QString& connectionName);
std::optional<ResultsTable> resultsTableNamed(const QString& name);

// "name" with inner quotes doubled, for identifiers taken from the tables above.
QString quoted(const QString& identifier);
QString sqlType(FieldKind kind, Engine engine = Engine::Sqlite);
QStringList createStatements(Engine engine = Engine::Sqlite);

// Every save a database accepted, appended in the save's own transaction; the program never changes or
// deletes a line of it. Columns: numero, nome, tabella, campo, valore, quando, pc, utente, regola, scritto.
inline const QString historyTable = QStringLiteral("storia");
QString historyStatement(Engine engine);

} // namespace Schema
