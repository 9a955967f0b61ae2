// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

#include "StoreFixture.h"
#include "store/ResultsStore.h"

// A pupil's results must survive the program being killed at any moment, e.g. a PC switched off.
class CrashTest final : public QObject {
    Q_OBJECT

private slots:
    void everyReturnedSaveSurvivesKill();
};

void CrashTest::everyReturnedSaveSurvivesKill()
{
    StoreFixture f;
    QVERIFY(f.build());
    QRandomGenerator random(20261221);
    long next = 1;
    for (int round = 0; round < 25; ++round) {
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {f.path, QString::number(next)});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        QTest::qWait(int(random.bounded(5, 60)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        const QStringList printed = QString::fromLatin1(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!printed.isEmpty());
        const long lastReturned = printed.last().toLong();
        QVERIFY(lastReturned >= next);

        QCOMPARE(f.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        ResultsStore store;
        QVERIFY(store.open(f.path).ok);
        for (long i = next; i <= lastReturned; ++i) {
            const auto row = store.lookup(Schema::ResultsTable::Rielabora, QStringLiteral("ALUNNO %1").arg(i));
            QVERIFY2(row, qPrintable(QStringLiteral("save %1 lost").arg(i)));
            QCOMPARE(row->value("velandoria2").toString(), QStringLiteral("ALUNNO %1").arg(i));
            QCOMPARE(row->value("velandoria1 su").toInt(), int(i % 6));
        }
        next = lastReturned + 1;
    }
}

QTEST_GUILESS_MAIN(CrashTest)
#include "CrashTest.moc"
