// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "ArchiveFixture.h"
#include "archive/ResultsReport.h"

namespace {

// Fills an archive with hand-written rows, opens one pupil's results on it and compares the
// returned steps, the texts shown and the printed page with expected lists. Rows go in as SQL
// through ArchiveFixture, and ResultsReport::open looks the pupil up, so it has to run before
// display, student or printout is read. The helpers flatten steps and display into string lists,
// which lets one comparison cover a whole state. Two areas are followed side by side, the
// rewriting from rielabora and the counts from concetti, with a step, a message and an empty look
// for each.
const QString pupilB = QStringLiteral("BIANCHI LUCA");

// The name is quoted here, but columns and values are pasted in as SQL, so text values must bring
// their own single quotes and both lists need the same length and order. The three-argument arg()
// substitutes in one pass, so a percent sign inside a value is not taken for a placeholder.
QString rewriteRow(const QString& nome, const QString& columns, const QString& values)
{
    return QStringLiteral("INSERT INTO rielabora (nome, %1) VALUES ('%2', %3)").arg(columns, nome, values);
}

// Expects seven SQL values in the column order below, where right and wrong counts alternate. The
// display groups them the other way, all right counts and then all wrong ones.
QString conceptsRow(const QString& nome, const QString& values)
{
    return QStringLiteral("INSERT INTO concetti (nome, sovragiusti, sovrasbagliati, concettigiusti, "
                          "concettisbagliati, spaziotempogiusti, spaziotemposbagliati, data) VALUES ('%1', %2)")
        .arg(nome, values);
}

// The counts are stored as reals, and 1.0, 3.0 and 0.0 are expected back as the texts 1, 3 and 0.
// Column names that contain a blank need SQL double quotes, hence the raw strings.
const QString fullRewrite =
    rewriteRow(ArchiveFixture::pupil,
               R"(velandoria1, velandoria2, velandoria3, "data velandoria", "velandoria1 indovinati", )"
               R"("velandoria2 indovinati", "velandoria3 indovinati")",
               "'Primo testo.', 'Secondo testo.', 'Terzo testo.', '2026-12-21 09:05:00', 1.0, 3.0, 0.0");
const QString fullConcepts = conceptsRow(ArchiveFixture::pupil, "12, 3, 20, 5, 30, 7, '2026-12-22 11:45:10'");

// Steps as "front" or the message, so a whole opening compares in one go.
QStringList steps(const std::vector<ResultsReport::Step>& list)
{
    QStringList out;
    for (const ResultsReport::Step& step : list)
        out << (step.kind == ResultsReport::Step::Kind::BringToFront ? QStringLiteral("front") : step.message);
    return out;
}

// Everything the report shows, one line per area, so a value left behind by another pupil shows up.
QStringList shown(const ResultsReport::Display& d)
{
    QStringList lines{QStringLiteral("date ") + d.compositionsDate};
    // Bars keep empty fields visible, so a composition with neither text nor count still gives two
    // bars before its caption.
    for (int i = 0; i < ResultsReport::compositionCount; ++i)
        lines << QStringLiteral("%1|%2|%3").arg(d.compositions[i], d.ideasFound[i], d.captions[i]);
    lines << QStringList{d.overconceptsRight, d.conceptsRight, d.spaceTimeRight}.join(QLatin1Char('|'))
          << QStringList{d.overconceptsWrong, d.conceptsWrong, d.spaceTimeWrong}.join(QLatin1Char('|'))
          << QStringLiteral("concepts date ") + d.conceptsDate;
    return lines;
}

const QString idea = ResultsReport::ideaCaption;
const QString ideas = ResultsReport::ideasCaption;
const QString noRewrite = QStringLiteral("Nome non trovato in 'RIELABORA'");
const QString noConcepts = QStringLiteral("Nome non trovato in 'CONCETTUALIZZAZIONE'");
const QStringList emptyRewrite{"date ", "||" + ideas, "||" + ideas, "||" + ideas};
// Zeros belong to a pupil without a row in concetti. A row that exists but holds NULL shows empty
// texts instead, and the tests keep the two cases apart.
const QStringList initialConcepts{"0|0|0", "0|0|0", "concepts date "};

} // namespace

class ResultsReportTest final : public QObject {
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void countCaption_data();
    void countCaption();
    void nothingOfThePupilShownBefore();
    void printoutTakesTheShownValues();
};

void ResultsReportTest::opening_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");

    const QStringList fullRewriteShown{"date 21/12/2026 09:05", "Primo testo.|1|" + idea, "Secondo testo.|3|" + ideas,
                                       "Terzo testo.|0|" + ideas};
    QTest::newRow("both rows") << QStringList{fullRewrite, fullConcepts} << QStringList{"front", "front"}
                               << fullRewriteShown + QStringList{"12|20|30", "3|5|7", "concepts date 22/12/2026 11:45"};
    // The order of the steps matters: the rewriting is dealt with first, so its success precedes
    // the message about the missing concepts.
    QTest::newRow("rielaboration only: shown, then the message")
        << QStringList{fullRewrite} << QStringList{"front", noConcepts} << fullRewriteShown + initialConcepts;
    QTest::newRow("conceptualization only: the message, then shown")
        << QStringList{fullConcepts} << QStringList{noRewrite, "front"}
        << emptyRewrite + QStringList{"12|20|30", "3|5|7", "concepts date 22/12/2026 11:45"};
    // The table holds a row, but for another pupil, so the lookup has to go by name and not take
    // whatever row is there.
    QTest::newRow("neither: both messages, never shown")
        << QStringList{conceptsRow(pupilB, "1, 1, 1, 1, 1, 1, NULL")} << QStringList{noRewrite, noConcepts}
        << emptyRewrite + initialConcepts;
    // A gap before and after the written composition shows that texts and counts keep their own
    // position and do not move up.
    QTest::newRow("only composition 2 written")
        << QStringList{rewriteRow(ArchiveFixture::pupil, R"(velandoria2, "data velandoria", "velandoria2 indovinati")",
                                  "'Solo il secondo.', '2026-05-04 16:00:00', 1"),
                       fullConcepts}
        << QStringList{"front", "front"} << QStringList{"date 04/05/2026 16:00",
                                                        "||" + ideas,
                                                        "Solo il secondo.|1|" + idea,
                                                        "||" + ideas,
                                                        "12|20|30",
                                                        "3|5|7",
                                                        "concepts date 22/12/2026 11:45"};
    QTest::newRow("rows with nothing stored show empty texts")
        << QStringList{QStringLiteral("INSERT INTO rielabora (nome) VALUES ('ROSSI ANNA')"),
                       QStringLiteral("INSERT INTO concetti (nome) VALUES ('ROSSI ANNA')")}
        << QStringList{"front", "front"} << emptyRewrite + QStringList{"||", "||", "concepts date "};
}

void ResultsReportTest::opening()
{
    QFETCH(QStringList, rows);
    ArchiveFixture db(rows);
    ResultsReport report(db.store);
    // The expected columns are read through QTEST and not fetched, because a local variable called
    // steps or shown would hide the helper of that name.
    QTEST(steps(report.open(ArchiveFixture::pupil)), "steps");
    QTEST(shown(report.display()), "shown");
    // Holds for the row with neither record too: the pupil becomes the current one even when
    // nothing is found.
    QCOMPARE(report.student(), ArchiveFixture::pupil);
}

void ResultsReportTest::countCaption_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("caption");
    // The singular caption belongs to the text "1" alone; zero, larger numbers and words take the
    // plural.
    QTest::newRow("exactly one") << "1" << idea;
    QTest::newRow("none") << "0" << ideas;
    for (int n = 2; n <= 5; ++n)
        QTest::addRow("%d", n) << QString::number(n) << ideas;
    QTest::newRow("never stored") << "" << ideas;
    QTest::newRow("not a number") << "uno" << ideas;
}

void ResultsReportTest::countCaption()
{
    QFETCH(QString, count);
    QTEST(ResultsReport::countCaption(count), "caption");
    // Ten blanks after INDIVIDUATO leave room for the count.
    QVERIFY(ResultsReport::countCaption(count).startsWith(QStringLiteral("HAI INDIVIDUATO") + QString(10, ' ') + 'I'));
}

void ResultsReportTest::nothingOfThePupilShownBefore()
{
    // The second pupil has a single composition and a single count, so whatever the first pupil
    // left in the other fields would show up in the comparison. One report object is reused for
    // all three openings, since a new one would start empty.
    ArchiveFixture db({fullRewrite, fullConcepts,
                       rewriteRow(pupilB, R"(velandoria3, "velandoria3 indovinati")", "'Il terzo di Luca.', 4"),
                       QStringLiteral("INSERT INTO concetti (nome, sovragiusti) VALUES ('BIANCHI LUCA', 2)")});
    ResultsReport report(db.store);
    report.open(ArchiveFixture::pupil);
    QCOMPARE(steps(report.open(pupilB)), QStringList({"front", "front"}));
    QCOMPARE(shown(report.display()), QStringList({"date ", "||" + ideas, "||" + ideas, "Il terzo di Luca.|4|" + ideas,
                                                   "2||", "||", "concepts date "}));
    QCOMPARE(report.student(), pupilB);

    // And after a pupil with no rows at all, nothing of B either.
    QCOMPARE(steps(report.open(QStringLiteral("NESSUNO MAI"))), QStringList({noRewrite, noConcepts}));
    // The counts must go back to zeros, from "2||" to "0|0|0", and not stay empty as the previous
    // pupil's NULL columns left them.
    QCOMPARE(shown(report.display()), emptyRewrite + initialConcepts);
}

void ResultsReportTest::printoutTakesTheShownValues()
{
    ArchiveFixture db({fullRewrite, fullConcepts});
    ResultsReport report(db.store);
    report.open(ArchiveFixture::pupil);
    QStringList lines;
    // A blank line is reduced to an empty string without its column, so the expected list fixes
    // the vertical spacing but not the column of blank lines.
    for (const PrintLine& line : report.printout().lines)
        lines << (line.text.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(line.column).arg(line.text));
    // Right and wrong counts meet again on one line here: 12 and 3 come from separate display
    // fields. The date printed is that of the compositions.
    const QStringList expected{"",
                               "",
                               "",
                               "",
                               "10:ROSSI ANNA",
                               "",
                               "10:21/12/2026 09:05",
                               "",
                               "1:RIELABORAZIONE",
                               "",
                               "7:Primo testo.",
                               "",
                               "10:Idee centrali individuate 1",
                               "",
                               "",
                               "",
                               "7:Secondo testo.",
                               "",
                               "10:Idee centrali individuate 3",
                               "",
                               "",
                               "",
                               "7:Terzo testo.",
                               "",
                               "10:Idee centrali individuate 0",
                               "",
                               "",
                               "",
                               "10:CONCETTUALIZZAZIONE",
                               "",
                               "10:SOVRACONCETTI: Giusti 12   Sbagliati 3",
                               "",
                               "10:CONCETTI: Giusti 20   Sbagliati 5",
                               "",
                               "10:SPAZIO-TEMPO: Giusti 30   Sbagliati 7"};
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(ResultsReportTest)
#include "ResultsReportTest.moc"
