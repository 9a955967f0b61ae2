// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Saves results in a loop until it is killed, printing the number of every save that has returned.
#include <QCoreApplication>

#include <cstdio>

#include "store/ResultsStore.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    ResultsStore store;
    if (!store.open(QString::fromLocal8Bit(argv[1])).ok)
        return 1;
    const QString text = QString(200, QChar(0x00E8));
    for (long i = std::atol(argv[2]);; ++i) {
        const QString nome = QStringLiteral("ALUNNO %1").arg(i);
        const auto row = store.findOrCreate(Schema::ResultsTable::Rielabora, nome);
        if (!row || !store.save(*row, {{"velandoria1", text}, {"velandoria1 su", int(i % 6)}, {"velandoria2", nome}}))
            return 1;
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
}
