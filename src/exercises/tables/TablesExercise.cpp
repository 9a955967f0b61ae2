// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/tables/TablesExercise.h"

// Keeps the expected answers of a table beside the texts the pupil has placed, and compares the
// two. load() fills both lists row by row, setCurrentCell() chooses the target, placeItem() writes
// into it, and check() counts the cells and empties the wrong ones. Until a load succeeds there is
// no table, and the calls refuse or return empty values.
TablesExercise::TablesExercise(const QString& tableSubject)
{
    if (tableSubject == TableContent::subject)
        load(TableContent::tables().front().key);
}

bool TablesExercise::load(const QString& key)
{
    const TableDefinition* definition = TableContent::table(key);
    // An unknown key is refused before anything changes, so the table on screen keeps its cells.
    if (!definition)
        return false;
    m_table = definition;
    m_cells.assign(size_t(m_table->total()), QString());
    m_answers.assign(size_t(m_table->total()), QString());
    // A cell that no item names keeps an empty answer, so it counts as right only while it is left
    // empty.
    for (const TableItem& item : m_table->items)
        m_answers[size_t(index(item.row, item.column))] = item.text;
    m_current = Cell{};
    return true;
}

bool TablesExercise::isBody(int row, int column) const
{
    return m_table && row >= 1 && row <= m_table->rows() && column >= 1 && column <= m_table->columns();
}

QString TablesExercise::cellText(int row, int column) const
{
    return isBody(row, column) ? m_cells[size_t(index(row, column))] : QString();
}

QString TablesExercise::answer(int row, int column) const
{
    return isBody(row, column) ? m_answers[size_t(index(row, column))] : QString();
}

bool TablesExercise::setCurrentCell(int row, int column)
{
    if (!isBody(row, column))
        return false;
    m_current = Cell{row, column};
    return true;
}

bool TablesExercise::placeItem(int item)
{
    if (!m_table || item < 0 || item >= int(m_table->items.size()))
        return false;
    // The current cell needs no test here: it starts at 1,1, load() puts it back there and
    // setCurrentCell() refuses anything outside the body.
    m_cells[size_t(index(m_current.row, m_current.column))] = m_table->items[size_t(item)].text;
    return true;
}

std::optional<TablesExercise::CheckResult> TablesExercise::check()
{
    if (!m_table)
        return std::nullopt;
    CheckResult result;
    result.table = m_table->key;
    const int columns = m_table->columns();
    for (size_t i = 0; i < m_cells.size(); ++i) {
        // The answer is recorded before the cell is cleared below. An empty cell gives no answer
        // record, though it counts as wrong if a text was expected. Positions count from 1: with 3
        // columns, i = 4 is written as "2,2".
        if (!m_cells[i].isEmpty())
            result.answers.push_back({m_table->key,
                                      QStringLiteral("%1,%2").arg(int(i) / columns + 1).arg(int(i) % columns + 1),
                                      m_cells[i], m_cells[i] == m_answers[i]});
        if (m_cells[i] != m_answers[i]) {
            ++result.wrong;
            m_cells[i].clear();
        }
    }
    result.right = m_table->total() - result.wrong;
    m_shownRight = result.right;
    m_shownWrong = result.wrong;
    return result;
}

Schema::FieldValues TablesExercise::fieldValues(const CheckResult& result, const QDateTime& moment)
{
    // The fields come from the table named in the result, not from the one now loaded, so the
    // function needs no instance.
    const TableDefinition* definition = TableContent::table(result.table);
    if (!definition)
        return {};
    return {{definition->wrongField, result.wrong},
            {definition->rightField, result.right},
            {definition->dateField, moment}};
}
