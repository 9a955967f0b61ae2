// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "exercises/observation/ObservationExercise.h"

namespace {

// Selects statements by index and fails the test when the exercise refuses one. QVERIFY leaves
// through a bare return, so this helper has to return void. Nothing is cleared first: earlier
// selections stay and the new ones are added to them.
void select(ObservationExercise& exercise, const QList<int>& statements)
{
    for (int i : statements)
        QVERIFY(exercise.setSelected(i, true));
}

// Gives the indices 0 to count - 1, so all(9) selects every statement of a nine-statement
// exercise; a count of 0 gives an empty list.
QList<int> all(int count)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list << i;
    return list;
}

} // namespace

// Tests the exercise without its screen. The expected points follow one rule: a statement scores
// when its selection matches its correctness, so a wrong statement left alone counts as much as a
// correct one selected. QtTest runs the private slots one by one, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending. The class has no fields, so
// no state passes between tests.
class ObservationExerciseTest final : public QObject {
    Q_OBJECT

private slots:
    void exercises_data();
    void exercises();
    void check_data();
    void check();
    void numbersEmptyAfterAChoiceUntilTheNextCheck();
    void checkKeepsTheSelection();
    void fieldValues_data();
    void fieldValues();
    void otherSubjectLoadsNothing();
};

// The first and last texts together with the maximum pin the list at both ends, so a statement
// added, dropped or moved there is noticed.
void ObservationExerciseTest::exercises_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("velandoria1") << "velandoria1"
                                 << "Rilievo di uno scavo"
                                 << "PerVeland/imveland/lavorazione.jpg" << 9
                                 << "Il disegno è completato da una legenda"
                                 << "L'area è stata utilizzata da due persone che costruivano strumenti.";
    QTest::newRow("velandoria2") << "velandoria2"
                                 << "Pitture in grotta"
                                 << "PerVeland/imveland/osserva2.jpg" << 10
                                 << "Il dipinto è stato realizzato per abbellire la grotta."
                                 << "Il disegno ha una funzione magico-religiosa";
}

void ObservationExerciseTest::exercises()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, picture);
    QFETCH(int, maximum);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const ObservationDefinition* exercise = ObservationContent::exercise(key);
    // An unknown key would give a null pointer; stopping here keeps the lines below from
    // dereferencing it.
    QVERIFY(exercise);
    QCOMPARE(exercise->caption, caption);
    QCOMPARE(exercise->picture, picture);
    QCOMPARE(exercise->maximum(), maximum);
    QCOMPARE(exercise->statements.front().text, first);
    QCOMPARE(exercise->statements.back().text, last);
}

void ObservationExerciseTest::check_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("maximum");

    // The four points come from the wrong statements 2, 4, 5 and 6, rightly left unselected.
    QTest::newRow("scavo, nothing selected") << "velandoria1" << QList<int>{} << 4 << 9;
    QTest::newRow("scavo, exactly the correct ones") << "velandoria1" << QList<int>{0, 1, 3, 7, 8} << 9 << 9;
    // The five correct statements score and the four wrong ones do not: 9 - 4 = 5.
    QTest::newRow("scavo, all nine") << "velandoria1" << all(9) << 5 << 9;
    // Statement 6 is the wrong one added, so 9 - 1 = 8.
    QTest::newRow("scavo, one wrong statement added") << "velandoria1" << QList<int>{0, 1, 3, 6, 7, 8} << 8 << 9;
    QTest::newRow("grotta, exactly the correct ones") << "velandoria2" << QList<int>{1, 4, 6, 7, 9} << 10 << 10;
    QTest::newRow("grotta, nothing selected") << "velandoria2" << QList<int>{} << 5 << 10;
    // The exact reverse of the right answer: five correct statements missed and five wrong ones
    // selected leave 0.
    QTest::newRow("grotta, only the wrong ones") << "velandoria2" << QList<int>{0, 2, 3, 5, 8} << 0 << 10;
}

void ObservationExerciseTest::check()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, selected);
    QFETCH(int, points);
    QFETCH(int, maximum);

    ObservationExercise exercise(ObservationContent::subject);
    QVERIFY(exercise.choose(key));
    select(exercise, selected);
    const auto result = exercise.check();
    // check() can come back empty, so this has to hold before the result is dereferenced.
    QVERIFY(result);
    QCOMPARE(result->observation, key);
    QCOMPARE(result->points, points);
    QCOMPARE(result->maximum, maximum);
    // The exercise also keeps the numbers for display, and they have to agree with the result just
    // returned.
    QCOMPARE(exercise.shownPoints(), std::optional<int>(points));
    QCOMPARE(exercise.shownMaximum(), std::optional<int>(maximum));
}

void ObservationExerciseTest::numbersEmptyAfterAChoiceUntilTheNextCheck()
{
    ObservationExercise exercise(ObservationContent::subject);
    QCOMPARE(exercise.currentObservation(), QStringLiteral("velandoria1"));
    QCOMPARE(exercise.shownPoints(), std::optional<int>(0));
    QCOMPARE(exercise.shownMaximum(), std::optional<int>(0));
    // Two correct statements selected and four wrong ones left alone make 6.
    select(exercise, {0, 1});
    exercise.check();
    QCOMPARE(exercise.shownPoints(), std::optional<int>(6));

    // Choosing the exercise on screen reloads it as well.
    QVERIFY(exercise.choose(QStringLiteral("velandoria1")));
    QCOMPARE(exercise.shownPoints(), std::nullopt);
    QCOMPARE(exercise.shownMaximum(), std::nullopt);
    QVERIFY(!exercise.isSelected(0));

    QVERIFY(exercise.choose(QStringLiteral("velandoria2")));
    QCOMPARE(exercise.currentObservation(), QStringLiteral("velandoria2"));
    QCOMPARE(exercise.statementCount(), 10);
    QCOMPARE(exercise.shownPoints(), std::nullopt);
    // Nothing is selected in the newly loaded exercise, so the points are those of its five wrong
    // statements.
    exercise.check();
    QCOMPARE(exercise.shownPoints(), std::optional<int>(5));
    QCOMPARE(exercise.shownMaximum(), std::optional<int>(10));

    // An unknown key changes nothing.
    QVERIFY(!exercise.choose(QStringLiteral("velandoria3")));
    QCOMPARE(exercise.shownPoints(), std::optional<int>(5));
    QCOMPARE(exercise.currentObservation(), QStringLiteral("velandoria2"));
}

void ObservationExerciseTest::checkKeepsTheSelection()
{
    ObservationExercise exercise(ObservationContent::subject);
    // Four correct statements selected and four wrong ones left alone give 8; adding statement 8
    // gives 9, and dropping 0 goes back to 8. Nothing is selected again in between, so a check
    // that cleared the selection would give 5 instead of 9.
    select(exercise, {0, 1, 3, 7});
    QCOMPARE(exercise.check()->points, 8);
    QVERIFY(exercise.isSelected(7));
    QVERIFY(exercise.setSelected(8, true));
    QCOMPARE(exercise.check()->points, 9);
    QVERIFY(exercise.setSelected(0, false));
    QCOMPARE(exercise.check()->points, 8);
    // Nine statements have the indices 0 to 8, so 9 and -1 lie just outside the range on either
    // side.
    QVERIFY(!exercise.setSelected(9, true));
    QVERIFY(!exercise.setSelected(-1, true));
}

void ObservationExerciseTest::fieldValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("velandoria1") << "velandoria1" << QStringList{"labvelandoria", "velandoriasu", "datalabvelandoria"};
    QTest::newRow("velandoria2") << "velandoria2"
                                 << QStringList{"labvelandoria2", "velandoriasu2", "datalabvelandoria2"};
}

void ObservationExerciseTest::fieldValues()
{
    QFETCH(QString, key);
    QFETCH(QStringList, fields);
    ObservationExercise exercise(ObservationContent::subject);
    exercise.choose(key);
    // One correct statement selected gives 5 of 9 in the first exercise and 6 of 10 in the second.
    // Points and maximum differ, so a swap of the two fields would be noticed.
    select(exercise, {1});
    const auto result = exercise.check();
    const Schema::FieldValues values =
        ObservationExercise::fieldValues(*result, QDateTime(QDate(2026, 11, 30), QTime(23, 59, 1)));
    QCOMPARE(int(values.size()), 3);
    QCOMPARE(values[0].first, fields[0]);
    QCOMPARE(values[0].second.toInt(), result->points);
    QCOMPARE(values[1].first, fields[1]);
    QCOMPARE(values[1].second.toInt(), result->maximum);
    QCOMPARE(values[2].first, fields[2]);
    QCOMPARE(values[2].second.toDateTime(), QDateTime(QDate(2026, 11, 30), QTime(23, 59, 1)));
    // The names must also exist as fields in the schema of the results table they are meant for.
    for (const auto& [name, value] : values)
        QVERIFY2(Schema::results(Schema::ResultsTable::Osserva).field(name), qPrintable(name));
}

void ObservationExerciseTest::otherSubjectLoadsNothing()
{
    // With a subject that has no observation exercise the object can still be used: it has no
    // statements, and check() returns nothing rather than a score of 0.
    ObservationExercise exercise(QStringLiteral("storia"));
    QVERIFY(!exercise.exercise());
    QCOMPARE(exercise.statementCount(), 0);
    QVERIFY(!exercise.check());
}

// Runs on QCoreApplication, so these tests must not create widgets.
QTEST_GUILESS_MAIN(ObservationExerciseTest)
#include "ObservationExerciseTest.moc"
