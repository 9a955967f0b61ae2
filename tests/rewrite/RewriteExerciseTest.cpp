// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "../print/PrintTexts.h"
#include "RewriteFixture.h"
#include "print/Graphemes.h"
#include "rewrite/RewriteExercise.h"

using Submission = RewriteExercise::Submission;

namespace {

// Both constants are shared by the cases below: the pupil is the key of the row read back, and the
// fixed moment lets the stored date be compared as exact text.
const QString pupil = QStringLiteral("ROSSI MARIA");
const QDateTime moment(QDate(2026, 3, 9), QTime(10, 15, 30));

// The composition lines of theme n on a rielaboration page: between its heading's blank line and the next.
QStringList compositionLines(const PrintPage& page, int n)
{
    QStringList lines;
    int theme = 0;
    // The first five lines belong to the page's head (the pupil's name is at index 3). After them
    // a line in column 10 counts as a theme heading, so composition text has to sit in another
    // column for this to work.
    for (std::size_t i = 5; i < page.lines.size(); ++i) {
        if (page.lines[i].column == 10) {
            ++theme;
            ++i; // the empty line under the heading
            continue;
        }
        if (theme == n)
            lines << page.lines[i].text;
    }
    // Themes 1 and 2 collect one line too many, since a heading follows them; theme 3 ends the
    // page and has nothing to drop. An empty theme 1 gathers two empty lines and returns one.
    if (n < 3 && !lines.isEmpty())
        lines.removeLast(); // the empty line before the next heading
    return lines;
}

} // namespace

// Exercises the rewriting logic without a window, against a fresh database for each case that
// saves. A case edits a theme's text, submits it, marks the ideas it recognises in the list that
// appears, and then reads the pupil's row back to compare it with what the exercise object
// reports. The same object carries the unsent texts, the theme last submitted and the count of
// found ideas from call to call, so the order edit, submit, mark matters. Other cases check the
// table's columns, the idea texts and the printed page.
class RewriteExerciseTest final : public QObject {
    Q_OBJECT

private slots:
    void fieldsExistInTheResultsTable();
    void everyIdeaIsExplained();
    void openingLocatesTheRowOnce();
    void submission_data();
    void submission();
    void editsKeepTheLimit_data();
    void editsKeepTheLimit();
    void marking_data();
    void marking();
    void markingFollowsTheThemeLastSubmitted();
    void printing_data();
    void printing();
    void printingForAPupilWithoutARow();
    void unknownSubjectShowsNothing();
};

void RewriteExerciseTest::fieldsExistInTheResultsTable()
{
    const Schema::Table& table = Schema::results(Schema::ResultsTable::Rielabora);
    // An absent field falls back to a default Field, so the lambda can be called for a name the
    // table lacks; the separate presence checks are what report a missing column.
    const auto kind = [&](const QString& name) { return table.field(name).value_or(Schema::Field{}).kind; };
    QVERIFY(table.field(RewriteTopics::dateField(QStringLiteral("velandoria"))));
    QCOMPARE(kind(RewriteTopics::dateField(QStringLiteral("velandoria"))), Schema::FieldKind::Timestamp);
    // Themes are numbered from 1 in the column names, hence the loop from 1 up to and including
    // themeCount.
    for (int n = 1; n <= RewriteExercise::themeCount; ++n) {
        QVERIFY(table.field(RewriteTopics::compositionField(QStringLiteral("velandoria"), n)));
        QVERIFY(table.field(RewriteTopics::offeredIdeasField(QStringLiteral("velandoria"), n)));
        QVERIFY(table.field(RewriteTopics::recognisedIdeasField(QStringLiteral("velandoria"), n)));
        QCOMPARE(kind(RewriteTopics::compositionField(QStringLiteral("velandoria"), n)), Schema::FieldKind::Text);
    }
}

void RewriteExerciseTest::everyIdeaIsExplained()
{
    const auto& themes = RewriteTopics::themes(QStringLiteral("velandoria"));
    QCOMPARE(int(themes.size()), 3);
    QSet<QString> seen;
    for (const RewriteTopics::Theme& theme : themes)
        for (const RewriteTopics::Idea& idea : theme.ideas) {
            // The set spans all three themes, so a statement repeated in another theme fails too,
            // and the message names it.
            QVERIFY2(!seen.contains(idea.statement), qPrintable(idea.statement));
            seen.insert(idea.statement);
            // An explanation says the idea in other words, in a sentence or two a tooltip can show.
            QVERIFY2(idea.explanation.endsWith(QLatin1Char('.')), qPrintable(idea.explanation));
            // Sizes are in UTF-16 code units: 61 is the shortest accepted and 220 the longest.
            QVERIFY2(idea.explanation.size() > 60 && idea.explanation.size() <= 220, qPrintable(idea.explanation));
            QVERIFY(!idea.explanation.contains(idea.statement));
        }
    // Fifteen distinct statements over three themes agrees with the five offered per theme that
    // the submission test expects.
    QCOMPARE(seen.size(), 15);
}

void RewriteExerciseTest::openingLocatesTheRowOnce()
{
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    // Building the saver identifies the pupil, and that alone makes the row; its composition
    // columns stay null until a submission.
    QCOMPARE(f.rows(), 1);
    QVERIFY(f.field(pupil, QStringLiteral("velandoria1")).isNull());
    QCOMPARE(exercise.instruction(), RewriteExercise::writeInstruction);
    QCOMPARE(exercise.textIndex(), 0);
    QVERIFY(!exercise.ideasShown());
    QCOMPARE(exercise.foundCount(), QStringLiteral("0"));

    // The saves go to the pupil at work, whoever is looked up later.
    exercise.edit(2, PrintTexts::composition(150));
    QCOMPARE(exercise.submit(2, moment), Submission::Stored);
    QVERIFY(!exercise.printout(QStringLiteral("VERDI LUCA"), f.stored(QStringLiteral("VERDI LUCA"))).page);
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria2")).toString(), PrintTexts::composition(150));
    // Neither the save nor the lookup of another pupil added a row.
    QCOMPARE(f.rows(), 1);
}

// The rows sit on both sides of the 120-character minimum and reach the 255 maximum, and they use
// each of the three themes, so a save into the wrong column would show.
void RewriteExerciseTest::submission_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    QTest::newRow("empty") << 1 << QString() << false;
    QTest::newRow("119 refused") << 1 << PrintTexts::composition(119) << false;
    QTest::newRow("120 stored") << 1 << PrintTexts::composition(120) << true;
    QTest::newRow("132 stored, theme 2") << 2 << PrintTexts::composition(132) << true;
    QTest::newRow("255 stored, theme 3") << 3 << PrintTexts::composition(255) << true;
    // More than 120 code units, but 119 characters as the pupil sees them.
    QTest::newRow("119 with emoji refused") << 2 << PrintTexts::withEmoji(119) << false;
    QTest::newRow("120 with emoji stored") << 2 << PrintTexts::withEmoji(120) << true;
    // Each repeat is a letter plus a combining accent, two code units but one visible character:
    // 238 units in all, counted as 119 and therefore refused.
    QTest::newRow("119 combining accents refused") << 3 << QString(QStringLiteral("e\u0301")).repeated(119) << false;
}

void RewriteExerciseTest::submission()
{
    QFETCH(int, theme);
    QFETCH(QString, text);
    QFETCH(bool, stored);
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    // No sample exceeds 255 characters, so the edit must hand the text back unchanged; trimming is
    // tested separately.
    QCOMPARE(exercise.edit(theme, text).text, text);
    QCOMPARE(exercise.length(theme), Graphemes::count(text));

    const QString field = QStringLiteral("velandoria%1").arg(theme);
    if (!stored) {
        QCOMPARE(exercise.submit(theme, moment), Submission::TooShort);
        // Nothing stored, nothing changed on screen.
        for (const QString& name : {field, QStringLiteral("data velandoria"), field + QStringLiteral(" su")})
            QVERIFY2(f.field(pupil, name).isNull(), qPrintable(name));
        QCOMPARE(exercise.text(theme), text);
        QCOMPARE(exercise.textIndex(), 0);
        QVERIFY(!exercise.ideasShown());
        QCOMPARE(exercise.instruction(), RewriteExercise::writeInstruction);
        return;
    }
    QCOMPARE(exercise.submit(theme, moment), Submission::Stored);
    QCOMPARE(f.field(pupil, field).toString(), text);
    QCOMPARE(f.field(pupil, QStringLiteral("data velandoria")).toString(), QStringLiteral("2026-03-09 10:15:30"));
    // The column ending in \" su\" holds how many ideas were offered, and is written together with
    // the text and the date.
    QCOMPARE(f.field(pupil, field + QStringLiteral(" su")).toInt(), 5);
    // The count of recognised ideas stays null until the list is clicked, which keeps a theme not
    // yet marked apart from one with a count.
    QVERIFY(f.field(pupil, field + QStringLiteral(" indovinati")).isNull());
    QCOMPARE(exercise.text(theme), QString());
    QCOMPARE(exercise.length(theme), 0);
    // The index is the number of the theme just submitted, from 1; 0 means that none has been
    // submitted yet.
    QCOMPARE(exercise.textIndex(), theme);
    QCOMPARE(exercise.instruction(), RewriteExercise::markInstruction);
    QStringList ideas;
    // The themes container is indexed from 0 while the theme numbers start at 1.
    for (const auto& idea : RewriteTopics::themes(QStringLiteral("velandoria"))[theme - 1].ideas)
        ideas << idea.statement;
    QCOMPARE(exercise.ideas(), ideas);
    QVERIFY(f.failures.isEmpty());
}

// Each row gives the box before and after one edit, the text that must survive, and where the
// cursor must go. A cursor of -1 means the edit fitted whole and the cursor needs no moving;
// otherwise it is a position in code units, just after the part of the insertion that was kept.
void RewriteExerciseTest::editsKeepTheLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after"); // the box's text as the edit left it
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursor");

    const QString c200 = PrintTexts::composition(200);
    const QString c255 = PrintTexts::composition(255);
    const QString long300 = PrintTexts::withEmoji(300);
    QTest::newRow("typing up to 255") << PrintTexts::composition(254) << c255 << c255 << -1;
    QTest::newRow("the 256th character is refused") << c255 << c255 + QStringLiteral("x") << c255 << 255;
    // The cursor is the size of the kept text, not 255, because characters outside the basic plane
    // take two code units each.
    QTest::newRow("pasting 300 into an empty box keeps 255")
        << QString() << long300 << Graphemes::left(long300, 255) << int(Graphemes::left(long300, 255).size());
    // With 200 characters already there, 255 - 200 leaves room for 55 of the 300 pasted. The cut
    // falls on the end of the paste and the 100 characters after it survive, so trimming the whole
    // text from the right would fail here.
    const QString middle = c200.left(100) + long300 + c200.mid(100);
    QTest::newRow("pasting in the middle keeps what fits there and the rest")
        << c200 << middle << c200.left(100) + Graphemes::left(long300, 55) + c200.mid(100)
        << int(100 + Graphemes::left(long300, 55).size());
    // Ten characters give way to twenty, which would make 265. The last ten of the paste are
    // dropped, leaving 10 + 10 + 235 = 255, with the cursor at 20 behind the J.
    QTest::newRow("replacing a selection by a longer paste")
        << c255 << c255.left(10) + QStringLiteral("ABCDEFGHIJKLMNOPQRST") + c255.mid(20)
        << c255.left(10) + QStringLiteral("ABCDEFGHIJ") + c255.mid(20) << 20;
    QTest::newRow("an emoji counts one") << PrintTexts::composition(254)
                                         << PrintTexts::composition(254) + QStringLiteral("😀")
                                         << PrintTexts::composition(254) + QStringLiteral("😀") << -1;
    QTest::newRow("an emoji past the limit is not cut in half") << c255 << c255 + QStringLiteral("😀") << c255 << 255;
    // The accent joins the last letter into one visible character, so the count stays at 255
    // although the string grows by a code unit.
    QTest::newRow("accent combining with the last letter still fits")
        << c255 << c255 + QStringLiteral("\u0301") << c255 + QStringLiteral("\u0301") << -1;
}

void RewriteExerciseTest::editsKeepTheLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, kept);
    QFETCH(int, cursor);
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    // The first edit sets the text that the second is measured against: the new text alone would
    // not tell what was inserted from what was already there.
    exercise.edit(1, before);
    const TextLimit::Fit fit = exercise.edit(1, after);
    QCOMPARE(fit.text, kept);
    QCOMPARE(fit.cursor, cursor);
    QCOMPARE(exercise.text(1), kept);
    QVERIFY(exercise.length(1) <= 255);
}

// Each inner list is the complete selection after a click, not the row clicked, so the expected
// count is the size of the last list. In the second row that is {0, 4}, hence 2, however many
// selections came before.
void RewriteExerciseTest::marking_data()
{
    QTest::addColumn<QList<QList<int>>>("clicks"); // the list's selection after each click
    QTest::addColumn<double>("stored");
    QTest::newRow("one idea") << QList<QList<int>>{{2}} << 1.0;
    QTest::newRow("three, then one deselected") << QList<QList<int>>{{0}, {0, 3}, {0, 3, 4}, {0, 4}} << 2.0;
    QTest::newRow("all five") << QList<QList<int>>{{0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}} << 5.0;
    QTest::newRow("selected and deselected again") << QList<QList<int>>{{1}, {}} << 0.0;
}

void RewriteExerciseTest::marking()
{
    QFETCH(QList<QList<int>>, clicks);
    QFETCH(double, stored);
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    exercise.edit(3, PrintTexts::composition(180));
    QCOMPARE(exercise.submit(3, moment), Submission::Stored);
    for (const QList<int>& selection : clicks)
        exercise.markIdeas(selection);
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria3 indovinati")).toDouble(), stored);
    QCOMPARE(exercise.foundCount(), QString::number(int(stored)));
    // Any click on the list moves the instruction on, even when the selection ends up empty, as in
    // the last row.
    QCOMPARE(exercise.instruction(), RewriteExercise::rewriteInstruction);
    // The count belongs to theme 3, the one submitted; theme 1's column must not be touched.
    QVERIFY(f.field(pupil, QStringLiteral("velandoria1 indovinati")).isNull());
}

void RewriteExerciseTest::markingFollowsTheThemeLastSubmitted()
{
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    exercise.markIdeas({0, 1}); // no list yet: nothing to mark
    QVERIFY(f.field(pupil, QStringLiteral("velandoria1 indovinati")).isNull());
    QCOMPARE(exercise.foundCount(), QStringLiteral("0"));

    exercise.edit(1, PrintTexts::composition(130));
    exercise.submit(1, moment);
    // Marks go to the theme last submitted, here theme 1, and the call takes no theme number.
    // Submitting theme 2 below is what redirects the next marks.
    exercise.markIdeas({0, 1, 2});
    exercise.edit(2, PrintTexts::composition(140));
    QCOMPARE(exercise.submit(2, moment), Submission::Stored);
    // Theme 1 keeps its count, and the counter keeps showing it until the list is clicked.
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria1 indovinati")).toDouble(), 3.0);
    QVERIFY(f.field(pupil, QStringLiteral("velandoria2 indovinati")).isNull());
    QCOMPARE(exercise.foundCount(), QStringLiteral("3"));
    // The list already shows theme 2's ideas while the counter still holds theme 1's 3.
    QCOMPARE(exercise.ideas().constFirst(),
             QStringLiteral("Ha prodotto strumenti sempre più differenziati in base alle funzioni."));
    // One selected row gives theme 2 a count of 1 and must leave theme 1's 3 as it was.
    exercise.markIdeas({4});
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria2 indovinati")).toDouble(), 1.0);
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria1 indovinati")).toDouble(), 3.0);

    // A second version of theme 1 overwrites the first and its count is marked anew.
    exercise.edit(1, PrintTexts::withEmoji(200));
    exercise.submit(1, moment.addSecs(60));
    // Four selected ideas replace the 3 stored for the earlier version; the counts are not added
    // up.
    exercise.markIdeas({0, 1, 2, 3});
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria1")).toString(), PrintTexts::withEmoji(200));
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria1 indovinati")).toDouble(), 4.0);
    // The three themes share one date column, so it holds the latest submission: 10:15:30 plus 60
    // seconds.
    QCOMPARE(f.field(pupil, QStringLiteral("data velandoria")).toString(), QStringLiteral("2026-03-09 10:16:30"));
}

// Rows combine a submitted text and an unsent one for theme 1. What is in the box takes precedence
// over the stored text, which is printed when the box is empty.
void RewriteExerciseTest::printing_data()
{
    QTest::addColumn<QString>("submitted"); // theme 1, submitted first; empty for none
    QTest::addColumn<QString>("typed");     // then typed into box 1 and not submitted
    QTest::addColumn<QStringList>("printed");
    const QString s132 = PrintTexts::composition(132);
    const QString t255 = PrintTexts::withEmoji(255);
    const QStringList t255Pieces = Graphemes::split(t255);
    QTest::newRow("never stored: one empty line") << QString() << QString() << QStringList{QString()};
    // Lines hold 66 characters, so 132 fill exactly two, and the page then carries an empty third
    // line.
    QTest::newRow("right after submitting: the stored text")
        << s132 << QString() << QStringList{s132.left(66), s132.mid(66), QString()};
    // 255 characters wrap as 66 + 66 + 66 + 57. The expected lines are cut from the split
    // characters because cutting by code units could land inside an emoji.
    QTest::newRow("a new version typed: the box's text")
        << s132 << t255
        << QStringList{t255Pieces.mid(0, 66).join(QString()), t255Pieces.mid(66, 66).join(QString()),
                       t255Pieces.mid(132, 66).join(QString()), t255Pieces.mid(198).join(QString())};
    // Eleven characters are far below the minimum for submitting, yet a draft of any length can be
    // printed.
    QTest::newRow("typed but never submitted")
        << QString() << QStringLiteral("Prima bozza") << QStringList{"Prima bozza"};
}

void RewriteExerciseTest::printing()
{
    QFETCH(QString, submitted);
    QFETCH(QString, typed);
    QFETCH(QStringList, printed);
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    if (!submitted.isEmpty()) {
        exercise.edit(1, submitted);
        QCOMPARE(exercise.submit(1, moment), Submission::Stored);
    }
    // With an empty typed text this leaves the box as a submission does, empty, so the printout
    // has to fall back on the stored row.
    exercise.edit(1, typed);

    const RewriteExercise::Printout printout = exercise.printout(pupil, f.stored(pupil));
    QVERIFY(printout.page);
    QVERIFY(printout.message.isEmpty());
    QCOMPARE(printout.page->lines.at(3).text, pupil);
    QCOMPARE(compositionLines(*printout.page, 1), printed);
    // Themes without any text still take one empty line each under their headings.
    QCOMPARE(compositionLines(*printout.page, 2), QStringList{QString()});
    QCOMPARE(compositionLines(*printout.page, 3), QStringList{QString()});
    // Printing stores nothing: a typed version is stored only when submitted.
    QCOMPARE(f.field(pupil, QStringLiteral("velandoria1")).toString(), submitted);
}

void RewriteExerciseTest::printingForAPupilWithoutARow()
{
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("velandoria"), f.saverFor(pupil));
    // The box holds printable text, so the missing row alone is what stops the printout.
    exercise.edit(1, PrintTexts::composition(150));
    const RewriteExercise::Printout printout =
        exercise.printout(QStringLiteral("BIANCHI LUCA"), f.stored(QStringLiteral("BIANCHI LUCA")));
    QVERIFY(!printout.page);
    QCOMPARE(printout.message, QStringLiteral("Nome non trovato in 'RIELABORA'"));
}

// A subject with no themes must get through the same calls without saving anything. The text is
// long enough to pass the minimum, so the result is NotSaved and not TooShort.
void RewriteExerciseTest::unknownSubjectShowsNothing()
{
    RewriteFixture f;
    RewriteExercise exercise(QStringLiteral("altro"), f.saverFor(pupil));
    QVERIFY(exercise.themes().empty());
    exercise.edit(1, PrintTexts::composition(150));
    QCOMPARE(exercise.submit(1, moment), Submission::NotSaved);
    QVERIFY(exercise.ideas().isEmpty());
    // The saver made the pupil's row when it was built, so this reads a real row whose column was
    // left null.
    QVERIFY(f.field(pupil, QStringLiteral("velandoria1")).isNull());
}

QTEST_GUILESS_MAIN(RewriteExerciseTest)
#include "RewriteExerciseTest.moc"
