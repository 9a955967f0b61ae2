// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "exercises/tables/TableContent.h"
#include "store/Answer.h"
#include "store/Schema.h"

// The state and rules of the tables screen "Ftabella": the table on screen with its body cells, the current
// cell, the check and the two counters shown. Rows and columns count as in the grid, from 1 for the body.
class TablesExercise final {
public:
    struct Cell {
        int row = 1;
        int column = 1;
        bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
    };

    struct CheckResult {
        QString table;
        int wrong = 0;
        int right = 0;
        Answers answers; // every cell filled, as it was checked
    };

    // Opens on the first table of the subject; a subject without tables loads nothing.
    explicit TablesExercise(const QString& tableSubject);

    // Loads a table with every body cell empty, also when it is the one on screen. The counters stay.
    bool load(const QString& key);

    const TableDefinition* table() const { return m_table; }
    QString currentTable() const { return m_table ? m_table->key : QString(); }
    QString cellText(int row, int column) const;
    QString answer(int row, int column) const;

    // Only body cells can become the current cell.
    bool setCurrentCell(int row, int column);
    Cell currentCell() const { return m_current; }
    // Writes the text of a list item into the current cell; items stay in the list for further use.
    bool placeItem(int item);

    // Compares every cell with its answer, exactly; wrong cells (empty ones too) are emptied.
    std::optional<CheckResult> check();
    int shownRight() const { return m_shownRight; }
    int shownWrong() const { return m_shownWrong; }

    // What a check writes into the pupil's row of "tabelle".
    static Schema::FieldValues fieldValues(const CheckResult& result, const QDateTime& moment);

private:
    int index(int row, int column) const { return (row - 1) * m_table->columns() + (column - 1); }
    bool isBody(int row, int column) const;

    const TableDefinition* m_table = nullptr;
    std::vector<QString> m_cells;
    std::vector<QString> m_answers;
    Cell m_current;
    int m_shownRight = 0;
    int m_shownWrong = 0;
};
