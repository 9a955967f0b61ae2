// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// One PC of the school, started as the program starts, under whatever clock the test gives it:
// "salva ADDRESS FOLDER SCORE" saves one questionnaire score of ROSSI ANNA, "invia ADDRESS FOLDER" only
// starts, which sends what waits in the outbox. Prints how many results wait afterwards.
#include <QCoreApplication>

#include <cstdio>

#include "ResultsStoreProbe.h"
#include "StoreFixture.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4)
        return 2;
    const ResultsLocation location = ResultsLocation::choose(arguments[2], {}, arguments[3]);
    if (!DatabaseBuilder::build(location, StoreFixture::topics()).ok)
        return 3;
    ResultsStore store;
    store.setFailureReporter([](const QString&) {});
    if (!store.open(location).ok)
        return 4;
    if (arguments[1] == QLatin1String("salva") &&
        !store.save({Schema::ResultsTable::Questionari, QStringLiteral("ROSSI ANNA")},
                    {{QStringLiteral("australopiteco"), arguments.value(4).toInt()}}))
        return 5;
    std::printf("%d\n", ResultsStoreProbe::waitingResults(store));
    return 0;
}
