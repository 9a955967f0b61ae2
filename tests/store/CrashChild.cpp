// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Saves results into one table in a loop until it is killed, printing the number of every save that has
// returned.
#include <QCoreApplication>

#include <cstdio>

#include "CrashValues.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const std::optional<Schema::ResultsTable> table = Schema::resultsTableNamed(QString::fromLatin1(argv[2]));
    ResultsStore store;
    if (!table || !store.open(QString::fromLocal8Bit(argv[1])).ok)
        return 1;
    for (long i = std::atol(argv[3]);; ++i) {
        const auto row = store.findOrCreate(*table, CrashValues::nome(i));
        if (!row || !store.save(*row, CrashValues::all(*table, i)))
            return 1;
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
}
