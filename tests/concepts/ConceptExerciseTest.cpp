// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QSet>
#include <QTest>

#include "../store/StoreFixture.h"
#include "app/RandomSource.h"
#include "concepts/ConceptExercise.h"
#include "store/ResultsStore.h"

// Lets ConceptCounters be the type of a test data column: addColumn, newRow and QFETCH look types
// up in Qt's meta-type system. The macro has to stand at global scope, before the first addColumn
// that uses the type.
Q_DECLARE_METATYPE(ConceptCounters)

namespace {

// Every text has the same key, so that a sequence of choices means the same whichever text is drawn:
// right overconcepts "politica" (0) and "spazio" (1), wrong "cultura" (2); under "politica" the boxes are
// forma dello stato (right), sistema fiscale (wrong), giustizia-ingiustizia (right).
// Key: Periodo Esplicito (option 0), Durata Lunga (option 2, code 1), Luogo Implicito (option 1),
// Tempo Successione (option 1).
ConceptCatalogue catalogueWithKey(const QString& extraKeyLines)
{
    // In a question block the number before the bar is the option's code, and its place in the
    // block is its position. The two differ under Durata, where Lunga has position 2 but code 1,
    // and under Periodo and Luogo, where position 0 has code 1.
    QString source = "[domanda Periodo]\n1 |  Esplicito\n0 |  Implicito\n"
                     "[domanda Durata]\n0 |  Breve\n2 |  Media\n1 |  Lunga\n"
                     "[domanda Luogo]\n1 |  Esplicito\n0 |  Implicito\n"
                     "[domanda Tempo]\n0 |Contemporaneità\n1 |Successione\n"
                     "[sovraconcetto politica]\nforma dello stato\nsistema fiscale\ngiustizia-ingiustizia\n"
                     "[sovraconcetto spazio]\nrapporto tra ambiente e economia\nrapporto tra ambiente e avvenimento\n"
                     "[sovraconcetto cultura]\narte\nreligione\n";
    // A single arg(n) fills both places of %1, the block header and the text itself. extraKeyLines
    // goes after each block, so the added lines belong to that text's key, and an empty string
    // leaves the base key alone.
    for (int n = 1; n <= ConceptCatalogue::textCount; ++n)
        source += QStringLiteral("[testo %1]\ntesto: Testo numero %1.\nperiodo: Esplicito\ndurata: Lunga\n"
                                 "luogo: Implicito\ntempo: Successione\nsovraconcetti: politica; spazio\n"
                                 "concetti: forma dello stato; giustizia-ingiustizia; "
                                 "rapporto tra ambiente e avvenimento\n")
                      .arg(n) +
                  extraKeyLines;
    return ConceptCatalogue::read(source, "|.A.. aiuto\n");
}

// The static local is parsed on the first call and lives until the program ends, so the reference
// stays valid for each exercise built on it.
const ConceptCatalogue& fixedKeys()
{
    static const ConceptCatalogue catalogue = catalogueWithKey({});
    return catalogue;
}

// The same key, where every text also accepts Media and the concept «sistema fiscale».
const ConceptCatalogue& withSecondAnswers()
{
    // Built on top of the base key, so a right answer there is right here too. The additions turn
    // two wrong choices into right ones: Q1:1 (Media) and C1 under politica (sistema fiscale).
    static const ConceptCatalogue catalogue =
        catalogueWithKey(QStringLiteral("durata ammessa: Media\nconcetti ammessi: sistema fiscale\n"));
    return catalogue;
}

// Plays a sequence of clicks: O<i> an overconcept, C<i> a concept box, Q<q>:<option> an answer,
// N the next exercise, G<g> a group button.
void play(ConceptExercise& exercise, const QString& steps)
{
    // Skipping empty parts means that an empty string plays nothing, and that front() below has a
    // character to return.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        const QChar kind = step.front();
        const QString rest = step.mid(1);
        // Numbers are positions, not codes: Q1:2 splits at the colon into question 1, Durata, and
        // its third option, Lunga. An unknown letter fails the test, but QFAIL returns from play
        // alone, so the calling test goes on to its next statement.
        if (kind == 'O')
            exercise.chooseOverconcept(rest.toInt());
        else if (kind == 'C')
            exercise.chooseConcept(rest.toInt());
        else if (kind == 'Q')
            exercise.answer(ConceptQuestion(rest.section(':', 0, 0).toInt()), rest.section(':', 1).toInt());
        else if (kind == 'N')
            exercise.nextExercise();
        else if (kind == 'G')
            exercise.chooseGroup(rest.toInt());
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Label5, 6, 7, 8 (this exercise), then Label15, 17, 16, 18 (totals), then Label23, 24 (questions).
ConceptCounters counters(std::initializer_list<int> v)
{
    // Copied into a vector because an initializer_list can't be indexed. Calls must pass ten
    // values, since the indexing below checks no bounds.
    const std::vector<int> x(v);
    ConceptCounters c;
    c.label5 = x[0];
    c.label6 = x[1];
    c.label7 = x[2];
    c.label8 = x[3];
    c.label15 = x[4];
    // 17 comes before 16 so that the four totals follow the order of the first four values: right
    // and wrong overconcepts, then right and wrong concepts. For O2 both the second and the sixth
    // value are 1.
    c.label17 = x[5];
    c.label16 = x[6];
    c.label18 = x[7];
    c.label23 = x[8];
    c.label24 = x[9];
    return c;
}

QString describe(const ConceptCounters& c)
{
    // Each arg replaces the lowest marker still left, so the calls must keep the order of the
    // markers. Qt reads %10 as marker ten, not as %1 followed by a zero.
    return QStringLiteral("5=%1 6=%2 7=%3 8=%4 | 15=%5 17=%6 16=%7 18=%8 | 23=%9 24=%10")
        .arg(c.label5)
        .arg(c.label6)
        .arg(c.label7)
        .arg(c.label8)
        .arg(c.label15)
        .arg(c.label17)
        .arg(c.label16)
        .arg(c.label18)
        .arg(c.label23)
        .arg(c.label24);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Tests with fixed expected counts use the catalogues above, where the drawn text
// doesn't matter; the tests of drawing, and the one that follows the real keys, build the exercise
// without passing a catalogue.
class ConceptExerciseTest final : public QObject {
    Q_OBJECT

private slots:
    void startsWithEverythingAtZeroInGroupAll();
    void countersAfterChoices_data();
    void countersAfterChoices();
    void wrongDurationMarksOnlyTheClickedOption_data();
    void wrongDurationMarksOnlyTheClickedOption();
    void overconceptAndConceptColours();
    void redrawnBoxesForgetTheirColours();
    void drawNeverRepeats_data();
    void drawNeverRepeats();
    void drawNeverRepeatsAcrossGroups();
    void savesOnlyWhenSomethingWasFound_data();
    void savesOnlyWhenSomethingWasFound();
    void savedValuesFitTheTable();
    void realTextsAreJudgedByTheirKeys();
    void secondAnswersAreRight_data();
    void secondAnswersAreRight();
};

void ConceptExerciseTest::startsWithEverythingAtZeroInGroupAll()
{
    RandomSource random;
    const ConceptExercise exercise(random, fixedKeys());
    QCOMPARE(ConceptCatalogue::groups().at(exercise.currentGroup()).caption, QStringLiteral("Tutto"));
    QVERIFY(exercise.currentText() >= 1 && exercise.currentText() <= 39);
    // The constructor has already drawn a text, and previousText names the last one drawn, so the
    // two agree from the start.
    QCOMPARE(exercise.previousText(), exercise.currentText());
    QVERIFY(exercise.counters() == ConceptCounters());
    // Tests whether the optional holds a value, not what the value is: overconcept 0 would count
    // as shown.
    QVERIFY(!exercise.shownOverconcept());
    for (int q = 0; q < conceptQuestionCount; ++q)
        QVERIFY(!exercise.isAnswered(ConceptQuestion(q)));
}

void ConceptExerciseTest::countersAfterChoices_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<ConceptCounters>("expected");

    QTest::newRow("nothing chosen") << "" << counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("right overconcept") << "O0" << counters({1, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    QTest::newRow("wrong overconcept") << "O2" << counters({0, 1, 0, 0, 0, 1, 0, 0, 0, 0});
    // A choice counts once per exercise, however often it is clicked, and a found overconcept
    // doesn't turn into an error.
    QTest::newRow("found overconcept clicked again") << "O0 O0 O0" << counters({1, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    QTest::newRow("wrong overconcept clicked again") << "O2 O2" << counters({0, 1, 0, 0, 0, 1, 0, 0, 0, 0});
    // Boxes 0 and 2 are in the key and box 1, sistema fiscale, is not: two right and one wrong, in
    // the exercise and in the totals.
    QTest::newRow("concepts right and wrong") << "O0 C0 C1 C2" << counters({1, 0, 2, 1, 1, 0, 2, 1, 0, 0});
    QTest::newRow("same concept twice") << "O0 C1 C1 C0 C0" << counters({1, 0, 1, 1, 1, 0, 1, 1, 0, 0});
    // O0 and O1 are both found, which gives 2. Going back to politica redraws its boxes without
    // counting it again, and forma dello stato was already found, so the concepts stay at 1.
    QTest::newRow("concept again after the boxes are redrawn")
        << "O0 C0 O1 O0 C0" << counters({2, 0, 1, 0, 2, 0, 1, 0, 0, 0});
    // The wrong overconcept takes the boxes away, so C0 has nothing to hit, although the same box
    // would have been right a step earlier.
    QTest::newRow("boxes hidden by a wrong overconcept") << "O0 O2 C0" << counters({1, 1, 0, 0, 1, 1, 0, 0, 0, 0});
    // spazio lists two concepts, so boxes 0 and 1 exist. Clicks on 2 and 11 change no counter, not
    // even the one for errors.
    QTest::newRow("box past the list of the overconcept") << "O1 C2 C11" << counters({1, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    QTest::newRow("no box before an overconcept") << "C0" << counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The right positions are 0, 2, 1, 1, while the codes behind them are 1, 1, 0, 1. Answers
    // don't touch the overconcept and concept counters.
    QTest::newRow("four right answers") << "Q0:0 Q1:2 Q2:1 Q3:1" << counters({0, 0, 0, 0, 0, 0, 0, 0, 4, 0});
    QTest::newRow("four wrong answers") << "Q0:1 Q1:1 Q2:0 Q3:0" << counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 4});
    QTest::newRow("Breve is wrong for Lunga") << "Q1:0" << counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // The first answer, Media, closes the question as wrong. Lunga would be right but comes too
    // late, and Breve adds no second error.
    QTest::newRow("a question takes one answer") << "Q1:1 Q1:2 Q1:0" << counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // The next exercise clears the first four counters and leaves the running totals as they were.
    QTest::newRow("next exercise keeps the totals") << "O0 C0 C1 O2 N" << counters({0, 0, 0, 0, 1, 1, 1, 1, 0, 0});
    // The first exercise finds two overconcepts and one concept. The second adds politica,
    // giustizia-ingiustizia and the wrong cultura, so the totals end at 3, 1, 2, 0 while the
    // exercise itself shows 1, 1, 1, 0.
    QTest::newRow("totals run over exercises") << "O0 O1 C1 N O0 C2 O2" << counters({1, 1, 1, 0, 3, 1, 2, 0, 0, 0});
    // Group 0 is already the current one, so this also covers a button that changes no range: it
    // still begins a new exercise.
    QTest::newRow("a group button is a next exercise") << "O0 O2 G0" << counters({0, 0, 0, 0, 1, 1, 0, 0, 0, 0});
    // Q0:1 is wrong and Q0:0 right after it is ignored. Once N has reopened the question, Q0:0
    // counts as right, beside the earlier error: the question counters run over exercises.
    QTest::newRow("questions open again in the next exercise")
        << "Q0:1 Q0:0 N Q0:0" << counters({0, 0, 0, 0, 0, 0, 0, 0, 1, 1});
}

void ConceptExerciseTest::countersAfterChoices()
{
    QFETCH(QString, steps);
    QFETCH(ConceptCounters, expected);
    RandomSource random;
    ConceptExercise exercise(random, fixedKeys());
    play(exercise, steps);
    // Both sets of counters go into the message by hand, so that a failing row shows which label
    // is off.
    QVERIFY2(exercise.counters() == expected,
             qPrintable(describe(exercise.counters()) + " expected " + describe(expected)));
}

void ConceptExerciseTest::wrongDurationMarksOnlyTheClickedOption_data()
{
    // The codes of Durata are 0 Breve, 2 Media, 1 Lunga: the key here is Lunga, code 1, the third option.
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("right");
    QTest::newRow("Breve") << 0 << false;
    // Media is at position 1 and Lunga has code 1. Code that compared the position with the key
    // without going through the option's code would pass Media as right.
    QTest::newRow("Media, whose place on screen equals the code of Lunga") << 1 << false;
    QTest::newRow("Lunga") << 2 << true;
}

void ConceptExerciseTest::wrongDurationMarksOnlyTheClickedOption()
{
    QFETCH(int, option);
    QFETCH(bool, right);
    RandomSource random;
    ConceptExercise exercise(random, fixedKeys());
    exercise.answer(ConceptQuestion::Durata, option);

    QCOMPARE(exercise.counters().label23, right ? 1 : 0);
    QCOMPARE(exercise.counters().label24, right ? 0 : 1);
    QVERIFY(exercise.isAnswered(ConceptQuestion::Durata));
    // Checks the other two options as well: a wrong answer must not tick or mark the right one,
    // which would give the solution away.
    for (int o = 0; o < 3; ++o) {
        QCOMPARE(exercise.isTicked(ConceptQuestion::Durata, o), o == option);
        QCOMPARE(exercise.isMarkedWrong(ConceptQuestion::Durata, o), o == option && !right);
    }
    // Answering closes one question, not the whole group of four.
    QVERIFY(!exercise.isAnswered(ConceptQuestion::Periodo));

    exercise.nextExercise();
    QVERIFY(!exercise.isAnswered(ConceptQuestion::Durata));
    QVERIFY(!exercise.isTicked(ConceptQuestion::Durata, option));
}

void ConceptExerciseTest::overconceptAndConceptColours()
{
    RandomSource random;
    ConceptExercise exercise(random, fixedKeys());
    play(exercise, "O0 C0 C1");
    QCOMPARE(exercise.overconceptState(0), ChoiceState::Right);
    // spazio is right in the key but hasn't been clicked. The state tells what the player has
    // chosen, not what the key holds.
    QCOMPARE(exercise.overconceptState(1), ChoiceState::Rest);
    QCOMPARE(exercise.shownOverconcept(), std::optional<int>(0));
    QCOMPARE(exercise.visibleBoxCount(), 3);
    QCOMPARE(exercise.boxCaption(2), QStringLiteral("giustizia-ingiustizia"));
    QCOMPARE(exercise.boxState(0), ChoiceState::Right);
    QCOMPARE(exercise.boxState(1), ChoiceState::Wrong);
    QCOMPARE(exercise.boxState(2), ChoiceState::Rest);

    // A wrong overconcept hides the boxes but keeps the colour of the one found before it.
    play(exercise, "O2");
    QCOMPARE(exercise.overconceptState(2), ChoiceState::Wrong);
    QCOMPARE(exercise.overconceptState(0), ChoiceState::Right);
    QVERIFY(!exercise.shownOverconcept());
    QCOMPARE(exercise.visibleBoxCount(), 0);

    exercise.nextExercise();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(exercise.overconceptState(i), ChoiceState::Rest);
    QVERIFY(!exercise.shownOverconcept());
}

// Box colours last as long as the boxes are drawn, while the memory of what was chosen lasts for
// the exercise. Here C1 is counted wrong, then O1 and O0 redraw the boxes.
void ConceptExerciseTest::redrawnBoxesForgetTheirColours()
{
    RandomSource random;
    ConceptExercise exercise(random, fixedKeys());
    play(exercise, "O0 C1 O1 O0");
    QCOMPARE(exercise.shownOverconcept(), std::optional<int>(0));
    QCOMPARE(exercise.boxState(1), ChoiceState::Rest);
    // A copy of the counters, taken before the second C1. That click must change neither the
    // colour nor the count, because sistema fiscale was already judged in this exercise.
    const ConceptCounters before = exercise.counters();
    play(exercise, "C1");
    QCOMPARE(exercise.boxState(1), ChoiceState::Rest);
    QVERIFY(exercise.counters() == before);
}

void ConceptExerciseTest::drawNeverRepeats_data()
{
    QTest::addColumn<int>("group");
    // One row per group, named by its caption and carrying its index, so a group added to the
    // catalogue is tested without a change here.
    for (int g = 0; g < int(ConceptCatalogue::groups().size()); ++g)
        QTest::newRow(qPrintable(ConceptCatalogue::groups().at(g).caption)) << g;
}

void ConceptExerciseTest::drawNeverRepeats()
{
    QFETCH(int, group);
    const TextGroup& range = ConceptCatalogue::groups().at(group);
    RandomSource random;
    ConceptExercise exercise(random);
    exercise.chooseGroup(group);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Has to be read before the next draw, which replaces the current text.
        const int before = exercise.currentText();
        exercise.nextExercise();
        const int drawn = exercise.currentText();
        QVERIFY(drawn != before);
        QVERIFY(drawn >= range.first && drawn <= range.last);
        QCOMPARE(exercise.previousText(), drawn);
        seen.insert(drawn);
    }
    // Both ends of the range count: texts 30 to 39 make 10. With 2000 draws over at most 39 texts,
    // an even draw gives each about 51 turns or more, so a missing one points to the range rather
    // than to chance.
    QCOMPARE(seen.size(), range.last - range.first + 1);
}

void ConceptExerciseTest::drawNeverRepeatsAcrossGroups()
{
    // "Tutto" shares its texts with every group; "3°" is the smallest.
    RandomSource random;
    ConceptExercise exercise(random);
    // Goes into and out of the small group again and again. The list begins and ends with 3, so
    // from one round to the next the same group is also chosen twice in a row.
    const int groups[] = {3, 2, 3, 0, 3, 1, 2, 3};
    for (int round = 0; round < 300; ++round)
        for (int g : groups) {
            const int before = exercise.currentText();
            exercise.chooseGroup(g);
            // The text to avoid comes from the group just left: if Tutto showed 35, changing to
            // "3°" must not draw 35 again.
            QVERIFY(exercise.currentText() != before);
            QCOMPARE(exercise.currentGroup(), g);
        }
}

void ConceptExerciseTest::savesOnlyWhenSomethingWasFound_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("saves");
    QTest::newRow("nothing done") << "" << false;
    // Four right answers alone are not enough: what counts is an overconcept or a concept found.
    QTest::newRow("only the four questions") << "Q0:0 Q1:2 Q2:1 Q3:1" << false;
    QTest::newRow("only wrong choices") << "O2 N O2 Q1:0" << false;
    // The counters of the exercise are back at zero after N, so the decision must rest on the
    // totals.
    QTest::newRow("an overconcept found in an earlier exercise") << "O1 N" << true;
    QTest::newRow("a concept found") << "O0 C0" << true;
}

void ConceptExerciseTest::savesOnlyWhenSomethingWasFound()
{
    QFETCH(QString, steps);
    QFETCH(bool, saves);
    RandomSource random;
    ConceptExercise exercise(random, fixedKeys());
    play(exercise, steps);
    QCOMPARE(exercise.archivia(QDateTime::currentDateTime()).has_value(), saves);
}

void ConceptExerciseTest::savedValuesFitTheTable()
{
    RandomSource random;
    ConceptExercise exercise(random, fixedKeys());
    // Before N: one answer right and one wrong, politica found, one concept right and one wrong,
    // cultura wrong. After it, spazio, one concept and one answer are right. Each right total is
    // thus 2 and each wrong one 1, and a save taken from the last exercise alone would give other
    // numbers.
    play(exercise, "Q0:0 Q1:1 O0 C0 C1 O2 N O1 C1 Q3:1");
    // A fixed moment with single-digit minutes and seconds, so that the stored text also shows the
    // zero padding.
    const QDateTime moment(QDate(2026, 3, 14), QTime(10, 5, 9));
    const std::optional<ResultsStore::FieldValues> values = exercise.archivia(moment);
    QVERIFY(values);
    const ResultsStore::FieldValues expected = {
        {"spaziotempogiusti", 2}, {"spaziotemposbagliati", 1}, {"sovragiusti", 2}, {"sovrasbagliati", 1},
        {"concettigiusti", 2},    {"concettisbagliati", 1},    {"data", moment},
    };
    QCOMPARE(*values, expected);

    StoreFixture files;
    QVERIFY(files.build());
    ResultsStore store(QStringLiteral("concepts-test"));
    QVERIFY(store.open(files.path).ok);
    const auto row = store.findOrCreate(Schema::ResultsTable::Concetti, QStringLiteral("ROSSI ANNA"));
    QVERIFY(row);
    QVERIFY2(store.save(*row, *values), qPrintable(store.lastError()));
    // Reads the row back from the store, so the checks below see what was written and not the
    // values still in memory.
    const std::optional<StoredRow> stored = store.lookup(Schema::ResultsTable::Concetti, QStringLiteral("ROSSI ANNA"));
    QVERIFY(stored);
    QCOMPARE(stored->value("sovragiusti").toDouble(), 2.0);
    QCOMPARE(stored->value("concettisbagliati").toDouble(), 1.0);
    QCOMPARE(stored->value("data").toString(), QStringLiteral("2026-03-14 10:05:09"));
}

void ConceptExerciseTest::realTextsAreJudgedByTheirKeys()
{
    // Over the real catalogue: choosing exactly the key of whatever text is drawn finds everything.
    RandomSource random;
    ConceptExercise exercise(random);
    const ConceptCatalogue& catalogue = exercise.catalogue();
    for (int round = 0; round < 60; ++round) {
        exercise.nextExercise();
        const ConceptText& text = exercise.text();
        // The key holds a code but answer takes a position, so optionWithCode translates. Its
        // result is used without a check, which requires each key to name a code that the question
        // has.
        for (int q = 0; q < conceptQuestionCount; ++q)
            exercise.answer(ConceptQuestion(q), *catalogue.question(ConceptQuestion(q)).optionWithCode(text.key[q]));
        for (int o = 0; o < int(catalogue.overconcepts().size()); ++o) {
            if (!text.overconcepts.contains(catalogue.overconcepts()[o].name))
                continue;
            // Must come before the box loop: choosing the overconcept is what fills the boxes and
            // sets how many are visible.
            exercise.chooseOverconcept(o);
            for (int box = 0; box < exercise.visibleBoxCount(); ++box)
                if (text.concepts.contains(exercise.boxCaption(box)))
                    exercise.chooseConcept(box);
        }
        const ConceptCounters c = exercise.counters();
        QCOMPARE(c.label5, int(text.overconcepts.size()));
        QCOMPARE(c.label7, int(text.concepts.size()));
        // Counters don't go below zero, so a sum of 0 means that each is 0. label24 runs over the
        // rounds, so one wrong answer would also fail the later ones.
        QCOMPARE(c.label6 + c.label8 + c.label24, 0);
    }
    // label23 isn't cleared between exercises: 60 rounds of four answers make 240. The text drawn
    // by the constructor is skipped unanswered.
    QCOMPARE(exercise.counters().label23, 60 * conceptQuestionCount);
}

void ConceptExerciseTest::secondAnswersAreRight_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<ConceptCounters>("expected");
    QTest::newRow("the key's duration") << "Q1:2" << counters({0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    QTest::newRow("the second duration") << "Q1:1" << counters({0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    QTest::newRow("a duration neither allows") << "Q1:0" << counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    QTest::newRow("the second concept") << "O0 C1" << counters({1, 0, 1, 0, 1, 0, 1, 0, 0, 0});
    // sistema fiscale counts like the key's own concepts, so three boxes give three right where
    // the plain key gives two right and one wrong.
    QTest::newRow("key concepts and the second one") << "O0 C0 C1 C2" << counters({1, 0, 3, 0, 1, 0, 3, 0, 0, 0});
    // Under spazio, box 0 is rapporto tra ambiente e economia, which is in neither list: an added
    // answer doesn't loosen the rest of the key.
    QTest::newRow("a concept neither allows") << "O1 C0" << counters({1, 0, 0, 1, 1, 0, 0, 1, 0, 0});
}

void ConceptExerciseTest::secondAnswersAreRight()
{
    QFETCH(QString, steps);
    QFETCH(ConceptCounters, expected);
    // Checked first, so that a mistake in the added key lines shows here and not as a puzzling
    // count below.
    QVERIFY(withSecondAnswers().problems().isEmpty());
    RandomSource random;
    ConceptExercise exercise(random, withSecondAnswers());
    play(exercise, steps);
    QVERIFY2(exercise.counters() == expected,
             qPrintable(describe(exercise.counters()) + " expected " + describe(expected)));
    // Option 1 is Media. It must stay unmarked when it is the answer given, and equally in the
    // rows that don't click it.
    QCOMPARE(exercise.isMarkedWrong(ConceptQuestion::Durata, 1), false);
}

// Runs on a QCoreApplication, without a display, since the exercise is tested apart from its
// widgets. The .moc file is included because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(ConceptExerciseTest)
#include "ConceptExerciseTest.moc"
