// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QCoreApplication>
#include <QtTest>

#include "PostgresServer.h"
#include "StoreFixture.h"

// The same cases on both engines: first on an SQLite file, then on a PostgreSQL server that the test
// starts for itself. Where no server can be started the second pass skips every case, saying why.
namespace BothEngines {

inline QString& serverProblem()
{
    static QString problem;
    return problem;
}

template <class Test> int run(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    {
        Test onFile;
        failures += QTest::qExec(&onFile, argc, argv);
    }
    PostgresServer server;
    serverProblem() = server.isRunning() ? QString() : server.problem();
    StoreFixture::serverDatabase = [&server] { return server.createDatabase(); };
    {
        Test onServer;
        failures += QTest::qExec(&onServer, argc, argv);
    }
    StoreFixture::serverDatabase = nullptr;
    return failures;
}

} // namespace BothEngines

// In each test's init(): on the server pass, skip when there is no server.
#define SKIP_WITHOUT_SERVER()                                                                                          \
    do {                                                                                                               \
        if (StoreFixture::onServer() && !BothEngines::serverProblem().isEmpty())                                       \
            QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + BothEngines::serverProblem()));                \
    } while (false)

// A case about the file itself (its bytes, its lock) has no server counterpart: on the server pass it is
// not a skip, which would fail the suite in CI, but a case that does not apply there.
#define ONLY_FOR_A_FILE(why)                                                                                           \
    do {                                                                                                               \
        if (StoreFixture::onServer())                                                                                  \
            return;                                                                                                    \
    } while (false)

#define BOTH_ENGINES_MAIN(Test)                                                                                        \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        return BothEngines::run<Test>(argc, argv);                                                                     \
    }
