// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ResultsArchive.h"

#include "app/Identity.h"
#include "archive/ArchiveFormat.h"
#include "session/ResultsSession.h"
#include "store/ResultsStore.h"

namespace {

// Fills a fixed set of result grids for one pupil and collects the messages about those that could
// not be filled. refresh, search and showPupil first tell the session whom to show, then call
// show, which runs fill on the grids in their set order. Each stored value is turned into text
// according to its column's kind, and a count without text becomes "0" while a score stays blank.
QString cellText(ArchiveGrids::CellKind kind, const StoredRow& row, int position)
{
    const QVariant stored = row.value(position);
    switch (kind) {
    case ArchiveGrids::CellKind::Score:
        return ArchiveFormat::numberText(stored);
    case ArchiveGrids::CellKind::Count: {
        const QString text = ArchiveFormat::numberText(stored);
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    case ArchiveGrids::CellKind::Timestamp:
        return ArchiveFormat::shortDate(stored);
    }
    return {};
}

} // namespace

ResultsArchive::ResultsArchive(const ResultsStore& store, ResultsSession& session) : m_store(store), m_session(session)
{
    for (int i = 0; i < ArchiveGrids::count; ++i)
        m_grids[i] = emptyGrid(ArchiveGrids::grid(ArchiveGrids::Index(i)));
}

// Keeps the grid's full size with blank texts, so fill can assign by index.
GridContents ResultsArchive::emptyGrid(const ArchiveGrids::Grid& grid)
{
    GridContents contents;
    contents.columnHeaders = QStringList(grid.columns(), QString());
    contents.rowLabels = QStringList(grid.dataRows, QString());
    contents.cells.assign(grid.dataRows, QStringList(grid.columns(), QString()));
    return contents;
}

QString ResultsArchive::readFailedMessage(const QString& table)
{
    return QStringLiteral("Non è stato possibile leggere i risultati in '%1'.").arg(table.toUpper());
}

QStringList ResultsArchive::refresh()
{
    m_session.showPupilAtWork();
    return show(m_session.currentStudent());
}

QStringList ResultsArchive::search(const QString& nome, const QString& cognome)
{
    const Identity identity = buildIdentity(nome, cognome);
    // Returns before the session is touched, so a rejected name leaves the pupil and grids as they
    // were.
    if (!identity.valid)
        return {identity.tooLong ? nameTooLong : incompleteName};
    return showPupil(identity.text);
}

QStringList ResultsArchive::showPupil(const QString& identity)
{
    m_session.showPupil(identity);
    return show(identity);
}

// Changes the session only; the header and grids keep their contents until the next show.
void ResultsArchive::back()
{
    m_session.showPupilAtWork();
}

// One grid's failure does not stop the others, so several messages may come back.
QStringList ResultsArchive::show(const QString& identity)
{
    m_header = identity;
    QStringList messages;
    for (ArchiveGrids::Index index : ArchiveGrids::fillOrder())
        if (const QString message = fill(index, identity); !message.isEmpty())
            messages << message;
    return messages;
}

QString ResultsArchive::fill(ArchiveGrids::Index index, const QString& identity)
{
    const ArchiveGrids::Grid& grid = ArchiveGrids::grid(index);
    GridContents& contents = m_grids[index];
    // Cleared before the lookup, so that an early return cannot leave the previous pupil's
    // results.
    contents = emptyGrid(grid);
    const ResultsStore::RowLookup row = m_store.lookup(grid.table, identity);
    // Tested before the missing row, to report a failed read differently from a pupil without
    // results.
    if (row.readFailed())
        return readFailedMessage(Schema::results(grid.table).name);
    if (!row)
        return grid.missingMessage;
    contents.filled = true;
    contents.corner = grid.cornerHeader;
    contents.columnHeaders = grid.columnHeaders;
    // Needs no more rows than dataRows, and a kind and a position for every column.
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        contents.rowLabels[int(r)] = grid.rows[r].label;
        for (int c = 0; c < grid.columns(); ++c)
            contents.cells[r][c] = cellText(grid.kinds[c], *row, grid.rows[r].positions[c]);
    }
    return {};
}
