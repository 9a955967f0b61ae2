// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Saves results into one table in a loop until it is killed, printing the number of every save that has
// returned. Given a server's address and an outbox folder instead of a file, it starts as the program does.
#include <QCoreApplication>

#include <cstdio>

#include "CrashValues.h"
#include "StoreFixture.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    const ResultsLocation location = argc == 5 ? ResultsLocation::choose(target, {}, QString::fromLocal8Bit(argv[4]))
                                               : ResultsLocation::sqliteFile(target);
    if (location.onServer() && !DatabaseBuilder::build(location, StoreFixture::topics()).ok)
        return 1;
    const std::optional<Schema::ResultsTable> table = Schema::resultsTableNamed(QString::fromLatin1(argv[2]));
    ResultsStore store;
    if (!table || !store.open(location).ok)
        return 1;
    for (long i = std::atol(argv[3]);; ++i) {
        const auto row = store.findOrCreate(*table, CrashValues::nome(i));
        if (!row || !store.save(*row, CrashValues::all(*table, i)))
            return 1;
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
}
