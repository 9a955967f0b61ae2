// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "app/RandomSource.h"

// Checks that a new RandomSource repeats one fixed sequence, that its draws keep to their ranges,
// and that reseeding from the clock leaves that sequence.
class RandomSourceTest final : public QObject {
    Q_OBJECT

private slots:
    void sameSequenceAtEveryStart()
    {
        RandomSource first;
        RandomSource second;
        for (int i = 0; i < 100; ++i)
            QCOMPARE(first.uniform(), second.uniform());
    }

    void drawsStayInTheirRange()
    {
        RandomSource source;
        bool sawFirst = false;
        bool sawLast = false;
        // Enough draws that both ends of 3 to 7 should turn up, since between() includes them;
        // uniform() never reaches 1.
        for (int i = 0; i < 20000; ++i) {
            const double u = source.uniform();
            QVERIFY(u >= 0.0 && u < 1.0);
            const int n = source.between(3, 7);
            QVERIFY(n >= 3 && n <= 7);
            sawFirst = sawFirst || n == 3;
            sawLast = sawLast || n == 7;
        }
        QVERIFY(sawFirst && sawLast);
    }

    void reseedLeavesTheFixedSequence()
    {
        RandomSource fixed;
        RandomSource reseeded;
        reseeded.reseedFromClock();
        int equal = 0;
        // Single draws may coincide by chance, so it is enough that one of the ten differs.
        for (int i = 0; i < 10; ++i)
            equal += fixed.uniform() == reseeded.uniform() ? 1 : 0;
        QVERIFY(equal < 10);
    }
};

QTEST_GUILESS_MAIN(RandomSourceTest)
#include "RandomSourceTest.moc"
