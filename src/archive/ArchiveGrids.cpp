// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ArchiveGrids.h"

namespace ArchiveGrids {

namespace {

using K = CellKind;
using T = Schema::ResultsTable;

// Eight rows for a grid of eleven, so the last three have no label and no fields. Each row reads
// two neighbouring positions, the score and then its moment: "Homo Erectus" has i = 2 and reads
// positions 6 and 7.
std::vector<Row> questionnaireRows()
{
    const QStringList labels{"Australopiteco", "Homo Habilis", "Homo Erectus", "Homo Sapiens",
                             "Neanderthal",    "Homo S.S.",    "Mesolitico",   "Neolitico"};
    std::vector<Row> rows;
    for (int i = 0; i < labels.size(); ++i)
        rows.push_back({labels[i], {2 + 2 * i, 3 + 2 * i}});
    return rows;
}

// Right answers first on every grid, though the tables exercise stores its errors first.
const std::vector<Grid>& grids()
{
    // The entries stand in the order of Index, because grid() uses the enum value as a subscript.
    // Within an entry columnHeaders, kinds and each row's positions run in step, while widths has
    // one more for the label column. Tabelle reads Giusti at position 3 and Errori at 2; Schemi
    // has them the other way round.
    static const std::vector<Grid> list{
        {QStringLiteral("Questionari"),
         T::Questionari,
         QStringLiteral("argomento"),
         {QStringLiteral("Giusti"), QStringLiteral("Quando")},
         {1300, 500, 1800},
         {K::Score, K::Timestamp},
         questionnaireRows(),
         11,
         QStringLiteral("Nome non trovato in 'QUESTIONARI'")},
        {QStringLiteral("Tabelle"),
         T::Tabelle,
         QStringLiteral("Argomento"),
         {QStringLiteral("Giusti"), QStringLiteral("Errori"), QStringLiteral("Quando")},
         {1300, 500, 500, 1800},
         {K::Count, K::Count, K::Timestamp},
         {{QStringLiteral("Velandoria1"), {3, 2, 4}}, {QStringLiteral("Velandoria2"), {6, 5, 7}}},
         2,
         {}},
        {QStringLiteral("Schemi"),
         T::Schemi,
         QStringLiteral("Argomento"),
         {QStringLiteral("Giusti"), QStringLiteral("Errori"), QStringLiteral("Quando")},
         {1300, 500, 500, 1700},
         {K::Count, K::Count, K::Timestamp},
         {{QStringLiteral("Velandoria1"), {2, 3, 4}}, {QStringLiteral("Velandoria2"), {5, 6, 7}}},
         2,
         {}},
        {QStringLiteral("Osservare"),
         T::Osserva,
         QStringLiteral("Argomento"),
         {QStringLiteral("Giusti"), QStringLiteral("Su"), QStringLiteral("Quando")},
         {1300, 500, 500, 1800},
         {K::Count, K::Count, K::Timestamp},
         {{QStringLiteral("Velandoria1"), {2, 3, 4}}, {QStringLiteral("Velandoria2"), {5, 6, 7}}},
         2,
         {}},
    };
    return list;
}

} // namespace

const std::vector<Grid>& all()
{
    return grids();
}

const Grid& grid(Index index)
{
    // at() throws for a value past the last grid, and count is such a value.
    return grids().at(index);
}

const std::vector<Index>& fillOrder()
{
    // Osservare comes before Schemi here, the reverse of the enum, so a loop from 0 to count
    // cannot stand in for this list.
    static const std::vector<Index> order{Questionari, Tabelle, Osservare, Schemi};
    return order;
}

} // namespace ArchiveGrids
