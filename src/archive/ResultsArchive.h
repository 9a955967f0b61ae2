// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "app/Identity.h"
#include "archive/ArchiveGrids.h"

class ResultsSession;
class ResultsStore;

// What one grid shows: empty texts everywhere, size kept, when its table has no row for the pupil.
struct GridContents {
    bool filled = false;
    QString corner;
    QStringList columnHeaders;
    QStringList rowLabels;
    std::vector<QStringList> cells; // one list per data row, one text per data column
};

// Risultati: the stored results of one pupil in four grids, the search for any other pupil and the way
// back to the pupil at work. While a searched pupil is shown, currentStudent is that pupil, so that the
// report follows the search; the results the pupil at work earns stay theirs all the same.
class ResultsArchive final {
public:
    static inline const QString incompleteName = incompleteNameMessage;
    static inline const QString nameTooLong =
        QStringLiteral("Nome e cognome insieme sono troppo lunghi: nessun alunno può averli salvati così.");

    ResultsArchive(const ResultsStore& store, ResultsSession& session);

    // CMDAGGIORNA: forgets any search and shows the pupil at work. Returns the messages to show, in order.
    QStringList refresh();
    // Shows the pupil typed in the two boxes.
    QStringList search(const QString& nome, const QString& cognome);
    // Shows a pupil picked in the class register, as a search would.
    QStringList showPupil(const QString& identity);
    // TORNA: puts the pupil at work back.
    void back();

    QString header() const { return m_header; }
    const GridContents& grid(ArchiveGrids::Index index) const { return m_grids[index]; }

    static GridContents emptyGrid(const ArchiveGrids::Grid& grid);
    static QString readFailedMessage(const QString& table);

private:
    QStringList show(const QString& identity);
    QString fill(ArchiveGrids::Index index, const QString& identity);

    const ResultsStore& m_store;
    ResultsSession& m_session;
    QString m_header;
    std::array<GridContents, ArchiveGrids::count> m_grids;
};
