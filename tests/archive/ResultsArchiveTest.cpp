// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "ArchiveFixture.h"
#include "archive/ArchiveFormat.h"
#include "archive/ResultsArchive.h"

using ArchiveGrids::Osservare;
using ArchiveGrids::Questionari;
using ArchiveGrids::Schemi;
using ArchiveGrids::Tabelle;

namespace {

// Expected whenever `questionari` has no row for the looked-up name. A missing row in `tabelle`,
// `schemi` or `osserva` gives no message, and a `questionari` row holding only the name is enough
// to silence this one.
const QString notInQuestionnaires = QStringLiteral("Nome non trovato in 'QUESTIONARI'");

// Renders the archive's own empty layout through the same gridLines() as the actual grids, so
// expectations for "no row" follow that layout instead of repeating it as literals.
QStringList emptyLines(ArchiveGrids::Index index)
{
    return gridLines(ResultsArchive::emptyGrid(ArchiveGrids::grid(index)));
}

// Puts the heading in front of the given rows and pads with blank ones up to 12 lines, heading
// included. Eight topics therefore get three blank rows: 1 + 8 + 3 = 12. This matches the 11 cell
// rows checked in gridsOfThePupilAtWork().
QStringList questionnaireLines(const QStringList& filled)
{
    QStringList lines{QStringLiteral("argomento|Giusti|Quando")};
    lines << filled;
    while (lines.size() < 12)
        lines << QStringLiteral("||");
    return lines;
}

// The three two-row grids differ only in their third heading, "Errori" or "Su". `first` and
// `second` hold what follows the topic name, in the order right answers, third column, date, as in
// "9|3|21/12/2026 09:05".
QStringList pairLines(const QString& third, const QString& first, const QString& second)
{
    return {QStringLiteral("Argomento|Giusti|%1|Quando").arg(third), QStringLiteral("Velandoria1|") + first,
            QStringLiteral("Velandoria2|") + second};
}

// The questionnaire grid of a pupil whose row exists but holds no results: the topics are listed,
// with score and date blank.
const QStringList emptyQuestionnaire =
    questionnaireLines({"Australopiteco||", "Homo Habilis||", "Homo Erectus||", "Homo Sapiens||", "Neanderthal||",
                        "Homo S.S.||", "Mesolitico||", "Neolitico||"});

// Column names arrive already in double quotes, since some contain blanks, such as "homo erectus".
// `values` goes in as raw SQL, so a test can store text where a number belongs. Only the name is
// escaped, by doubling its apostrophes: D'URSO becomes D''URSO. The copy is needed because
// replace() changes the string in place.
QString insert(const QString& table, const QString& columns, const QString& values,
               const QString& nome = ArchiveFixture::pupil)
{
    return QStringLiteral("INSERT INTO %1 (nome, %2) VALUES ('%3', %4)")
        .arg(table, columns, QString(nome).replace(QLatin1Char('\''), QLatin1String("''")), values);
}

// Creates a row that exists but sets no result column, the case that must be told apart from
// having no row.
QString onlyName(const QString& table, const QString& nome = ArchiveFixture::pupil)
{
    return QStringLiteral("INSERT INTO %1 (nome) VALUES ('%2')").arg(table, nome);
}

} // namespace

// Qt Test runs each `_data` slot first, then its partner once per row. The tests that need a store
// build their fixture and archive inside the slot, so a row doesn't inherit the session or grids
// of the one before.
class ResultsArchiveTest final : public QObject {
    Q_OBJECT

private slots:
    void gridsOfThePupilAtWork_data();
    void gridsOfThePupilAtWork();
    void shortDates_data();
    void shortDates();
    void searchFindsTheStoredIdentity_data();
    void searchFindsTheStoredIdentity();
    void refusedSearchChangesNothing_data();
    void refusedSearchChangesNothing();
    void tornaRestoresThePupilAtWork_data();
    void tornaRestoresThePupilAtWork();
    void unreadableTableIsSaid();
};

// `rows` holds the SQL that fills the store; the other columns are what the archive must then
// report. All six have the same type, so values streamed in the wrong order still compile and show
// up only as a failed comparison.
void ResultsArchiveTest::gridsOfThePupilAtWork_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("questionari");
    QTest::addColumn<QStringList>("tabelle");
    QTest::addColumn<QStringList>("schemi");
    QTest::addColumn<QStringList>("osserva");

    // Errors are stored before points here but shown after them: 3 and 9 become "9|3". The second
    // table has nothing stored, so it reads 0 and 0 with no date, and the missing questionnaire
    // row doesn't stop this grid from filling.
    QTest::newRow("only a tables row")
        << QStringList{insert("tabelle", R"("tabvelandoria1err", "tabvelandoria1pun", "datavelandoria1")",
                              "3, 9, '2026-12-21 09:05:00'")}
        << QStringList{notInQuestionnaires} << emptyLines(Questionari)
        << pairLines("Errori", "9|3|21/12/2026 09:05", "0|0|") << emptyLines(Schemi) << emptyLines(Osservare);

    // The bare `questionari` row is there to keep the message list empty. A stored 0 errors
    // appears as "0", and 14:30:59 is cut to 14:30.
    QTest::newRow("table 1 done, table 2 not")
        << QStringList{onlyName("questionari"),
                       insert("tabelle", R"("tabvelandoria1err", "tabvelandoria1pun", "datavelandoria1")",
                              "0, 12, '2026-03-02 14:30:59'")}
        << QStringList{} << emptyQuestionnaire << pairLines("Errori", "12|0|02/03/2026 14:30", "0|0|")
        << emptyLines(Schemi) << emptyLines(Osservare);

    // Questionnaire dates are numbered by topic position: `data1` belongs to Australopiteco,
    // `data5` to Neanderthal, `data8` to Neolitico. Neanderthal's stored 0 must appear as "0",
    // unlike the blank of a topic never done. The real values in `schemi` lose their empty
    // fraction, 6.0 becoming "6".
    QTest::newRow("results in every table")
        << QStringList{insert("questionari",
                              R"("australopiteco", "data1", "neanderthal", "data5", "neolitico", "data8")",
                              "7, '2026-12-21 09:05:00', 0, '2026-12-22 10:00:00', 10, '2027-01-07 08:01:02'"),
                       insert("tabelle",
                              R"("tabvelandoria1err", "tabvelandoria1pun", "datavelandoria1", )"
                              R"("tabvelandoria2err", "tabvelandoria2pun", "datavelandoria2")",
                              "4, 8, '2026-12-21 09:10:00', 1, 15, '2026-12-21 09:20:00'"),
                       insert("schemi",
                              R"("giusti velandoria1", "errori velandoria1", "datavelandoria1", )"
                              R"("giusti velandoria2", "errori velandoria2", "datavelandoria2")",
                              "6.0, 2.0, '2026-12-21 09:30:00', 9.0, 0.0, '2026-12-21 09:40:00'"),
                       insert("osserva",
                              R"("labvelandoria", "velandoriasu", "datalabvelandoria", )"
                              R"("labvelandoria2", "velandoriasu2", "datalabvelandoria2")",
                              "5, 9, '2026-12-21 09:50:00', 10, 10, '2026-12-21 10:00:00'")}
        << QStringList{}
        << questionnaireLines({"Australopiteco|7|21/12/2026 09:05", "Homo Habilis||", "Homo Erectus||",
                               "Homo Sapiens||", "Neanderthal|0|22/12/2026 10:00", "Homo S.S.||", "Mesolitico||",
                               "Neolitico|10|07/01/2027 08:01"})
        << pairLines("Errori", "8|4|21/12/2026 09:10", "15|1|21/12/2026 09:20")
        << pairLines("Errori", "6|2|21/12/2026 09:30", "9|0|21/12/2026 09:40")
        << pairLines("Su", "5|9|21/12/2026 09:50", "10|10|21/12/2026 10:00");

    // With nothing stored, questionnaire scores stay blank while the paired grids show 0.
    // Unreadable text follows the same split in the next row: 'sette' leaves a blank, 'tanti'
    // gives 0. There 2.5 also keeps its fraction, written with a comma.
    QTest::newRow("rows with nothing stored")
        << QStringList{onlyName("questionari"), onlyName("tabelle"), onlyName("schemi"), onlyName("osserva")}
        << QStringList{} << emptyQuestionnaire << pairLines("Errori", "0|0|", "0|0|")
        << pairLines("Errori", "0|0|", "0|0|") << pairLines("Su", "0|0|", "0|0|");

    // Values another program could have left: no number where a count belongs, no date where a date does.
    QTest::newRow("fields that cannot be read")
        << QStringList{insert("questionari", R"("australopiteco", "data1", "homo habilis", "data2")",
                              "'sette', '21/12/2026', 4, 'ieri'"),
                       insert("schemi", R"("giusti velandoria1", "errori velandoria1", "datavelandoria1")",
                              "'tanti', 2.5, '2026-02-30 10:00:00'")}
        << QStringList{}
        << questionnaireLines({"Australopiteco||", "Homo Habilis|4|", "Homo Erectus||", "Homo Sapiens||",
                               "Neanderthal||", "Homo S.S.||", "Mesolitico||", "Neolitico||"})
        << emptyLines(Tabelle) << pairLines("Errori", "0|2,5|", "0|0|") << emptyLines(Osservare);

    // Rows under other names must count as no rows at all, giving the message and four empty
    // grids.
    QTest::newRow("another pupil's rows only")
        << QStringList{insert("questionari", R"("australopiteco")", "9", "ROSSI MARIA"),
                       insert("osserva", R"("labvelandoria")", "3", "ROSSI ANN")}
        << QStringList{notInQuestionnaires} << emptyLines(Questionari) << emptyLines(Tabelle) << emptyLines(Schemi)
        << emptyLines(Osservare);
}

void ResultsArchiveTest::gridsOfThePupilAtWork()
{
    QFETCH(QStringList, rows);
    ArchiveFixture db(rows);
    ResultsArchive archive(db.store, db.session);

    // refresh() loads the grids as well as returning the messages, so it has to run before the
    // checks below.
    QTEST(archive.refresh(), "messages");
    QCOMPARE(archive.header(), ArchiveFixture::pupil);
    QTEST(gridLines(archive.grid(Questionari)), "questionari");
    QTEST(gridLines(archive.grid(Tabelle)), "tabelle");
    QTEST(gridLines(archive.grid(Schemi)), "schemi");
    QTEST(gridLines(archive.grid(Osservare)), "osserva");
    // The row count stays 11 whether or not the pupil has a questionnaire row; the heading isn't
    // counted among the cells.
    QCOMPARE(archive.grid(Questionari).cells.size(), std::size_t(11));
}

void ResultsArchiveTest::shortDates_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("as the store writes it") << QVariant("2026-12-21 09:05:00") << "21/12/2026 09:05";
    // Rounding up would move this moment to 01/01/2027 00:00, changing day and year.
    QTest::newRow("seconds are dropped, not rounded") << QVariant("2026-12-31 23:59:59") << "31/12/2026 23:59";
    QTest::newRow("a date-time value") << QVariant(QDateTime(QDate(2027, 1, 2), QTime(7, 3))) << "02/01/2027 07:03";
    QTest::newRow("never stored") << QVariant() << "";
    QTest::newRow("not a moment") << QVariant("domani") << "";
    // The text has the right shape but names a day outside the calendar, so it must give an empty
    // string, not roll over into March.
    QTest::newRow("no such day") << QVariant("2026-02-30 10:00:00") << "";
}

void ResultsArchiveTest::shortDates()
{
    QFETCH(QVariant, stored);
    QTEST(ArchiveFormat::shortDate(stored), "shown");
}

// The identity is the surname, a blank, then the first name, all in upper case: "  luca " and "
// bianchi  " give "BIANCHI LUCA".
void ResultsArchiveTest::searchFindsTheStoredIdentity_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("lower case and outer blanks") << "  luca "
                                                 << " bianchi  "
                                                 << "BIANCHI LUCA" << QStringList{};
    QTest::newRow("accents upper-cased") << "niccolò"
                                         << "d'urso"
                                         << "D'URSO NICCOLÒ" << QStringList{};
    QTest::newRow("doubled blank folded") << "luca"
                                          << "de  santis"
                                          << "DE SANTIS LUCA" << QStringList{};
    // The zero-width space inside "luca" must vanish without leaving a gap, while the tab in the
    // surname must still separate the words as one blank. The direction mark at the end is
    // dropped.
    QTest::newRow("invisible characters dropped")
        << QString("lu\u200Bca") << QString("de\tsantis\u202E") << "DE SANTIS LUCA" << QStringList{};
    // An unknown name is not refused: header and current student still change, and only the
    // message tells that nothing was found.
    QTest::newRow("an identity with no rows") << "Nessuno"
                                              << "Mai visto"
                                              << "MAI VISTO NESSUNO" << QStringList{notInQuestionnaires};
}

void ResultsArchiveTest::searchFindsTheStoredIdentity()
{
    QFETCH(QString, nome);
    QFETCH(QString, cognome);
    QFETCH(QString, identity);
    ArchiveFixture db({insert("questionari", R"("homo erectus", "data3")", "6, '2026-12-21 09:05:00'",
                              QStringLiteral("BIANCHI LUCA")),
                       insert("questionari", R"("homo erectus")", "2", QStringLiteral("D'URSO NICCOLÒ")),
                       insert("questionari", R"("homo erectus")", "4", QStringLiteral("DE SANTIS LUCA")),
                       insert("osserva", R"("labvelandoria")", "8", QStringLiteral("BIANCHI LUCA"))});
    ResultsArchive archive(db.store, db.session);
    archive.refresh();

    QTEST(archive.search(nome, cognome), "messages");
    QCOMPARE(archive.header(), identity);
    // A search moves the current student but leaves the pupil at work alone; that second value is
    // what makes a return possible.
    QCOMPARE(db.session.currentStudent(), identity);
    QCOMPARE(db.session.pupilAtWork(), ArchiveFixture::pupil);
    // Asking the store directly lets one test body serve both known and unknown identities without
    // another data column.
    const bool found =
        db.store.lookup(Schema::ResultsTable::Questionari, identity).status() == ResultsStore::RowLookup::Status::Found;
    // When a row was found, cells[2][0] is the topic of the third row, Homo Erectus, the one
    // filled in by the fixture.
    QCOMPARE(archive.grid(Questionari).filled, found);
    if (found)
        QVERIFY(!archive.grid(Questionari).cells[2][0].isEmpty());
    else
        QCOMPARE(gridLines(archive.grid(Questionari)), emptyLines(Questionari));
    // Only BIANCHI LUCA has an `osserva` row, so this grid must fill or stay empty independently
    // of the questionnaire.
    QCOMPARE(archive.grid(Osservare).filled, identity == QStringLiteral("BIANCHI LUCA"));
}

void ResultsArchiveTest::refusedSearchChangesNothing_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("message");
    // A part made only of blanks counts as missing, just like an empty one.
    QTest::newRow("surname only blanks") << "luca"
                                         << "   " << ResultsArchive::incompleteName;
    QTest::newRow("first name empty") << ""
                                      << "bianchi" << ResultsArchive::incompleteName;
    QTest::newRow("both empty") << ""
                                << "" << ResultsArchive::incompleteName;
    // Both parts are filled, so only length can cause the refusal: 50 + 40 letters plus the
    // joining blank make 91 characters.
    QTest::newRow("longer than any stored name") << QString(50, 'a') << QString(40, 'b') << ResultsArchive::nameTooLong;
}

void ResultsArchiveTest::refusedSearchChangesNothing()
{
    QFETCH(QString, nome);
    QFETCH(QString, cognome);
    ArchiveFixture db({insert("questionari", R"("australopiteco")", "8")});
    ResultsArchive archive(db.store, db.session);
    archive.refresh();
    // Taken after refresh() and before the search, so the final comparison shows that a refusal
    // leaves the displayed grid as it was.
    const QStringList before = gridLines(archive.grid(Questionari));

    // Joining the list also checks that there is a single message, since a second would add a line
    // break.
    QTEST(archive.search(nome, cognome).join(QLatin1Char('\n')), "message");
    QCOMPARE(archive.header(), ArchiveFixture::pupil);
    QCOMPARE(db.session.currentStudent(), ArchiveFixture::pupil);
    QCOMPARE(gridLines(archive.grid(Questionari)), before);
}

void ResultsArchiveTest::tornaRestoresThePupilAtWork_data()
{
    // Each step: "search NOME COGNOME", "refresh" (the archive opened again) or "torna".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("torna with no search") << QStringList{"torna"} << ArchiveFixture::pupil;
    QTest::newRow("search B, torna") << QStringList{"search luca bianchi", "torna"} << ArchiveFixture::pupil;
    QTest::newRow("search B, then C, torna")
        << QStringList{"search luca bianchi", "search marco verdi", "torna"} << ArchiveFixture::pupil;
    // Going back is not step by step: one "torna" after three searches must lead straight to the
    // pupil at work.
    QTest::newRow("search B, C, B again, torna")
        << QStringList{"search luca bianchi", "search marco verdi", "search luca bianchi", "torna"}
        << ArchiveFixture::pupil;
    // "search luca" has no surname, so it is refused. The refusal must not disturb the way back
    // from the earlier search.
    QTest::newRow("a refused search between")
        << QStringList{"search luca bianchi", "search luca", "torna"} << ArchiveFixture::pupil;
    QTest::newRow("B, torna, open again, C, torna")
        << QStringList{"search luca bianchi", "torna", "refresh", "search marco verdi", "torna"}
        << ArchiveFixture::pupil;
    // Opened again while a search is on screen, the archive starts again from the pupil at work.
    QTest::newRow("B, open again, C, torna")
        << QStringList{"search luca bianchi", "refresh", "search marco verdi", "torna"} << ArchiveFixture::pupil;
}

void ResultsArchiveTest::tornaRestoresThePupilAtWork()
{
    QFETCH(QStringList, steps);
    // No rows are needed, because a search for an unknown name still changes the current student.
    ArchiveFixture db;
    ResultsArchive archive(db.store, db.session);
    archive.refresh();
    for (const QString& step : steps) {
        // value() returns an empty string past the end of the list, which is how "search luca"
        // passes an empty surname.
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("search"))
            archive.search(words.value(1), words.value(2));
        else if (words[0] == QLatin1String("refresh"))
            archive.refresh();
        else
            archive.back();
    }
    QTEST(db.session.currentStudent(), "afterwards");
}

void ResultsArchiveTest::unreadableTableIsSaid()
{
    ArchiveFixture db({insert("osserva", R"("labvelandoria")", "8"), insert("tabelle", R"("tabvelandoria1err")", "1")});
    // Dropping the table makes reading it fail, which differs from a missing row: the latter is
    // silent for `schemi`, while a failure must be reported.
    QVERIFY(db.files.exec(QStringLiteral("DROP TABLE schemi")));
    ResultsArchive archive(db.store, db.session);
    // Both messages are expected, in this order, because the pupil has no `questionari` row
    // either.
    QCOMPARE(archive.refresh(), QStringList({notInQuestionnaires, ResultsArchive::readFailedMessage("schemi")}));
    // One unreadable table must not keep the others from loading; its own grid falls back to the
    // empty layout.
    QVERIFY(archive.grid(Tabelle).filled);
    QVERIFY(archive.grid(Osservare).filled);
    QCOMPARE(gridLines(archive.grid(Schemi)), emptyLines(Schemi));
}

// The guiless main runs without a display. The .moc include is needed because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_GUILESS_MAIN(ResultsArchiveTest)
#include "ResultsArchiveTest.moc"
