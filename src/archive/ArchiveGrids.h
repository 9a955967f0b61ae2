// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "store/Schema.h"

// The four grids of the results archive as data: which table each shows, its headers, its column widths
// in twips and, for every cell, the column position of the field it reads.
namespace ArchiveGrids {

// A never-stored score is an empty cell in the questionnaire grid; a count elsewhere shows "0".
enum class CellKind { Score, Count, Timestamp };

struct Row {
    QString label;
    std::vector<int> positions; // one per data column
};

struct Grid {
    QString caption;
    Schema::ResultsTable table;
    QString cornerHeader;        // row 0, column 0
    QStringList columnHeaders;   // row 0, columns 1 onwards
    std::vector<int> widths;     // twips, column 0 onwards
    std::vector<CellKind> kinds; // one per data column
    std::vector<Row> rows;       // rows 1 onwards; a grid may have more rows than it fills
    int dataRows = 0;            // rows below the header, filled or not
    QString missingMessage;      // shown when the table has no row for the pupil; empty for none

    int columns() const { return int(columnHeaders.size()); }
};

enum Index { Questionari, Tabelle, Schemi, Osservare, count };

// In the order the screen shows them: top left, top right, bottom left, bottom right.
const std::vector<Grid>& all();
const Grid& grid(Index index);
// The order in which they are filled, which is the order of their messages.
const std::vector<Index>& fillOrder();

} // namespace ArchiveGrids
