// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The two-way tables of the tables screen, as data: headers, the items of the list with the body cell
// each belongs to, the layout in twips and the fields of "tabelle" that a check writes.
struct TableItem {
    QString text;
    int row;    // 1..rows, as in the grid, whose row 0 holds the column headers
    int column; // 1..columns, as in the grid, whose column 0 holds the row headers
};

struct TableDefinition {
    QString key;
    QString caption;
    QStringList columnHeaders;
    QStringList rowHeaders;
    std::vector<TableItem> items; // in list order
    int headerColumnTwips;
    int dataColumnTwips;
    int dataRowTwips;
    QString wrongField;
    QString rightField;
    QString dateField;

    int rows() const { return int(rowHeaders.size()); }
    int columns() const { return int(columnHeaders.size()); }
    int total() const { return rows() * columns(); }
};

namespace TableContent {
// The only subject with tables.
inline const QString subject = QStringLiteral("velandoria");

// In the order of the drop-down; the first opens with the screen.
const std::vector<TableDefinition>& tables();
const TableDefinition* table(const QString& key);
} // namespace TableContent
