// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

#include "store/QuestionBankSource.h"
#include "store/Schema.h"

// Carrying results over from an old results file that holds the same tables and fields. Reading the file
// is left to an ImportSource; everything from there on is here.

// One table as the old file holds it. Values are null, text, whole numbers, doubles, booleans or date-times.
struct SourceTable {
    QStringList columns; // in the file's column order
    std::vector<QVariantList> rows;
};

class ImportSource {
public:
    virtual ~ImportSource() = default;
    virtual QStringList tableNames() const = 0;
    // Nothing, with *error set, when the table cannot be read whole.
    virtual std::optional<SourceTable> readTable(const QString& name, QString* error) const = 0;
};

namespace ResultsImport {

using Values = std::map<QString, QVariant>; // field name -> value as the store keeps it

struct PupilRow {
    QString nome;
    Values values; // every field of the table but the key; null where the old file had nothing
};

struct SkippedRow {
    QString nome;
    QString reason; // Italian
};

struct ImportedTable {
    Schema::ResultsTable table;
    std::vector<PupilRow> rows;
    std::vector<SkippedRow> skipped;
};

struct ImportData {
    std::vector<ImportedTable> tables;
    QStringList missingTables;           // results tables the old file does not have
    std::vector<QuestionBankTopic> bank; // key left empty; statements and truth values by position
    QStringList bankProblems;            // rows of the old question bank that could not be read
};

struct ReadResult {
    std::optional<ImportData> data;
    QString error; // Italian; set when the file is not one to import
};

// Reads every table the import needs; fails whole when one of them cannot be read or lacks a field.
ReadResult read(const ImportSource& source);

// A value of the old file as a field of this kind stores it; nothing when it is not of that kind.
std::optional<QVariant> storedValue(Schema::FieldKind kind, const QVariant& value);

// The groups of a table that are saved together: each ends with its timestamp (fields after the last
// timestamp belong to the last group). The key and the unused column belong to none.
struct Group {
    QStringList fields;
    QString dateField;
};
std::vector<Group> groups(const Schema::Table& table);

// The fields to write into a stored row: a group of the old file replaces the stored one only when its
// date is later, and then only with the values it has, so no stored value becomes empty.
struct Merge {
    Values writes;
    int replaced = 0;
    int kept = 0;
};
Merge merge(const Schema::Table& table, const Values& stored, const Values& incoming);

struct TableReport {
    Schema::ResultsTable table;
    int pupilsAdded = 0;
    int resultsReplaced = 0;
    int resultsKept = 0;
    std::vector<SkippedRow> skipped;
};

struct Report {
    bool ok = false;
    QString error; // Italian, when nothing was changed
    std::vector<TableReport> tables;
};

// Carries the data into the open database in one transaction: a pupil the table does not have is added
// whole, a pupil it has is merged. On any failure nothing is changed.
Report apply(QSqlDatabase& db, const ImportData& data);

// The topics of the old question bank that differ from the program's own, by title.
QStringList bankDifferences(const std::vector<QuestionBankTopic>& old, const std::vector<QuestionBankTopic>& program);

// Italian lines for the teacher.
QStringList describe(const ImportData& data, const Report& report, const QStringList& bankDifferences);

} // namespace ResultsImport
