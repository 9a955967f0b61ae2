// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

#include "store/Schema.h"

// Every stored result as one table a teacher opens in a spreadsheet: a row per pupil, UTF-8 with a
// byte-order mark, ";" between cells and Italian numbers and dates, as Italian spreadsheets expect.
namespace ResultsExport {

struct Column {
    Schema::ResultsTable table;
    QString field;
    QString header;
};

// In the order of the exercises; every field of every results table but the key and the unused column.
const std::vector<Column>& columns();

QString cell(Schema::FieldKind kind, const QVariant& value);
// The text with an apostrophe in front when a spreadsheet would take it for a formula.
QString inert(const QString& text);
// One line, every cell made inert and quoted where it holds a separator, a quote or a line break, ended by
// CR LF.
QByteArray line(const QStringList& cells);

struct Result {
    bool ok = false;
    QByteArray csv;
    QString error; // Italian
};

// Reads only. Pupils in the order of their names; given pupils, only those, in the order given.
Result write(const QSqlDatabase& db, const std::optional<QStringList>& pupils = std::nullopt);

} // namespace ResultsExport
