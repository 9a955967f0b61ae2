// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "../store/StoreFixture.h"
#include "app/SharedState.h"
#include "exercises/ExerciseResults.h"

// Saves one or more results through ExerciseResults::save into a freshly built database, then
// reads the osserva table back with plain SQL through the file fixture. Each data row gives a
// pupil, the points to save in turn, and the row count and value expected once the last save is
// done.
class ExerciseResultsTest final : public QObject {
    Q_OBJECT

private slots:
    void savesIntoThePupilsRow_data();
    void savesIntoThePupilsRow();
};

void ExerciseResultsTest::savesIntoThePupilsRow_data()
{
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QList<int>>("points"); // one save each, in turn
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("stored");

    // With nobody identified the save must write nothing: no row, and an invalid QVariant for the
    // missing value.
    QTest::newRow("nobody identified") << SharedState::nobody << QList<int>{7} << 0 << QVariant();
    QTest::newRow("the first save makes the row") << QStringLiteral("ROSSI ANNA") << QList<int>{7} << 1 << QVariant(7);
    // The 3 is kept although 7 was higher, so the last result counts and not the best.
    QTest::newRow("a later check replaces the result in the same row")
        << QStringLiteral("ROSSI ANNA") << QList<int>{7, 3} << 1 << QVariant(3);
}

void ExerciseResultsTest::savesIntoThePupilsRow()
{
    QFETCH(QString, pupil);
    QFETCH(QList<int>, points);
    QFETCH(int, rows);
    QFETCH(QVariant, stored);

    StoreFixture files;
    QVERIFY(files.build());
    ResultsStore store(QStringLiteral("exercise-results-test"));
    QVERIFY(store.open(files.path).ok);
    SharedState state;
    state.currentStudent = pupil;
    for (int p : points)
        ExerciseResults::save(store, state, Schema::ResultsTable::Osserva, {{QStringLiteral("labvelandoria"), p}});

    QCOMPARE(files.scalar(QStringLiteral("SELECT count(*) FROM osserva")).toInt(), rows);
    const QVariant value =
        files.scalar(QStringLiteral("SELECT labvelandoria FROM osserva WHERE nome = '%1'").arg(pupil));
    // Compared first, because toInt() turns a missing value into 0, which would look like a real
    // result of 0 points.
    QCOMPARE(value.isValid(), stored.isValid());
    if (stored.isValid())
        QCOMPARE(value.toInt(), stored.toInt());
}

QTEST_GUILESS_MAIN(ExerciseResultsTest)
#include "ExerciseResultsTest.moc"
