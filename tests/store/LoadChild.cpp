// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// One PC of a classroom: starts as the program does (builder, then store), says "ready", waits for "go" on
// its input and then saves its results, half into its own pupil and half into one pupil whom every PC
// shares, each PC into a field of its own. Exits 0 when every save returned and no message was shown.
#include <QCoreApplication>

#include <cstdio>
#include <iostream>

#include "LoadSlots.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString address = QString::fromLocal8Bit(argv[1]);
    const QString outboxFolder = QString::fromLocal8Bit(argv[2]);
    const int pc = std::atoi(argv[3]);
    const int saves = std::atoi(argv[4]);
    const ResultsLocation location = ResultsLocation::choose(address, {}, outboxFolder);
    if (!DatabaseBuilder::build(location, StoreFixture::topics()).ok)
        return 3;
    ResultsStore store;
    int told = 0;
    store.setFailureReporter([&told](const QString& message) {
        ++told;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    if (!store.open(location).ok || !ResultsStoreProbe::isOnline(store))
        return 4;
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);

    const LoadSlots::Slot shared = LoadSlots::sharedPupilSlot(pc);
    for (int i = 1; i <= saves; ++i) {
        const bool own = i % 2 == 1;
        const Schema::ResultsTable table = own ? Schema::ResultsTable::Questionari : shared.table;
        const QString nome = own ? LoadSlots::ownPupil(pc) : LoadSlots::sharedPupil;
        const QString field = own ? QStringLiteral("australopiteco") : shared.field;
        const auto row = store.findOrCreate(table, nome);
        if (!row || !store.save(*row, {{field, LoadSlots::value(shared.kind, pc, i, own)}}))
            return 5;
    }
    return told == 0 && ResultsStoreProbe::waitingResults(store) == 0 ? 0 : 6;
}
