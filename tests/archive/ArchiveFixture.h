// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QTest>

#include "../store/StoreFixture.h"
#include "session/ResultsSession.h"
#include "store/ResultsStore.h"

// A fresh results database holding the rows a case gives as SQL, as the exercise screens (or a damaged
// file) would have left them, and the pupil ROSSI ANNA at work.
struct ArchiveFixture {
    static inline const QString pupil = QStringLiteral("ROSSI ANNA");

    StoreFixture files;
    ResultsStore store{QStringLiteral("archive-fixture")};
    ResultsSession session{store};

    explicit ArchiveFixture(const QStringList& rows = {}, const QString& connection = QStringLiteral("archive-fixture"))
        : store(connection)
    {
        [&] {
            QVERIFY(files.build());
            for (const QString& sql : rows)
                QVERIFY2(files.exec(sql), qPrintable(sql));
            QVERIFY(store.open(files.path).ok);
        }();
        session.identify(pupil, std::nullopt);
    }
};

// One grid as lines "cell|cell|...": the header row first, then every data row, so that a whole grid is
// compared in one go and a difference names its row.
template <class Contents> QStringList gridLines(const Contents& grid)
{
    QStringList lines{(QStringList{grid.corner} + grid.columnHeaders).join(QLatin1Char('|'))};
    for (int r = 0; r < grid.rowLabels.size(); ++r)
        lines << (QStringList{grid.rowLabels[r]} + grid.cells[r]).join(QLatin1Char('|'));
    return lines;
}
