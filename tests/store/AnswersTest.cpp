// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "BothEngines.h"
#include "StoreFixture.h"
#include "session/ResultsSession.h"
#include "store/AnswerRecords.h"
#include "store/ResultsStore.h"

namespace {

using Table = Schema::ResultsTable;

// A class of five; each line of a case is "PUPIL item:answer:right …", one check of the australopiteco
// questionnaire, saved as the questionnaire screen saves it.
struct Fixture {
    // The order of these members matters: session refers to store, and store is destroyed, in
    // reverse order, before the files it has open.
    StoreFixture files;
    ResultsStore store{QStringLiteral("answers-test")};
    ResultsSession session{store};
    QStringList messages;

    Fixture()
    {
        // QVERIFY returns from the function around it. In a lambda that ends only the lambda, so
        // the failure is recorded and the reporter below is still set.
        [&] {
            QVERIFY(files.build());
            QVERIFY(store.open(files.location).ok);
        }();
        store.setFailureReporter([this](const QString& m) { messages << m; });
    }

    // "A 1:V:n 2:V:y" saves for pupil A a wrong V on item 1 and a right V on item 2. Each word
    // needs its three parts, and only "y" counts as right. The pupil is identified first because
    // save takes no name. The score is a fixed figure that doesn't follow from the answers.
    void check(const QString& line, Table table = Table::Questionari, const QString& subject = "australopiteco")
    {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString pupil = words.takeFirst();
        Answers answers;
        for (const QString& word : words) {
            const QStringList parts = word.split(QLatin1Char(':'));
            answers.push_back({subject, parts[0], parts[1], parts[2] == QLatin1String("y")});
        }
        QVERIFY(session.identify(pupil, std::nullopt));
        const Schema::FieldValues fields = table == Table::Questionari
                                               ? Schema::FieldValues{{QStringLiteral("australopiteco"), 7}}
                                               : Schema::FieldValues{{QStringLiteral("tabvelandoria1err"), 1}};
        QVERIFY(session.save(table, fields, answers));
    }

    // Gives lines such as "1,2 4 su 4 (Fuoco × 3)": item, wrong, answered, commonest wrong answer.
    // A failed read gives "unreadable", so it can't pass for an empty ranking.
    QStringList ranking(Table table, const QStringList& pupils = {}) const
    {
        const auto ranked = store.mistakes(table, pupils);
        if (!ranked)
            return {QStringLiteral("unreadable")};
        QStringList lines;
        for (const AnswerRecords::ItemMistakes& item : *ranked)
            lines << QStringLiteral("%1 %2 su %3%4")
                         .arg(item.item)
                         .arg(item.wrong)
                         .arg(item.answered)
                         .arg(item.commonWrong.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" (%1 × %2)").arg(item.commonWrong).arg(item.commonWrongCount));
        return lines;
    }
};

// A: 1 wrong, 2 right, 3 wrong, 4 wrong; B: 1 wrong, 2 right, 3 wrong, 4 right; C: 1 right, 2 right, 3 wrong
// and later 3 right; D: 1 wrong, 2 right, 3 right; E: 1 right, 2 wrong, 3 right.
const QStringList classOfFive = {
    "A 1:V:n 2:V:y 3:F:n 4:V:n", "B 1:V:n 2:V:y 3:F:n 4:F:y", "C 1:F:y 2:V:y 3:F:n",
    "D 1:V:n 2:V:y 3:V:y",       "E 1:F:y 2:F:n 3:V:y",       "C 3:V:y",
};

} // namespace

class AnswersTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { SKIP_WITHOUT_SERVER(); }
    void ranksByTheLatestAnswerOfEachPupil_data();
    void ranksByTheLatestAnswerOfEachPupil();
    void everyAnswerIsKept();
    void cellsShowTheWrongItemGivenMost();
    void forgottenPupilsLeaveNoAnswers();
};

// The order follows the share of wrong answers, not their number. For the whole school the shares
// are 3/5, 1/2, 2/5 and 1/5, so item 4 with one mistake comes before item 3 with two.
void AnswersTest::ranksByTheLatestAnswerOfEachPupil_data()
{
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<QStringList>("ranking");
    // 1: 3 of 5; 4: 1 of 2 (only A and B answered it); 3: A and B, C's later answer is right; 2: E.
    QTest::newRow("the whole school") << QStringList{} << QStringList{"1 3 su 5", "4 1 su 2", "3 2 su 5", "2 1 su 5"};
    // 1 and 3 tie at 2 of 3 and keep their order; 4 is 1 of 2; nobody of the three got 2 wrong.
    QTest::newRow("a class of A, B, C") << QStringList{"A", "B", "C"}
                                        << QStringList{"1 2 su 3", "3 2 su 3", "4 1 su 2", "2 0 su 3"};
    QTest::newRow("a class that answered nothing") << QStringList{"Z"} << QStringList{};
}

void AnswersTest::ranksByTheLatestAnswerOfEachPupil()
{
    QFETCH(QStringList, pupils);
    Fixture f;
    for (const QString& line : classOfFive)
        f.check(line);
    const QStringList ranked = f.ranking(Table::Questionari, pupils);
    QStringList withoutCommonWrong;
    // Cuts "1 3 su 5 (V × 3)" down to "1 3 su 5"; the commonest wrong answer has its own case.
    for (const QString& line : ranked)
        withoutCommonWrong << line.section(QLatin1String(" ("), 0, 0);
    QTEST(withoutCommonWrong, "ranking");
    QVERIFY(f.messages.isEmpty());
}

void AnswersTest::everyAnswerIsKept()
{
    Fixture f;
    for (const QString& line : classOfFive)
        f.check(line);
    // One term for each line of classOfFive, 18 in all; the last 1 is C's second answer to item 3.
    QCOMPARE(f.files.scalar("SELECT count(*) FROM risposte").toInt(), 4 + 4 + 3 + 3 + 3 + 1);
    QCOMPARE(f.files.scalar("SELECT count(*) FROM risposte WHERE nome = 'C' AND voce = '3'").toInt(), 2);
    QCOMPARE(f.files.scalar("SELECT count(*) FROM ultime_risposte WHERE nome = 'C' AND voce = '3'").toInt(), 1);
    QCOMPARE(f.files.scalar("SELECT giusta FROM ultime_risposte WHERE nome = 'C' AND voce = '3'").toInt(), 1);
    // The score went in with them.
    QCOMPARE(f.files.scalar("SELECT australopiteco FROM questionari WHERE nome = 'C'").toInt(), 7);
}

void AnswersTest::cellsShowTheWrongItemGivenMost()
{
    Fixture f;
    for (const char* line : {"A 1,2:Fuoco:n 2,1:Caccia:y", "B 1,2:Fuoco:n", "C 1,2:Pietra:n", "D 1,2:Fuoco:n"})
        f.check(line, Table::Tabelle, "ominidi");
    // Fuoco comes from A, B and D, Pietra from C alone. An item without mistakes is still listed,
    // with 0.
    QCOMPARE(f.ranking(Table::Tabelle), QStringList({"1,2 4 su 4 (Fuoco × 3)", "2,1 0 su 1"}));
    QCOMPARE(f.ranking(Table::Questionari), QStringList{});
}

void AnswersTest::forgottenPupilsLeaveNoAnswers()
{
    Fixture f;
    for (const QString& line : classOfFive)
        f.check(line);
    {
        // The name is the one given to the fixture's store, so this is the store's own connection.
        // The transaction is opened and committed here, around remove, and the block ends the
        // handle before the checks.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("answers-test"));
        QVERIFY(db.transaction());
        QString error;
        QVERIFY2(AnswerRecords::remove(db, {"A", "B"}, &error), qPrintable(error));
        QVERIFY(db.commit());
    }
    for (const char* table : {"risposte", "ultime_risposte"})
        QCOMPARE(f.files.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nome IN ('A', 'B')").arg(table)).toInt(),
                 0);
    // C, D and E are left: D missed item 1, E missed item 2, and C's later answer makes item 3
    // right for all three. Item 4 is gone, because only A and B had answered it.
    QCOMPARE(f.ranking(Table::Questionari), QStringList({"1 1 su 3 (V × 1)", "2 1 su 3 (F × 1)", "3 0 su 3"}));
}

BOTH_ENGINES_MAIN(AnswersTest)
#include "AnswersTest.moc"
