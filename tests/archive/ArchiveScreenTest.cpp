// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "../exercises/tables/ExerciseScreenFixture.h"
#include "../print/PdfText.h"
#include "../print/PrintTexts.h"
#include "../ui/LayoutCheck.h"
#include "archive/ArchiveScreen.h"
#include "archive/ReportScreen.h"
#include "archive/ResultsGrid.h"
#include "print/TextPrinter.h"
#include "ui/ButtonLabel.h"
#include "ui/ProgramWindow.h"

namespace {

// Stored names have the surname first and are in capitals, so typing "luca" and "bianchi" has to
// lead to "BIANCHI LUCA".
const QString pupilB = QStringLiteral("BIANCHI LUCA");
const QString pupilC = QStringLiteral("VERDI MARCO");
// These texts are compared whole with what the screens say, so a change of wording there has to be
// repeated here.
const QString noQuestionnaires = QStringLiteral("Nome non trovato in 'QUESTIONARI'");
const QString noRewrite = QStringLiteral("Nome non trovato in 'RIELABORA'");
const QString noConcepts = QStringLiteral("Nome non trovato in 'CONCETTUALIZZAZIONE'");

// Makes an SQL text literal by doubling the quotes inside and adding one at each end: D'ANGELO
// becomes 'D''ANGELO'. It works on a copy because replace() changes the string in place.
QString sqlText(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Stores one score with its date and leaves the remaining columns out. The column name needs
// double quotes because it contains a space, and the date goes between quotes unchanged.
QString questionnaires(const QString& nome, int score, const QString& when)
{
    return QStringLiteral("INSERT INTO questionari (nome, \"homo habilis\", data2) VALUES (%1, %2, '%3')")
        .arg(sqlText(nome))
        .arg(score)
        .arg(when);
}

// Fills just the second result of the pupil's row: the given number right out of a fixed 10, at a
// fixed time. The tests find it again in row 1 of Grid4.
QString observation(const QString& nome, int right)
{
    return QStringLiteral("INSERT INTO osserva (nome, labvelandoria2, velandoriasu2, datalabvelandoria2) "
                          "VALUES (%1, %2, 10, '2026-12-21 10:15:00')")
        .arg(sqlText(nome))
        .arg(right);
}

// An empty text is stored as NULL, which is how a test says that a composition was never written.
// The counts go in as raw SQL, so the caller must give three values, such as "5.0, NULL, 1.0".
QString rewrite(const QString& nome, const std::array<QString, 3>& texts, const QString& counts)
{
    // All five values go through one arg() call, which fills the places in a single pass. A text
    // that happens to contain "%5" is therefore not taken for a place.
    return QStringLiteral("INSERT INTO rielabora (nome, velandoria1, velandoria2, velandoria3, \"data velandoria\", "
                          "\"velandoria1 indovinati\", \"velandoria2 indovinati\", \"velandoria3 indovinati\") "
                          "VALUES (%1, %2, %3, %4, '2026-12-21 09:05:00', %5)")
        .arg(sqlText(nome), texts[0].isEmpty() ? QStringLiteral("NULL") : sqlText(texts[0]),
             texts[1].isEmpty() ? QStringLiteral("NULL") : sqlText(texts[1]),
             texts[2].isEmpty() ? QStringLiteral("NULL") : sqlText(texts[2]), counts);
}

// The counts are six values in column order, right before wrong in each pair. With "1, 2, 3, 4, 5,
// 6" the 6 is the wrong answers for space and time, shown in row 1, column 2 of the report's grid.
QString concepts(const QString& nome, const QString& counts)
{
    return QStringLiteral("INSERT INTO concetti (nome, sovragiusti, sovrasbagliati, concettigiusti, concettisbagliati, "
                          "spaziotempogiusti, spaziotemposbagliati, data) VALUES (%1, %2, '2026-12-22 11:45:00')")
        .arg(sqlText(nome), counts);
}

// The pupil at work in the tables exercise, a results database holding the given rows, and the archive
// registered as the program registers it.
struct Fixture {
    // The archive is not in this list: the constructor registers it separately, with a factory
    // that uses this fixture's context.
    ExerciseScreenFixture app{{ScreenNames::menu, ScreenNames::tables}};
    // Each message with whether the report was on screen when it came.
    QStringList said;

    explicit Fixture(const QStringList& rows = {})
    {
        // The rows go straight into the database before the archive is first opened, so they are
        // there when it reads.
        for (const QString& sql : rows)
            QVERIFY2(app.files.exec(sql), qPrintable(sql));
        app.navigator.registerScreen(ScreenNames::archive, [this] { return new ArchiveScreen(app.program.context); });
        // Keeps each message twice: plain in app.messages, and in said with a mark if the report
        // was already up. The state is read as the message arrives, since afterwards it could no
        // longer be told.
        MessageBox::setTestResponder([this](const QString& m) {
            app.messages << m;
            said << m + (reportUp() ? QStringLiteral(" [report up]") : QString());
        });
        // Starts on the exercise, so the archive has a screen to go back to when the pupil leaves
        // it.
        app.navigator.showScreen(ScreenNames::tables);
    }

    // Null until the archive has been opened once. The cast relies on the factory registered
    // above, which builds an ArchiveScreen under this name.
    ArchiveScreen* archive() const
    {
        return static_cast<ArchiveScreen*>(app.navigator.existingScreen(ScreenNames::archive));
    }
    ReportScreen* report() const { return archive() ? archive()->report() : nullptr; }
    // The report counts as up while it is the window's current panel; merely existing is not
    // enough, because it stays available after it is closed.
    bool reportUp() { return report() && app.navigator.window().currentPanel() == report(); }
    QWidget* current() { return app.navigator.window().currentScreen(); }

    // This and the lookups built on it dereference the archive, so open() must have run first. The
    // report's lookup needs the report to exist as well.
    template <class W> W* find(const QString& name) const { return archive()->findChild<W*>(name); }
    template <class W> W* inReport(const QString& name) const { return report()->findChild<W*>(name); }
    ButtonLabel* label(const char* name) const { return find<ButtonLabel>(QLatin1String(name)); }
    // Grids are numbered from 1 to 4, as in their object names: grid(4) finds "Grid4".
    ResultsGrid* grid(int n) const { return find<ResultsGrid>(QStringLiteral("Grid%1").arg(n)); }
    QString header() const { return find<QLabel>(QStringLiteral("LabNOME"))->text(); }

    // Opens the archive through the navigator, as the program does, then waits for the window to
    // be active because the searches type into focused boxes.
    void open()
    {
        app.navigator.openArchive();
        QVERIFY(archive());
        archive()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(archive()));
    }
    // Types into both boxes as a pupil would, then starts the search with Enter in the surname box
    // or with a click on LabCERCA.
    void search(const QString& nome, const QString& cognome, bool byEnter = false) const
    {
        for (auto [box, text] :
             {std::pair{QStringLiteral("NOME"), nome}, std::pair{QStringLiteral("COGNOME"), cognome}}) {
            QLineEdit* edit = find<QLineEdit>(box);
            edit->setFocus(Qt::TabFocusReason);
            // The boxes keep what was typed before, so the old text is selected and deleted first.
            // Without this a second search would add to the first.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
        }
        if (byEnter)
            QTest::keyClick(find<QLineEdit>(QStringLiteral("COGNOME")), Qt::Key_Return);
        else
            QTest::mouseClick(label("LabCERCA"), Qt::LeftButton);
    }
    void openReport() const { QTest::mouseClick(label("LabRielabora"), Qt::LeftButton); }
    // The archive has a label of the same name, so this one is looked up from the report.
    void reportBack() const
    {
        QTest::mouseClick(report()->findChild<ButtonLabel*>(QStringLiteral("LabTORNA")), Qt::LeftButton);
    }
};

// Puts the text at a column counted from 1: pad(10, text) writes nine spaces before it. The column
// must be at least 1.
QString pad(int column, const QString& text)
{
    return QString(column - 1, QLatin1Char(' ')) + text;
}

} // namespace

// Drives the archive and its report through clicks, keys and pointer moves on a real database.
// Each test states its rows as SQL, and Fixture stores them and starts the pupil in the tables
// exercise. What the screens show, say or print is then compared with values that can be traced
// back to those rows.
class ArchiveScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnThePupilAtWorkAndGoesBack();
    void searchesAndTornaRestore_data();
    void searchesAndTornaRestore();
    void incompleteSearchChangesNothing();
    void reportFollowsTheSearch();
    void reportMessagesAndFront_data();
    void reportMessagesAndFront();
    void reportPrintsThroughThePrinterOrPdf();
    void gridsAreTablesWithHeaders();
    void everythingIsReachableByKeyboard();
    void hoverColours();
    void screensFitEveryDisplay_data();
    void screensFitEveryDisplay();

private:
    // A member, so the folder lasts for all tests and is removed with the test object.
    QTemporaryDir m_home;
};

// Qt Test calls this once before the other tests, so the environment is set before any screen
// prints or looks for a folder.
void ArchiveScreenTest::initTestCase()
{
    // No printer anywhere, and a home of the test's own for the saved printouts.
    QVERIFY(m_home.isValid());
    // Names a socket that does not exist, so no print server answers and the report has to be
    // saved as a PDF.
    qputenv("CUPS_SERVER", QFile::encodeName(m_home.filePath(QStringLiteral("no-cups.sock"))));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // With the settings folder moved too, the user's own choice of documents folder is not read
    // and the default, Documents under HOME, applies.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

void ArchiveScreenTest::opensOnThePupilAtWorkAndGoesBack()
{
    Fixture s({observation(ExerciseScreenFixture::pupil, 7)});
    s.open();
    QCOMPARE(s.current(), s.archive());
    QCOMPARE(s.archive()->windowTitle(), QStringLiteral("Risultati conseguiti nelle esercitazioni"));
    QCOMPARE(s.header(), ExerciseScreenFixture::pupil);
    // Only the observation table holds the pupil: one message, the other grids empty.
    QCOMPARE(s.app.messages, QStringList{noQuestionnaires});
    QCOMPARE(s.grid(1)->cellText(1, 0), QString());
    QCOMPARE(s.grid(1)->horizontalHeaderItem(0)->text(), QString());
    QCOMPARE(s.grid(4)->corner(), QStringLiteral("Argomento"));
    QCOMPARE(s.grid(4)->verticalHeaderItem(1)->text(), QStringLiteral("Velandoria2"));
    // The 7 passed to observation() stands before the fixed 10, and the stored 2026-12-21 10:15:00
    // is shown as 21/12/2026 10:15, without seconds.
    QCOMPARE(s.grid(4)->cellText(1, 0), QStringLiteral("7"));
    QCOMPARE(s.grid(4)->cellText(1, 1), QStringLiteral("10"));
    QCOMPARE(s.grid(4)->cellText(1, 2), QStringLiteral("21/12/2026 10:15"));
    // The insert gave no value for this row, yet its count reads 0 and not blank, because the
    // pupil does have a row in this table.
    QCOMPARE(s.grid(4)->cellText(0, 0), QStringLiteral("0"));

    // A score saved while the archive was away shows at the next opening.
    QTest::mouseClick(s.label("LabTORNA"), Qt::LeftButton);
    QCOMPARE(s.current()->objectName(), ScreenNames::tables);
    // Added while another screen is shown, so the next opening must read the database again and
    // not show what it had.
    QVERIFY(s.app.files.exec(questionnaires(ExerciseScreenFixture::pupil, 8, "2026-12-21 11:00:00")));
    // Cleared so that the empty list expected below speaks for the second opening alone.
    s.app.messages.clear();
    s.open();
    QCOMPARE(s.app.messages, QStringList());
    QCOMPARE(s.grid(1)->verticalHeaderItem(1)->text(), QStringLiteral("Homo Habilis"));
    QCOMPARE(s.grid(1)->cellText(1, 0), QStringLiteral("8"));
    QCOMPARE(s.grid(1)->cellText(1, 1), QStringLiteral("21/12/2026 11:00"));
    QCOMPARE(s.grid(1)->rowCount(), 11);
    // The heading of row 8 is blank once trimmed, although the grid goes on to row 10.
    QCOMPARE(s.grid(1)->verticalHeaderItem(8)->text().trimmed(), QString());
}

void ArchiveScreenTest::searchesAndTornaRestore_data()
{
    // Steps: "B" or "C" searched, "report" opened and closed with its TORNA, "torna" on the archive.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("header");
    // The header is the name shown just before "torna", so it is the last pupil searched.
    QTest::newRow("B, torna") << QStringList{"B", "torna"} << pupilB;
    QTest::newRow("B, C, torna") << QStringList{"B", "C", "torna"} << pupilC;
    // Going back and forth between the same two pupils must not build up steps: one "torna" still
    // leaves the archive.
    QTest::newRow("B, C, B, C, torna") << QStringList{"B", "C", "B", "C", "torna"} << pupilC;
    QTest::newRow("B, report, back, torna") << QStringList{"B", "report", "torna"} << pupilB;
    QTest::newRow("B, report, back, C, report, back, torna")
        << QStringList{"B", "report", "C", "report", "torna"} << pupilC;
}

void ArchiveScreenTest::searchesAndTornaRestore()
{
    QFETCH(QStringList, steps);
    // The pupils are told apart by their scores, 6 for B and 9 for C. Each lacks one of the two
    // kinds of row the report uses, and the report has to open for both all the same.
    Fixture s({questionnaires(pupilB, 6, "2026-11-30 08:00:00"), questionnaires(pupilC, 9, "2026-12-01 08:30:00"),
               rewrite(pupilB, {"Di Luca.", "", ""}, "1, NULL, NULL"), concepts(pupilC, "1, 2, 3, 4, 5, 6")});
    s.open();
    for (const QString& step : steps) {
        QCOMPARE(s.current(), s.archive());
        if (step == QLatin1String("B")) {
            // Lower case and stray spaces must still find "BIANCHI LUCA"; the 6 shows that it is
            // B's row.
            s.search(QStringLiteral(" luca "), QStringLiteral("bianchi"));
            QCOMPARE(s.grid(1)->cellText(1, 0), QStringLiteral("6"));
        } else if (step == QLatin1String("C")) {
            // C is searched with Enter and B with a click, so the rows that use both exercise both
            // ways.
            s.search(QStringLiteral("Marco"), QStringLiteral("  VERDI"), true);
            QCOMPARE(s.grid(1)->cellText(1, 0), QStringLiteral("9"));
        } else if (step == QLatin1String("report")) {
            s.openReport();
            QVERIFY(s.reportUp());
            s.reportBack();
            QVERIFY(!s.reportUp());
            QCOMPARE(s.current(), s.archive());
        } else {
            // QTEST compares with the named column of the current row. It is checked here because
            // the next click leaves the archive.
            QTEST(s.header(), "header");
            QTest::mouseClick(s.label("LabTORNA"), Qt::LeftButton);
        }
    }
    // One "torna" goes straight back to the exercise, however many searches were made, and the
    // session is again that of the pupil at work and not of the last one looked up.
    QCOMPARE(s.app.session.currentStudent(), ExerciseScreenFixture::pupil);
    QCOMPARE(s.current()->objectName(), ScreenNames::tables);

    // The next opening is the pupil at work's again.
    s.open();
    // A search does not outlast the visit: the next opening starts from the pupil at work.
    QCOMPARE(s.header(), ExerciseScreenFixture::pupil);
}

void ArchiveScreenTest::incompleteSearchChangesNothing()
{
    Fixture s({questionnaires(ExerciseScreenFixture::pupil, 5, "2026-12-21 09:05:00")});
    s.open();
    // The surname is nothing but spaces, which must count as missing.
    s.search(QStringLiteral("luca"), QStringLiteral("   "));
    QCOMPARE(s.app.messages, QStringList{QStringLiteral("Il tuo nome non è completo..")});
    QCOMPARE(s.header(), ExerciseScreenFixture::pupil);
    // The 5 belongs to the pupil at work: a refused search leaves the grids as they were as well
    // as the header and the session.
    QCOMPARE(s.grid(1)->cellText(1, 0), QStringLiteral("5"));
    QCOMPARE(s.app.session.currentStudent(), ExerciseScreenFixture::pupil);
    // The boxes keep their text, also across openings.
    QTest::mouseClick(s.label("LabTORNA"), Qt::LeftButton);
    s.open();
    // The header goes back to the pupil at each opening, but the boxes are not cleared.
    QCOMPARE(s.find<QLineEdit>(QStringLiteral("NOME"))->text(), QStringLiteral("luca"));
}

void ArchiveScreenTest::reportFollowsTheSearch()
{
    const QString longText = PrintTexts::withEmoji(255);
    // Anna has every text and count filled, B just the second text and one total. Whatever the
    // report fails to clear between the two would show up as Anna's.
    Fixture s({rewrite(ExerciseScreenFixture::pupil, {"Il primo di Anna.", "Il secondo di Anna.", longText}, "5, 1, 2"),
               concepts(ExerciseScreenFixture::pupil, "11, 12, 13, 14, 15, 16"),
               rewrite(pupilB, {"", "Solo il secondo di Luca.", ""}, "NULL, 1, NULL"),
               QStringLiteral("INSERT INTO concetti (nome, sovragiusti) VALUES ('BIANCHI LUCA', 4)")});
    s.open();
    s.openReport();
    QVERIFY(s.reportUp());
    QCOMPARE(s.inReport<QPlainTextEdit>(QStringLiteral("Text3"))->toPlainText(), longText);
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabIndividuati2"))->text(), QStringLiteral("1"));
    // The wording follows the count: 1 gives the singular "IDEA CENTRALE", while the 5 of the
    // first text gives the plural.
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabIdee2"))->text(),
             QStringLiteral("HAI INDIVIDUATO          IDEA CENTRALE SU 5"));
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabIdee1"))->text(),
             QStringLiteral("HAI INDIVIDUATO          IDEE CENTRALI SU 5"));
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabData"))->text(), QStringLiteral("21/12/2026 09:05"));
    // The last of the six values 11 to 16, found in the second row and third column.
    QCOMPARE(s.inReport<ResultsGrid>(QStringLiteral("GridConcetti"))->cellText(1, 2), QStringLiteral("16"));
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabDataConcetti"))->text(), QStringLiteral("22/12/2026 11:45"));
    s.reportBack();

    // Pupil B stored less: nothing of Anna's may stay on screen.
    s.search(QStringLiteral("luca"), QStringLiteral("bianchi"));
    s.openReport();
    QVERIFY(s.reportUp());
    // One message for Anna at the opening and one for B at the search, since neither has a
    // questionnaire row. The report adds none, because B has a row in both of its tables.
    QCOMPARE(s.app.messages, (QStringList{noQuestionnaires, noQuestionnaires}));
    QCOMPARE(s.inReport<QPlainTextEdit>(QStringLiteral("Text1"))->toPlainText(), QString());
    QCOMPARE(s.inReport<QPlainTextEdit>(QStringLiteral("Text2"))->toPlainText(),
             QStringLiteral("Solo il secondo di Luca."));
    QCOMPARE(s.inReport<QPlainTextEdit>(QStringLiteral("Text3"))->toPlainText(), QString());
    // A count stored as NULL is shown as blank, not as 0, and the sentence beside it goes back to
    // the plural.
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabIndividuati1"))->text(), QString());
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabIndividuati3"))->text(), QString());
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabIdee3"))->text(),
             QStringLiteral("HAI INDIVIDUATO          IDEE CENTRALI SU 5"));
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabData"))->text(), QStringLiteral("21/12/2026 09:05"));
    const ResultsGrid* totals = s.inReport<ResultsGrid>(QStringLiteral("GridConcetti"));
    QCOMPARE(totals->cellText(0, 0), QStringLiteral("4"));
    // The insert for B gave the first total alone, so the other five cells must be blank instead
    // of keeping Anna's 12 to 16.
    for (auto [row, column] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}})
        QCOMPARE(totals->cellText(row, column), QString());
    QCOMPARE(s.inReport<QLabel>(QStringLiteral("LabDataConcetti"))->text(), QString());
}

void ArchiveScreenTest::reportMessagesAndFront_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("shown");
    const QString rewriteRow = rewrite(ExerciseScreenFixture::pupil, {"Uno.", "Due.", "Tre."}, "1, 2, 3");
    const QString conceptsRow = concepts(ExerciseScreenFixture::pupil, "1, 2, 3, 4, 5, 6");
    QTest::newRow("both") << QStringList{rewriteRow, conceptsRow} << QStringList{} << true;
    // The mark tells the order of events: a missing conceptualization is reported when the report
    // is already up.
    QTest::newRow("rielaboration only") << QStringList{rewriteRow} << QStringList{noConcepts + " [report up]"} << true;
    // No mark here: a missing rewrite is reported before the report comes up, and it comes up
    // nevertheless.
    QTest::newRow("conceptualization only") << QStringList{conceptsRow} << QStringList{noRewrite} << true;
    // With nothing to show, both messages come and the report stays closed.
    QTest::newRow("neither") << QStringList{} << QStringList{noRewrite, noConcepts} << false;
}

void ArchiveScreenTest::reportMessagesAndFront()
{
    QFETCH(QStringList, rows);
    // The added questionnaire row keeps the opening of the archive silent, so said holds just the
    // messages that come from opening the report.
    Fixture s(rows << questionnaires(ExerciseScreenFixture::pupil, 4, "2026-12-21 09:05:00"));
    s.open();
    s.openReport();
    QTEST(s.said, "said");
    QTEST(s.reportUp(), "shown");
    // True in all rows: the report stands in front of the archive and does not replace it as the
    // current screen.
    QCOMPARE(s.current(), s.archive());
    if (!s.reportUp())
        return;
    // The archive's labels lie under the report: the pupil leaves it with its own TORNA.
    ProgramWindow& window = s.app.navigator.window();
    // The archive's label is placed in window coordinates, and childAt() then tells what is in
    // front at that point. Finding the label itself would mean that it could still be clicked.
    const QPoint tornaBehind = s.label("LabTORNA")->mapTo(&window, s.label("LabTORNA")->rect().center());
    QVERIFY(window.childAt(tornaBehind) != s.label("LabTORNA"));
    s.reportBack();
    QVERIFY(!s.reportUp());
    QCOMPARE(s.current(), s.archive());
}

void ArchiveScreenTest::reportPrintsThroughThePrinterOrPdf()
{
    // The lengths are chosen for lines of 66 characters: 255 fills three lines and part of a
    // fourth, while 66 fills one exactly.
    const QString first = PrintTexts::composition(255);
    const QString third = PrintTexts::composition(66);
    // The counts are stored with a decimal part on purpose; 5.0 and 1.0 must be printed as 5 and
    // 1.
    Fixture s({rewrite(ExerciseScreenFixture::pupil, {first, "", third}, "5.0, NULL, 1.0"),
               concepts(ExerciseScreenFixture::pupil, "12, 3, 20, 5, 30, 7")});
    s.open();
    s.openReport();
    // Drops earlier messages, so the single one counted below comes from printing.
    s.app.messages.clear();
    QTest::mouseClick(s.inReport<ButtonLabel>(QStringLiteral("LabStampa")), Qt::LeftButton);

    // Lies under the HOME set in initTestCase, so the printout goes to the test's folder and not
    // to the user's.
    const QString folder = m_home.filePath(QStringLiteral("Documents"));
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString pdf = QDir(folder).filePath(QStringLiteral("Risultati ROSSI ANNA %1.pdf").arg(day));
    // If the file is missing, the failure lists what the folder does hold, which shows a wrong
    // name at once.
    QVERIFY2(QFile::exists(pdf), qPrintable(QDir(folder).entryList().join(", ")));
    QCOMPARE(s.app.messages.size(), 1);
    // The pupil has to be told where the file went, so the message must contain its full path.
    QVERIFY2(s.app.messages.constFirst().contains(pdf), qPrintable(s.app.messages.constFirst()));
    QVERIFY(s.reportUp());

    // The reader gets the printer's own margins, so the expected columns and blank lines do not
    // have to change with them.
    const PdfText::Page read = PdfText::read(pdf, TextPrinter::margins.left(), TextPrinter::margins.top());
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // After its full lines of 66 a text takes one line more for the rest, even if nothing is left,
    // and then a blank one. The first gives three full lines and 57 characters; the second, never
    // written, leaves just blank lines and a count without a number; the third gives one full line
    // followed by two blank ones.
    const QStringList expected{"",
                               "",
                               "",
                               "",
                               pad(10, "ROSSI ANNA"),
                               "",
                               pad(10, "21/12/2026 09:05"),
                               "",
                               "RIELABORAZIONE",
                               "",
                               pad(7, first.mid(0, 66)),
                               pad(7, first.mid(66, 66)),
                               pad(7, first.mid(132, 66)),
                               pad(7, first.mid(198)),
                               "",
                               pad(10, "Idee centrali individuate 5"),
                               "",
                               "",
                               "",
                               "",
                               "",
                               pad(10, "Idee centrali individuate"),
                               "",
                               "",
                               "",
                               pad(7, third),
                               "",
                               "",
                               pad(10, "Idee centrali individuate 1"),
                               "",
                               "",
                               "",
                               pad(10, "CONCETTUALIZZAZIONE"),
                               "",
                               pad(10, "SOVRACONCETTI: Giusti 12   Sbagliati 3"),
                               "",
                               pad(10, "CONCETTI: Giusti 20   Sbagliati 5"),
                               "",
                               pad(10, "SPAZIO-TEMPO: Giusti 30   Sbagliati 7")};
    // 255 - 3 × 66 = 57. This confirms that the sample has the length on which the expected lines
    // are built.
    QCOMPARE(first.mid(198).size(), 57);
    QCOMPARE(read.lines.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

void ArchiveScreenTest::gridsAreTablesWithHeaders()
{
    Fixture s({questionnaires(ExerciseScreenFixture::pupil, 8, "2026-12-21 09:05:00"),
               observation(ExerciseScreenFixture::pupil, 6),
               concepts(ExerciseScreenFixture::pupil, "1, 2, 3, 4, 5, 6")});
    s.open();
    // One cell to look up, with the text and the two headings a screen reader should give for it.
    struct Probe {
        QWidget* grid;
        int row;
        int column;
        QString text, rowHeader, columnHeader;
    };
    QList<Probe> probes{{s.grid(1), 1, 0, "8", "Homo Habilis", "Giusti"},
                        {s.grid(1), 1, 1, "21/12/2026 09:05", "Homo Habilis", "Quando"},
                        {s.grid(4), 1, 1, "10", "Velandoria2", "Su"}};
    // The report is opened between the two sets of probes because its grid can be looked up only
    // once the report exists.
    s.openReport();
    // The 6 is the last of the stored values 1 to 6, so a swap of rows or columns would give
    // another number.
    probes.append({s.inReport<ResultsGrid>(QStringLiteral("GridConcetti")), 1, 2, "6", "SBAGLIATI", "SPAZIO - TEMPO"});
    for (const Probe& p : probes) {
        // Asks through the accessibility interface and not through the widget, because that is
        // what a screen reader receives.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(p.grid);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->role(), QAccessible::Table);
        QVERIFY(!table->text(QAccessible::Name).isEmpty());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(p.row, p.column);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->text(QAccessible::Name), p.text);
        // A cell must lead to exactly one row heading and one column heading; without them, a
        // listener would hear a bare number.
        const QList<QAccessibleInterface*> rows = cell->tableCellInterface()->rowHeaderCells();
        const QList<QAccessibleInterface*> columns = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(columns.size(), 1);
        QCOMPARE(rows.first()->text(QAccessible::Name), p.rowHeader);
        QCOMPARE(columns.first()->text(QAccessible::Name), p.columnHeader);
    }
}

void ArchiveScreenTest::everythingIsReachableByKeyboard()
{
    Fixture s({questionnaires(ExerciseScreenFixture::pupil, 8, "2026-12-21 09:05:00"),
               rewrite(ExerciseScreenFixture::pupil, {"Uno.", "Due.", "Tre."}, "1, 2, 3")});
    s.open();
    // Presses Tab from the given widget and collects whatever gets focus, until it is back at the
    // start or outside the screen. The limit of 80 steps ends the walk if neither happens.
    const auto reachable = [](QWidget* from, QWidget* screen) {
        QSet<QWidget*> reached;
        from->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80; ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == from || !screen->isAncestorOf(QApplication::focusWidget()))
                break;
        }
        return reached;
    };
    const QSet<QWidget*> reached = reachable(s.find<QLineEdit>(QStringLiteral("NOME")), s.archive());
    // The name header and the four grids are wanted as well as the boxes and labels, so that
    // someone without a mouse can reach the results themselves.
    QList<QWidget*> wanted{s.find<QLineEdit>(QStringLiteral("COGNOME")), s.find<QLabel>(QStringLiteral("LabNOME"))};
    for (int n = 1; n <= 4; ++n)
        wanted << s.grid(n);
    // Taken from the screen and not from a list of names, so a label added later is checked too.
    for (ButtonLabel* label : s.archive()->findChildren<ButtonLabel*>())
        wanted << label;
    for (QWidget* w : wanted)
        QVERIFY2(reached.contains(w), qPrintable(w->objectName()));

    // Enter in the surname box searches; the search label answers Space.
    s.search(QStringLiteral("luca"), QStringLiteral("bianchi"), true);
    QCOMPARE(s.header(), pupilB);
    s.label("LabTORNA")->setFocus(Qt::TabFocusReason);
    // Space on a focused label acts as a click. The session name then confirms that the archive
    // was left after the search for B.
    QTest::keyClick(s.label("LabTORNA"), Qt::Key_Space);
    QCOMPARE(s.app.session.currentStudent(), ExerciseScreenFixture::pupil);

    s.open();
    s.label("LabRielabora")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.label("LabRielabora"), Qt::Key_Return);
    QVERIFY(s.reportUp());
    // Focus must start on the first text; left on the label behind the report, it would put the
    // keyboard in the wrong place.
    QCOMPARE(QApplication::focusWidget(), s.inReport<QWidget>(QStringLiteral("Text1")));
    // Tab stays inside the report and reaches all of it.
    const QSet<QWidget*> inReport = reachable(s.inReport<QWidget>(QStringLiteral("Text1")), s.report());
    for (const char* name : {"Text2", "Text3", "LabIndividuati1", "GridConcetti", "LabStampa", "LabEsci", "LabTORNA"})
        QVERIFY2(inReport.contains(s.inReport<QWidget>(QLatin1String(name))), name);
    for (QWidget* w : inReport)
        QVERIFY(s.report()->isAncestorOf(w));
}

void ArchiveScreenTest::hoverColours()
{
    Fixture s;
    s.open();
    const QColor lilac(0xC0, 0xC0, 0xFF);
    const QColor pink(0xFF, 0xC0, 0xFF);
    // Read before any pointer move, because this label does not return to its first colour: lilac
    // at the start, grey after the pointer has left.
    QCOMPARE(s.label("LabCERCA")->captionColour(), lilac);
    for (const char* name : {"LabCERCA", "LabTORNA", "Labesci", "LabRielabora"}) {
        QTest::mouseMove(s.label(name));
        QCOMPARE(s.label(name)->captionColour(), QColor(0xFF, 0x00, 0x00));
        // Moves to a point 5 pixels in from the bottom left corner of the archive, so that the
        // label gets its resting colour before the next one is tried.
        QTest::mouseMove(s.archive(), QPoint(5, s.archive()->height() - 5));
    }
    QCOMPARE(s.label("LabCERCA")->captionColour(), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(s.label("LabTORNA")->captionColour(), pink);
    QCOMPARE(s.label("Labesci")->captionColour(), pink);
    QCOMPARE(s.label("LabRielabora")->captionColour(), pink);
}

void ArchiveScreenTest::screensFitEveryDisplay_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<QSize>("display");
    // Each display gives two rows, one for the archive and one for the report, with the size in
    // the row name so that a failure tells which display it was.
    for (const QSize& size : LayoutCheck::displays()) {
        QTest::addRow("archive %dx%d", size.width(), size.height()) << false << size;
        QTest::addRow("report %dx%d", size.width(), size.height()) << true << size;
    }
}

void ArchiveScreenTest::screensFitEveryDisplay()
{
    QFETCH(bool, report);
    QFETCH(QSize, display);
    // Long contents on purpose: scores of two digits, texts of 255 characters, one of them all in
    // the wide letter M, and totals of up to three digits.
    Fixture s(
        {questionnaires(ExerciseScreenFixture::pupil, 10, "2026-12-21 09:05:00"),
         observation(ExerciseScreenFixture::pupil, 10),
         rewrite(ExerciseScreenFixture::pupil,
                 {PrintTexts::withEmoji(255), PrintTexts::composition(255), QString(255, QLatin1Char('M'))}, "1, 5, 0"),
         concepts(ExerciseScreenFixture::pupil, "123, 45, 678, 90, 111, 222")});
    s.open();
    Screen* screen = s.archive();
    QSize size = display;
    if (report) {
        s.openReport();
        screen = s.report();
        // The report keeps its shape, so the smaller of the two ratios to 1024 × 768 decides. On
        // 1920 × 1080 they are 1.875 and about 1.406, and the canvas is scaled by 1.406.
        const qreal scale = std::min(display.width() / 1024.0, display.height() / 768.0);
        size = QSize(qRound(ReportScreen::canvas.width() * scale), qRound(ReportScreen::canvas.height() * scale));
    }
    // Problems are collected as text and checked once at the end, so one run names everything that
    // does not fit at this size.
    QStringList problems = LayoutCheck::problems(*screen, size);
    // Every grid whole: no scroll bar, every column and row inside the grid.
    for (ResultsGrid* grid : screen->findChildren<ResultsGrid*>()) {
        // The space the grid needs is the row headings plus the sum of the column widths, and
        // likewise from top to bottom.
        const int right = grid->verticalHeader()->width() + grid->horizontalHeader()->length();
        const int bottom = grid->horizontalHeader()->height() + grid->verticalHeader()->length();
        // The frame takes room on both sides, so twice its width is taken off before comparing.
        if (right > grid->width() - 2 * grid->frameWidth() || bottom > grid->height() - 2 * grid->frameWidth())
            problems << grid->objectName() + QStringLiteral(" does not hold its cells");
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString header = grid->horizontalHeaderItem(c)->text();
            // A text wider than its column would be cut off, so headings are measured in the
            // header's font and cells in the grid's.
            if (grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) > grid->columnWidth(c))
                problems << QStringLiteral("%1 header %2 is clipped").arg(grid->objectName(), header);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->fontMetrics().horizontalAdvance(grid->cellText(r, c)) > grid->columnWidth(c))
                    problems << QStringLiteral("%1 cell %2,%3 is clipped").arg(grid->objectName()).arg(r).arg(c);
        }
    }
    // Compositions of 255 characters fit their boxes without a scroll bar.
    for (QPlainTextEdit* box : screen->findChildren<QPlainTextEdit*>()) {
        box->document()->setTextWidth(box->viewport()->width());
        if (box->document()->size().height() > box->viewport()->height())
            problems << box->objectName() + QStringLiteral(" needs a scroll bar");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(ArchiveScreenTest)
#include "ArchiveScreenTest.moc"
