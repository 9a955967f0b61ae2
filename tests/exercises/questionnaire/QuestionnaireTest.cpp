// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include <QSqlField>
#include <QSqlRecord>

#include "QuestionnaireFixture.h"
#include "app/SharedState.h"
#include "exercises/questionnaire/Questionnaire.h"
#include "session/ResultsSession.h"
#include "store/Schema.h"
#include "timeline/TimelineTables.h"

using Box = Questionnaire::Box;
using Result = Questionnaire::CheckResult;

// Qt Test runs the private slots in the order of their declaration, within one process. Each test
// makes its own fixture, generator and questionnaire, so the answers and stored results of one
// test never reach the next, and a new test should keep to that.
class QuestionnaireTest final : public QObject {
    Q_OBJECT

private slots:
    // Must stay the first test: it is the first use of the program-wide generator in this process.
    void firstShuffleIsTheSameAtEveryStart();
    void shuffleIsUniform();
    // Qt Test pairs a function with the one of the same name plus _data: the latter fills the
    // table, then the former runs once for each row. Rename both together, or the test runs
    // without its rows.
    void everyChapterFindsItsRow_data();
    void everyChapterFindsItsRow();
    void answering_data();
    void answering();
    void checking_data();
    void checking();
    void correctingAndCheckingAgain();
    void sameTopicAgainStartsOver();
    void keepsItsTopicWhenCurrentTopicChanges();
    void slidesComeWithTheirStatements();
    void unusableBankRowsAreRefused_data();
    void unusableBankRowsAreRefused();

private:
    // Reads the statements by slot, so the list shows the order the last shuffle gave them.
    // Comparing two such lists tells whether two builds were shuffled alike.
    static QStringList order(const Questionnaire& q)
    {
        QStringList texts;
        for (int i = 0; i < Questionnaire::slotCount; ++i)
            texts << q.slot(i).text;
        return texts;
    }
    // Drops the order and keeps the content. If a shuffle repeated one statement and lost another,
    // the set would lack the lost one, so a comparison of sets catches it.
    static QSet<QString> statements(const Questionnaire& q)
    {
        const QStringList texts = order(q);
        return QSet<QString>(texts.begin(), texts.end());
    }
    // 'r' ticks the right box, 'w' the wrong one, '-' leaves the row blank.
    static void answer(Questionnaire& q, const QString& answers)
    {
        // The characters go by slot on the screen, not by position in the bank, and the string
        // needs one for each slot. A click on a ticked box unticks it, so 'r' and 'w' give the
        // answer they stand for only on a row where that box is not ticked yet.
        for (int i = 0; i < Questionnaire::slotCount; ++i) {
            // The shuffle moves the keys along with the statements, so which box is right has to
            // be asked of the slot each time.
            const bool isTrue = q.slot(i).key == 1;
            if (answers[i] == 'r')
                q.click(i, isTrue ? Box::Vero : Box::Falso);
            else if (answers[i] == 'w')
                q.click(i, isTrue ? Box::Falso : Box::Vero);
        }
    }
    // Uses the same positions as the string given to answer(), so the two can be compared
    // character by character: answers "rwr" at the start of a checked questionnaire give ".w."
    // here.
    static QString redRows(const Questionnaire& q)
    {
        QString rows;
        for (int i = 0; i < Questionnaire::slotCount; ++i)
            rows += q.slot(i).wrong ? 'w' : '.';
        return rows;
    }
    // Two different moments, so that a stored timestamp tells which of two saves wrote it.
    static const QDateTime firstCheck;
    static const QDateTime secondCheck;

public:
    // Public because save(), a free function outside the class, identifies the session with it;
    // the tests then look up the stored row by the same name.
    static inline const QString pupil = QStringLiteral("ROSSI ANNA");
};

const QDateTime QuestionnaireTest::firstCheck(QDate(2026, 3, 2), QTime(9, 15, 0));
const QDateTime QuestionnaireTest::secondCheck(QDate(2026, 3, 2), QTime(9, 21, 30));

namespace {

// The result of a check as the results session stores it for the pupil at work; false when there is none.
bool save(ResultsStore& store, const Questionnaire& q, const QDateTime& now)
{
    // The fields come out empty when there is no scored check to store. The test for that stands
    // before session.save() in the && below, so in that case nothing is written and the function
    // returns false.
    const ResultsStore::FieldValues fields = q.resultFields(now);
    ResultsSession session(store);
    session.identify(QuestionnaireTest::pupil, std::nullopt);
    return !fields.empty() && session.save(Schema::ResultsTable::Questionari, fields);
}

} // namespace

void QuestionnaireTest::firstShuffleIsTheSameAtEveryStart()
{
    QuestionnaireFixture f;
    // QVERIFY returns from the test function when it fails, so nothing below runs on a fixture
    // that is not ready.
    QVERIFY(f.ready());
    // A fresh generator is what every start of the program has before the first reseed.
    RandomSource start1, start2;
    // One generator for each questionnaire: with a shared one the second build would go on from
    // where the first left the sequence, and the orders would differ.
    Questionnaire fresh1(start1), fresh2(start2);
    QVERIFY(fresh1.build("australopiteco", f.lookup()));
    QVERIFY(fresh2.build("australopiteco", f.lookup()));
    QCOMPARE(order(fresh2), order(fresh1));

    QStringList bankOrder;
    // The first topic of the bank has to be the one built above, since its statements are compared
    // with the shuffled ones below.
    for (const QString& s : f.bank.topics.front().statements)
        bankOrder << s;
    // Equal orders alone would also pass if nothing were shuffled, so the order must differ from
    // the bank's while the set of statements stays the same.
    QVERIFY(order(fresh1) != bankOrder);
    QCOMPARE(statements(fresh1), QSet<QString>(bankOrder.begin(), bankOrder.end()));
}

void QuestionnaireTest::shuffleIsUniform()
{
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    // The row is read from the store once; the lookup below hands out this copy whatever title it
    // is asked for, which spares the 20000 builds a query each.
    const std::optional<StoredRow> row = f.store.questionBankRow("Durante il Neolitico");
    QVERIFY(row);
    const auto sameRow = [&row](const QString&) { return row; };
    // Leads from a statement's text back to its position in the bank. This needs ten different
    // texts: a repeated one would overwrite the earlier index, and a text not in the hash would be
    // counted as statement 0.
    QHash<QString, int> index;
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        index.insert(row->value(Questionnaire::firstStatementField + i).toString(), i);

    constexpr int shuffles = 20000;
    // landed[statement][slot] counts how often a statement of the bank ended up in a slot. The
    // braces matter, as they set all the counts to zero.
    std::array<std::array<int, Questionnaire::slotCount>, Questionnaire::slotCount> landed{};
    // The generator stays outside the loop so that each build continues its sequence. A fresh one
    // inside would repeat the same first shuffle 20000 times.
    RandomSource random;
    Questionnaire q(random);
    for (int n = 0; n < shuffles; ++n) {
        QVERIFY(q.build("neolitico", sameRow));
        for (int slot = 0; slot < Questionnaire::slotCount; ++slot)
            ++landed[index.value(q.slot(slot).text)][slot];
    }
    // Each count is binomial with mean 2000 and standard deviation 42: 300 is seven deviations.
    for (int statement = 0; statement < Questionnaire::slotCount; ++statement)
        for (int slot = 0; slot < Questionnaire::slotCount; ++slot)
            QVERIFY2(std::abs(landed[statement][slot] - shuffles / Questionnaire::slotCount) < 300,
                     qPrintable(QStringLiteral("statement %1 in slot %2: %3 times")
                                    .arg(statement + 1)
                                    .arg(slot + 1)
                                    .arg(landed[statement][slot])));
}

void QuestionnaireTest::everyChapterFindsItsRow_data()
{
    // The columns must agree in name and type with the QFETCH lines of the test, and each row
    // gives its values in this order. Qt Test turns a plain string literal into the QString a
    // column asks for.
    QTest::addColumn<int>("era");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("dateField");
    QTest::newRow("1") << 1 << "australopiteco"
                       << "L'Australopiteco"
                       << "data1";
    QTest::newRow("2") << 2 << "homo habilis"
                       << "L'Homo habilis"
                       << "data2";
    // Some titles begin with a capital article and others with a small one. The test compares them
    // exactly, so they must stay as the questionnaire gives them.
    QTest::newRow("3") << 3 << "homo erectus"
                       << "l'Homo erectus"
                       << "data3";
    QTest::newRow("4") << 4 << "homo sapiens"
                       << "l'Homo sapiens (ed Evoluzione)"
                       << "data4";
    QTest::newRow("5") << 5 << "neanderthal"
                       << "l'Uomo di Neanderthal"
                       << "data5";
    QTest::newRow("6") << 6 << "homo sapiens sapiens"
                       << "l'Homo sapiens sapiens (Paleolitico Sup.)"
                       << "data6";
    QTest::newRow("7") << 7 << "mesolitico"
                       << "Durante il Mesolitico"
                       << "data7";
    QTest::newRow("8") << 8 << "neolitico"
                       << "Durante il Neolitico"
                       << "data8";
}

void QuestionnaireTest::everyChapterFindsItsRow()
{
    QFETCH(int, era);
    QFETCH(QString, topic);
    QFETCH(QString, title);
    QFETCH(QString, dateField);
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    // The end of the chapter sets currentTopic from the chapter table; the questionnaire builds from it.
    const QString handedOver = TimelineTables::chapter(era)->topic;
    QCOMPARE(handedOver, topic);
    RandomSource random;
    Questionnaire q(random);
    // When build() refuses the topic, problem() says why, and QVERIFY2 puts that text in the test
    // log.
    QVERIFY2(q.build(handedOver, f.lookup(), &f.bank), qPrintable(q.problem()));
    QCOMPARE(q.title(), title);
    QCOMPARE(q.chapterEra(), era);
    // The score is stored in a field with the same name as the topic, which is why f.stored(pupil,
    // topic) below finds it.
    QCOMPARE(q.topic()->scoreField, topic);
    QCOMPARE(q.topic()->dateField, dateField);
    // The caption may differ from the topic in capitals only.
    QCOMPARE(q.topic()->caption.toLower(), topic);

    answer(q, "rrrrrrrrrr");
    QCOMPARE(q.check(), Result::Scored);
    QVERIFY(save(f.store, q, firstCheck));
    // Ten right answers must arrive as 10 in this chapter's score field, and the time of the check
    // in its date field. A topic joined to the wrong pair of fields fails here.
    QCOMPARE(f.stored(pupil, topic).toInt(), 10);
    QCOMPARE(f.stored(pupil, dateField).toString(), ResultsStore::timestamp(firstCheck));
}

void QuestionnaireTest::answering_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("vero");
    QTest::addColumn<bool>("falso");
    // Compared only while a box is ticked. In the rows that end with both boxes empty, the value
    // given here is not looked at.
    QTest::addColumn<int>("answer");
    QTest::newRow("V") << "V" << true << false << 1;
    QTest::newRow("F") << "F" << false << true << 0;
    // A click on the other box moves the tick, so the two boxes are never ticked together in these
    // rows.
    QTest::newRow("V then F") << "VF" << false << true << 0;
    QTest::newRow("F then V") << "FV" << true << false << 1;
    QTest::newRow("V unticked") << "VV" << false << false << 1;
    QTest::newRow("F unticked") << "FF" << false << false << 0;
    // V ticks Vero, the first F moves the tick to Falso and the second F removes it. Vero does not
    // come back, so the row ends blank.
    QTest::newRow("V, F, F unticked") << "VFF" << false << false << 0;
    QTest::newRow("F unticked, then V") << "FFV" << true << false << 1;
}

void QuestionnaireTest::answering()
{
    QFETCH(QString, clicks);
    QFETCH(bool, vero);
    QFETCH(bool, falso);
    QFETCH(int, answer);
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    RandomSource random;
    Questionnaire q(random);
    QVERIFY(q.build("mesolitico", f.lookup()));
    // The clicks go to slot 3, a row with neighbours on both sides, so that the loop over slots 2
    // and 4 below can show whether a click spilled over to the row before or after.
    for (QChar c : clicks)
        q.click(3, c == 'V' ? Box::Vero : Box::Falso);
    QCOMPARE(q.slot(3).vero, vero);
    QCOMPARE(q.slot(3).falso, falso);
    QCOMPARE(q.slot(3).answered(), vero || falso);
    if (vero || falso)
        QCOMPARE(q.slot(3).answer, answer);
    for (int other : {2, 4})
        QVERIFY(!q.slot(other).answered());
}

void QuestionnaireTest::checking_data()
{
    QTest::addColumn<QString>("answers");
    // The enum travels as an int, so it needs no registration as a meta type; the test casts the
    // result of check() in the same way.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("score"); // -1: the score box stays empty
    QTest::newRow("all right") << "rrrrrrrrrr" << int(Result::Scored) << 10;
    QTest::newRow("all wrong") << "wwwwwwwwww" << int(Result::Scored) << 0;
    // Wrong at positions 1, 4 and 8, counted from 0: ten rows less three give 7, and the red rows
    // must read ".w..w...w.".
    QTest::newRow("three wrong") << "rwrrwrrrwr" << int(Result::Scored) << 7;
    QTest::newRow("one blank") << "rrrrr-rrrr" << int(Result::Incomplete) << -1;
    // The blank comes after nine wrong rows, so a check that marked rows on its way down would
    // leave some red. An incomplete check must mark none.
    QTest::newRow("last blank, others wrong") << "wwwwwwwww-" << int(Result::Incomplete) << -1;
    QTest::newRow("nothing answered") << "----------" << int(Result::Incomplete) << -1;
}

void QuestionnaireTest::checking()
{
    QFETCH(QString, answers);
    QFETCH(int, result);
    QFETCH(int, score);
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    RandomSource random;
    Questionnaire q(random);
    QVERIFY(q.build("homo erectus", f.lookup(), &f.bank));
    answer(q, answers);
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QVERIFY2(!q.offersReview(i), "nothing to review before the first check");

    QCOMPARE(int(q.check()), result);
    QCOMPARE(q.unanswered(), int(answers.count('-')));
    const bool scored = result == int(Result::Scored);
    // An incomplete check leaves the score without a value, which is not the same as 0: "all
    // wrong" stores 0 and shows it, while here -1 stands for no score.
    QCOMPARE(q.score().value_or(-1), score);
    QCOMPARE(q.scoreText(), scored ? QString::number(score) : QString());
    // Turning each 'r' into '.' makes the expected red rows out of the answers. Without a score no
    // row may be red, not even one answered wrong.
    QCOMPARE(redRows(q), scored ? QString(answers).replace('r', '.') : QStringLiteral(".........."));
    // The bank was passed to build(), so each wrong row can lead back to its slide. A row that is
    // not red offers nothing.
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QCOMPARE(q.offersReview(i), q.slot(i).wrong);

    // An incomplete questionnaire gives no fields to store, so save() must be false exactly when
    // there is no score.
    QCOMPARE(save(f.store, q, firstCheck), scored);
    if (scored) {
        QCOMPARE(f.stored(pupil, "homo erectus").toInt(), score);
        QCOMPARE(f.stored(pupil, "data3").toString(), ResultsStore::timestamp(firstCheck));
        // The first save made the row: only this topic's two fields are filled.
        for (const char* other : {"australopiteco", "data1", "neolitico", "data8"})
            QVERIFY(f.stored(pupil, other).isNull());
    } else {
        // Nothing was written at all: the pupil has no row, not merely a row with empty fields.
        QVERIFY(!f.store.lookup(ResultsStore::ResultsTable::Questionari, pupil));
    }
    QVERIFY(f.failures.isEmpty());
}

void QuestionnaireTest::correctingAndCheckingAgain()
{
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    RandomSource random;
    Questionnaire q(random);
    QVERIFY(q.build("homo sapiens sapiens", f.lookup(), &f.bank));
    // Rows 2 and 7 are wrong, counted from 0, which gives 8 for the first check.
    answer(q, "rrwrrrrwrr");
    QCOMPARE(q.check(), Result::Scored);
    QVERIFY(save(f.store, q, firstCheck));
    QCOMPARE(q.scoreText(), QStringLiteral("8"));

    // Unticking a row blocks the next check and changes nothing.
    q.click(0, q.slot(0).key ? Box::Vero : Box::Falso);
    // The right answer of row 0 is gone, so the row counts as blank. Score and red rows still show
    // the earlier check, and a second click on the same box brings the answer back.
    QCOMPARE(q.check(), Result::Incomplete);
    QCOMPARE(q.scoreText(), QStringLiteral("8"));
    QCOMPARE(redRows(q), QStringLiteral("..w....w.."));
    q.click(0, q.slot(0).key ? Box::Vero : Box::Falso);

    // Clicking the right box on the wrong row moves the tick over, with no need to untick first.
    q.click(2, q.slot(2).key ? Box::Vero : Box::Falso);
    QCOMPARE(q.check(), Result::Scored);
    QVERIFY(save(f.store, q, secondCheck));
    QCOMPARE(q.scoreText(), QStringLiteral("9"));
    // Row 2 now counts as right and the score rises from 8 to 9, yet the row stays red and still
    // offers its slide. A red mark lasts through later checks, until the questionnaire is built
    // again.
    QCOMPARE(redRows(q), QStringLiteral("..w....w.."));
    QVERIFY(q.offersReview(2));
    QCOMPARE(f.stored(pupil, "homo sapiens sapiens").toInt(), 9);
    // The second save writes over the score and the time of the first. The single row shows that
    // it updated the pupil's record instead of adding one.
    QCOMPARE(f.stored(pupil, "data6").toString(), ResultsStore::timestamp(secondCheck));
    QCOMPARE(f.rows(), 1);
}

void QuestionnaireTest::sameTopicAgainStartsOver()
{
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    RandomSource random;
    Questionnaire q(random);
    QVERIFY(q.build("neanderthal", f.lookup()));
    const QStringList before = order(q);
    answer(q, "wwrrrrrrrr");
    QCOMPARE(q.check(), Result::Scored);

    // Builds on the same object and the same generator, with no reset in between: build() itself
    // has to clear the ticks, the red rows and the score.
    QVERIFY(q.build("neanderthal", f.lookup()));
    QVERIFY2(order(q) != before, "the generator was reseeded after the first shuffle");
    // Only the order may change. The same topic must bring back the same ten statements.
    QCOMPARE(statements(q), QSet<QString>(before.begin(), before.end()));
    QCOMPARE(redRows(q), QStringLiteral(".........."));
    QCOMPARE(q.scoreText(), QString());
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QVERIFY(!q.slot(i).answered());
    // With the ticks gone all rows are blank, so the check is incomplete although the one before
    // it was scored.
    QCOMPARE(q.check(), Result::Incomplete);
}

void QuestionnaireTest::keepsItsTopicWhenCurrentTopicChanges()
{
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    SharedState state;
    RandomSource random;
    Questionnaire q(random);
    // The topic is the one a new SharedState starts with; the title compared further down shows
    // that it is "australopiteco".
    QVERIFY(q.build(state.currentTopic, f.lookup()));
    // The pupil leaves by "Menù" and pages to the end of chapter 8 before coming back.
    state.currentTopic = TimelineTables::chapter(8)->topic;
    answer(q, "rrrrrrrrrw");
    QCOMPARE(q.check(), Result::Scored);
    // The result must go to the topic the questionnaire was built for, with 9 for nine right rows.
    // If saving read currentTopic again, the score would land in the fields of "neolitico".
    QVERIFY(save(f.store, q, firstCheck));
    QCOMPARE(q.title(), QStringLiteral("L'Australopiteco"));
    QCOMPARE(f.stored(pupil, "australopiteco").toInt(), 9);
    QVERIFY(f.stored(pupil, "neolitico").isNull());
    QVERIFY(f.stored(pupil, "data8").isNull());
}

void QuestionnaireTest::slidesComeWithTheirStatements()
{
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    // Index 7 is the eighth topic, as the list counts from 0.
    const QuestionBankTopic& source = f.bank.topics.at(7);
    RandomSource random;
    Questionnaire q(random);
    QVERIFY(q.build(source.key, f.lookup(), &f.bank));
    for (int i = 0; i < Questionnaire::slotCount; ++i) {
        // The slots are shuffled, so the text is what leads back to the bank. The distance from
        // the beginning is the bank's index, and slide and key of the slot must be those found
        // there: the three have to move together in a shuffle.
        const auto at = std::find(source.statements.begin(), source.statements.end(), q.slot(i).text);
        QVERIFY(at != source.statements.end());
        QCOMPARE(q.slot(i).slide, source.slides[at - source.statements.begin()]);
        QCOMPARE(q.slot(i).key, source.isTrue[at - source.statements.begin()] ? 1 : 0);
    }

    // Without the references the questionnaire works the same, only without a way back to the slides.
    QVERIFY(q.build(source.key, f.lookup()));
    // All rows are wrong, which is still a complete check, so every row would offer its slide if
    // the references were there.
    answer(q, "wwwwwwwwww");
    QCOMPARE(q.check(), Result::Scored);
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        QVERIFY(q.slot(i).wrong && !q.offersReview(i));
}

void QuestionnaireTest::unusableBankRowsAreRefused_data()
{
    QTest::addColumn<QString>("topic");
    // A row has 22 fields, counted from 0: statement n is in field n + 1 and its key in field n +
    // 11. So field 5 is statement 4, field 18 is the key of statement 7 and field 21 the key of
    // statement 10.
    QTest::addColumn<int>("field"); // the field spoilt; -1 none, -2 the row is missing, -3 the row is short
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("no such topic") << "paleolitico" << -1 << QVariant() << "sull'argomento «paleolitico»";
    QTest::newRow("row missing") << "neolitico" << -2 << QVariant()
                                 << "mancano le domande del questionario «Durante il Neolitico»";
    // Twelve fields take in all ten statements but no key, so the row has to be refused for its
    // length.
    QTest::newRow("row short") << "neolitico" << -3 << QVariant() << "la riga ha 12 campi invece di 22";
    // Spaces alone count as an empty statement, just as the null value in the next row does.
    QTest::newRow("empty statement") << "neolitico" << 5 << QVariant(QStringLiteral("  "))
                                     << "l'affermazione 4 è vuota";
    QTest::newRow("null statement") << "neolitico" << 11 << QVariant() << "l'affermazione 10 è vuota";
    QTest::newRow("key 2") << "neolitico" << 18 << QVariant(2) << "dell'affermazione 7 non è né 0 né 1";
    QTest::newRow("key -1") << "neolitico" << 12 << QVariant(-1) << "dell'affermazione 1 non è né 0 né 1";
    // A null value turns into 0 when read as an int, and so does the text "V" below. Both would
    // pass for a valid key 0 unless the conversion itself is checked.
    QTest::newRow("key empty") << "neolitico" << 21 << QVariant() << "dell'affermazione 10 non è né 0 né 1";
    QTest::newRow("key text") << "neolitico" << 15 << QVariant(QStringLiteral("V"))
                              << "dell'affermazione 4 non è né 0 né 1";
}

void QuestionnaireTest::unusableBankRowsAreRefused()
{
    QFETCH(QString, topic);
    QFETCH(int, field);
    QFETCH(QVariant, value);
    QFETCH(QString, complaint);
    QuestionnaireFixture f;
    QVERIFY(f.ready());
    const std::optional<StoredRow> good = f.store.questionBankRow("Durante il Neolitico");
    QVERIFY(good);
    // Copies the good row field by field and replaces only the one named by the table, so a
    // refusal can come from nothing else. The negative codes match no index and leave the values
    // as they are.
    QSqlRecord record;
    const int fields = field == -3 ? 12 : good->fieldCount();
    for (int i = 0; i < fields; ++i) {
        record.append(QSqlField(good->fieldName(i)));
        record.setValue(i, i == field ? value : good->value(i));
    }
    // Ignores the title it is asked for. For -2 it returns no row at all, which is a different
    // case from a row with bad content.
    const auto lookup = [&](const QString&) {
        return field == -2 ? std::optional<StoredRow>() : std::optional<StoredRow>(StoredRow(record));
    };

    RandomSource random;
    Questionnaire q(random);
    // Starts from a questionnaire that is built and fully answered, so the checks below show that
    // a refused build clears it and does not leave the earlier topic on the screen.
    QVERIFY(q.build("australopiteco", f.lookup()));
    answer(q, "rrrrrrrrrr");
    QVERIFY(!q.build(topic, lookup));
    // The complaint is only a part of the message and may open a sentence there, hence the
    // comparison without regard to capitals.
    QVERIFY2(q.problem().contains(complaint, Qt::CaseInsensitive), qPrintable(q.problem()));
    QVERIFY(q.problem().contains("nessun risultato"));
    QVERIFY(!q.isBuilt());
    QCOMPARE(q.title(), QString());
    QCOMPARE(q.slot(0).text, QString());
    // With nothing built, slot() can still be read and gives blank rows, and a click leaves no
    // tick.
    q.click(0, Box::Vero);
    QVERIFY(!q.slot(0).answered());
    QCOMPARE(q.check(), Result::NotBuilt);
    // The ten right answers given before the refusal must not be stored either: no fields come
    // out, and the pupil gets no row.
    QVERIFY(!save(f.store, q, firstCheck));
    QVERIFY(!f.store.lookup(ResultsStore::ResultsTable::Questionari, pupil));
}

// The guiless main starts a QCoreApplication, so the test runs without a display. The moc file is
// included after it because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(QuestionnaireTest)
#include "QuestionnaireTest.moc"
