// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

#include "CrashValues.h"
#include "PostgresServer.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"

Q_DECLARE_METATYPE(Schema::ResultsTable)

// A pupil's results must survive the program being killed at any moment, e.g. a PC switched off: in every
// table, every save that had returned is there whole, and the file passes its integrity check.
class CrashTest final : public QObject {
    Q_OBJECT

private slots:
    void everyReturnedSaveSurvivesKill_data();
    void everyReturnedSaveSurvivesKill();
    void outboxSurvivesKill();
};

namespace {

// Kills the child at a random moment of its saves; the number of the last save it saw return, -1 if none.
long killWhileSaving(QProcess& child, QRandomGenerator& random)
{
    if (!child.waitForStarted() || !child.waitForReadyRead(20000))
        return -1;
    QTest::qWait(int(random.bounded(0, 40)));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    const QStringList printed = QString::fromLatin1(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return printed.isEmpty() ? -1 : printed.last().toLong();
}

// Every value of save i reads back from the row.
QString differenceFromSave(const ResultsStore& store, Schema::ResultsTable table, long i)
{
    const auto row = store.lookup(table, CrashValues::nome(i));
    if (!row)
        return QStringLiteral("save %1 lost").arg(i);
    for (const auto& [field, expected] : CrashValues::all(table, i))
        if (row->value(field).toString() != expected.toString())
            return QStringLiteral("save %1: %2 holds «%3»").arg(i).arg(field, row->value(field).toString());
    return {};
}

} // namespace

void CrashTest::everyReturnedSaveSurvivesKill_data()
{
    QTest::addColumn<Schema::ResultsTable>("table");
    for (int t = 0; t <= int(Schema::ResultsTable::Concetti); ++t)
        QTest::newRow(qPrintable(Schema::results(Schema::ResultsTable(t)).name)) << Schema::ResultsTable(t);
}

void CrashTest::everyReturnedSaveSurvivesKill()
{
    QFETCH(Schema::ResultsTable, table);
    const QString tableName = Schema::results(table).name;
    StoreFixture f;
    QVERIFY(f.build());
    QRandomGenerator random(20261221u + uint(table));
    long next = 1;
    // Forty kills a table, at moments spread over the first saves and well into the loop.
    for (int round = 0; round < 40; ++round) {
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {f.path, tableName, QString::number(next)});
        const long lastReturned = killWhileSaving(child, random);
        QVERIFY(lastReturned >= next);

        QCOMPARE(f.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        ResultsStore store(QStringLiteral("crash-check"));
        QVERIFY(store.open(f.path).ok);
        for (long i = next; i <= lastReturned; ++i) {
            const QString difference = differenceFromSave(store, table, i);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        next = lastReturned + 1;
    }
}

// The same with the school's server away: every save that returned waits in the outbox, and reaches the
// server once it is back.
void CrashTest::outboxSurvivesKill()
{
    PostgresServer server;
    if (!server.isRunning())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + server.problem()));
    StoreFixture::serverDatabase = [&server] { return server.createDatabase(); };
    StoreFixture f;
    StoreFixture::serverDatabase = nullptr;
    QVERIFY(f.build());
    QVERIFY(server.stop());
    constexpr auto table = Schema::ResultsTable::Rielabora;
    QRandomGenerator random(20260517);
    long next = 1;
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {server.address(f.location.database), Schema::results(table).name,
                                                  QString::number(next), f.dir.path()});
        const long lastReturned = killWhileSaving(child, random);
        QVERIFY(lastReturned >= next);
        {
            QSqlDatabase outbox = QSqlDatabase::addDatabase("QSQLITE", "outbox");
            outbox.setDatabaseName(f.location.file);
            QVERIFY(outbox.open());
            QSqlQuery check(outbox);
            QVERIFY(check.exec("PRAGMA integrity_check") && check.next());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
            check.prepare("SELECT count(*) FROM uscita WHERE nome = ?");
            check.addBindValue(CrashValues::nome(lastReturned));
            QVERIFY(check.exec() && check.next());
            // Its row and its save; one more where the child was killed after a commit but before it could
            // say so, and the next child saved the same values again.
            QVERIFY2(check.value(0).toInt() >= 2, qPrintable(QString::number(check.value(0).toInt())));
        }
        QSqlDatabase::removeDatabase("outbox");
        next = lastReturned + 1;
    }

    QVERIFY(server.start());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    QVERIFY(ResultsStoreProbe::isOnline(store));
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 0);
    for (long i = 1; i < next; ++i) {
        const QString difference = differenceFromSave(store, table, i);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

QTEST_GUILESS_MAIN(CrashTest)
#include "CrashTest.moc"
