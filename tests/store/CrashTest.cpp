// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

#include "CrashValues.h"
#include "StoreFixture.h"

Q_DECLARE_METATYPE(Schema::ResultsTable)

// A pupil's results must survive the program being killed at any moment, e.g. a PC switched off: in every
// table, every save that had returned is there whole, and the file passes its integrity check.
class CrashTest final : public QObject {
    Q_OBJECT

private slots:
    void everyReturnedSaveSurvivesKill_data();
    void everyReturnedSaveSurvivesKill();
};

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
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        QTest::qWait(int(random.bounded(0, 40)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        const QStringList printed = QString::fromLatin1(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!printed.isEmpty());
        const long lastReturned = printed.last().toLong();
        QVERIFY(lastReturned >= next);

        QCOMPARE(f.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        ResultsStore store(QStringLiteral("crash-check"));
        QVERIFY(store.open(f.path).ok);
        for (long i = next; i <= lastReturned; ++i) {
            const auto row = store.lookup(table, CrashValues::nome(i));
            QVERIFY2(row, qPrintable(QStringLiteral("save %1 lost").arg(i)));
            for (const auto& [field, expected] : CrashValues::all(table, i))
                QVERIFY2(row->value(field).toString() == expected.toString(),
                         qPrintable(QStringLiteral("save %1: %2 holds «%3»").arg(i).arg(field, row->value(field).toString())));
        }
        next = lastReturned + 1;
    }
}

QTEST_GUILESS_MAIN(CrashTest)
#include "CrashTest.moc"
