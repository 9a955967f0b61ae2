// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "../common/SilentOutput.h"
#include "../print/PdfText.h"
#include "../store/PostgresServer.h"
#include "../store/StoreFixture.h"
#include "../ui/LayoutCheck.h"
#include "app/ScreenNames.h"
#include "archive/ArchiveScreen.h"
#include "print/TextPrinter.h"
#include "program/Program.h"
#include "register/RegisterPrint.h"
#include "register/RegisterScreen.h"
#include "register/TeacherPin.h"
#include "session/ResultsSession.h"
#include "store/ResultsStore.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/ProgramWindow.h"

namespace {

// Drives the class register through real clicks and keys, and checks the result on screen, in the
// results file, in the exported CSV and in the printed PDF. A fixture fills a fresh results file
// with six pupils, opens a store and a screen over it, and collects messages and route calls; the
// tests then unlock the screen with the PIN and act through the fixture's helpers. Two tests do
// without that fixture: the one with the server away, and the one that goes through the whole
// program. The fixture must exist before its helpers are used, and the register must be unlocked
// before its table is read.
const QString pin = QStringLiteral("2468");

// Six pupils, in the order Italian collation gives them; each has done something different.
const QStringList pupils{QStringLiteral("BIANCHI NICOLÒ"), QStringLiteral("D'ANNA RICCARDO"),
                         QStringLiteral("ÈRCOLI PIA"),     QStringLiteral("ROSSI ANNA"),
                         QStringLiteral("ROSSINI MARCO"),  QStringLiteral("VERDI GIULIA")};

// Builds the INSERT statements from a pupil's place i in the list, so expected values can be
// worked out by hand. ROSSI ANNA is at 3: questionnaire score 10, dated 2026-12-13, 3 table points
// and 3 concepts. ÈRCOLI PIA, at 2, gets no questionnaire row, so the score 3 in the array goes
// unused.
QStringList fixtureRows()
{
    QStringList rows;
    const int scores[] = {6, 9, 3, 10, 7, 5};
    for (int i = 0; i < pupils.size(); ++i) {
        // Doubles the apostrophe for SQL: D'ANNA RICCARDO becomes D''ANNA RICCARDO inside the
        // quoted literal. Without it the literal would end after the D and the statement would
        // fail.
        const QString nome = QString(pupils[i]).replace(u'\'', QStringLiteral("''"));
        if (i != 2) // ÈRCOLI PIA has done only a table
            rows << QStringLiteral("INSERT INTO questionari (nome, australopiteco, data1) VALUES ('%1', %2, "
                                   "'2026-12-%3 09:00:00')")
                        .arg(nome)
                        .arg(scores[i])
                        .arg(10 + i);
        rows << QStringLiteral("INSERT INTO tabelle (nome, tabvelandoria1pun, tabvelandoria1err) VALUES ('%1', %2, 2)")
                    .arg(nome)
                    .arg(i);
        rows << QStringLiteral("INSERT INTO concetti (nome, concettigiusti) VALUES ('%1', %2)").arg(nome).arg(i);
        // The same answer goes into both the history and the latest answers, so a deletion has
        // rows to remove from either table.
        for (const char* table : {"risposte", "ultime_risposte"})
            rows << QStringLiteral("INSERT INTO %1 (nome, esercizio, argomento, voce, risposta, giusta, quando) VALUES "
                                   "('%2', 'tabella', 'velandoria1', '3', 'Homo erectus', 0, '2026-12-21 09:05:00')")
                        .arg(QLatin1String(table), nome);
    }
    return rows;
}

// The register on its own, over a results file holding the six pupils.
struct Fixture {
    // Members are destroyed in reverse order: the screen goes first, then the store, and the
    // results files last. Keep this order, since the screen is built over the store and the store
    // is opened on the files.
    StoreFixture files;
    ResultsStore store{QStringLiteral("register-screen-test")};
    QStringList messages;
    QStringList opened;
    int backs = 0;
    std::unique_ptr<RegisterScreen> screen;

    // The rows, and the PIN if wanted, are written before the store opens and the screen reads.
    // Without a PIN the register starts by asking the teacher to choose one; with it, it starts by
    // asking for 2468.
    explicit Fixture(bool withPin = false)
    {
        QVERIFY(files.build());
        for (const QString& sql : fixtureRows())
            QVERIFY2(files.exec(sql), qPrintable(sql));
        if (withPin)
            files.withConnection(QStringLiteral("pin"),
                                 [](QSqlDatabase& db) { QCOMPARE(TeacherPin::choose(db, pin), QString()); });
        QVERIFY(store.open(files.location).ok);
        // Messages are collected in a list for the tests to read. The responder holds a pointer to
        // this fixture, so it must not outlive it.
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        RegisterScreen::Routes routes;
        routes.back = [this] { ++backs; };
        routes.openPupil = [this](const QString& nome) { opened << nome; };
        screen = std::make_unique<RegisterScreen>(store, std::move(routes));
        screen->resize(1024, 768);
        screen->show();
        screen->activateWindow();
        // Key presses and focus changes need an active window, so the register is opened only once
        // the window system has made it so.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->open();
    }
    // Runs before the members are destroyed, so no later message can reach a list that is gone.
    ~Fixture() { MessageBox::setTestResponder({}); }

    // Looks a widget up by its object name. A name that is not there ends the whole run with that
    // name printed, so callers use the result without checking for null.
    template <class W> W* find(const QString& name) const
    {
        W* widget = screen->findChild<W*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    ButtonLabel* label(const char* name) const { return find<ButtonLabel>(QLatin1String(name)); }
    QTableView* table() const { return find<QTableView>(QStringLiteral("Registro")); }
    void click(const char* name) const { QTest::mouseClick(label(name), Qt::LeftButton); }
    // Replaces the contents of a box the way a teacher would, with Delete over the selected text
    // and then key by key, so whatever the screen does while someone types also happens here. An
    // empty text just clears the box.
    void type(const QString& box, const QString& text) const
    {
        QLineEdit* edit = find<QLineEdit>(box);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Types a PIN and presses Return without judging the outcome, so it serves for wrong PINs and
    // for the first of the two boxes as well.
    void enterPin(const QString& typed) const
    {
        type(QStringLiteral("Pin"), typed);
        QTest::keyClick(find<QLineEdit>(QStringLiteral("Pin")), Qt::Key_Return);
    }
    void unlock() const
    {
        enterPin(pin);
        QVERIFY(screen->isUnlocked());
    }
    // The names in the order the table shows them, after class filter, search and sort. Row
    // numbers from here fit the table's model, not the full list behind it.
    QStringList shown() const { return screen->filter().shownNames(); }
    int rowOf(const QString& nome) const { return int(shown().indexOf(nome)); }
    // The pupil must be among those shown: otherwise the row is -1 and there is no cell to click.
    // The row is scrolled into view before its rectangle is taken, because the rectangle is in
    // viewport coordinates and changes with scrolling. The modifiers let a second click add to the
    // selection.
    void clickRow(const QString& nome, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const QModelIndex index = table()->model()->index(rowOf(nome), 0);
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, modifiers, table()->visualRect(index).center());
    }
    // Clicks the middle of a column header. The section's viewport position already allows for
    // horizontal scrolling, so the point is right as long as the column is in view.
    void clickHeader(int column) const
    {
        QHeaderView* header = table()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    }
    // Picks a class by arrow keys, as from the keyboard. One of the two loops does the work: from
    // "Tutte le classi" at 0 to 2B at 2 it presses Down twice, and from "Senza classe" at 3 back
    // to 2B it presses Up once. A class that is not listed fails before the loops, which could not
    // reach -1.
    void chooseClass(const QString& text) const
    {
        QComboBox* combo = find<QComboBox>(QStringLiteral("Classe"));
        combo->setFocus(Qt::TabFocusReason);
        const int target = combo->findText(text);
        QVERIFY2(target >= 0, qPrintable(text));
        while (combo->currentIndex() < target)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > target)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    // Counts a pupil's rows straight from the results file, not from what the screen believes. The
    // apostrophe is doubled here as in the fixture rows, or D'ANNA RICCARDO could not be looked
    // up.
    int rowsOf(const QString& table, const QString& nome) const
    {
        return files
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nome = '%2'")
                        .arg(table, QString(nome).replace(u'\'', QStringLiteral("''"))))
            .toInt();
    }
};

// The tables that must hold nothing of a deleted pupil. The fixture puts no rows in schemi,
// osserva and rielabora, and classi is filled only when a test gives out a class.
const QStringList everyTable{
    QStringLiteral("questionari"), QStringLiteral("tabelle"),   QStringLiteral("schemi"),
    QStringLiteral("osserva"),     QStringLiteral("rielabora"), QStringLiteral("concetti"),
    QStringLiteral("classi"),      QStringLiteral("risposte"),  QStringLiteral("ultime_risposte")};

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first, and repeats a test for
// each row of its _data slot. Results files are built anew by each test, while the home folder is
// shared, so files written there stay for the tests that follow.
class RegisterScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstOpeningChoosesThePin_data();
    void firstOpeningChoosesThePin();
    void aWrongPinLocksAfterFiveTries();
    void leavingLocksTheRegisterAgain();
    void searchFindsPartsOfNames_data();
    void searchFindsPartsOfNames();
    void headersSortAndCellsShowTheirScore();
    void classesAreGivenAndFiltered();
    void deletingWithoutExportGoesTableByTable();
    void exportFirstWritesExactlyThosePupils();
    void exportAndPrintTakeWhatIsOnScreen();
    void enterOrDoubleClickOpensThePupil();
    void aFailedReadShowsNothingStale();
    void serverAwayOpensNothing();
    void onTheSchoolServerDeletingIsForTheOwner();
    void archiveTornaComesBackToTheRegister();
    void namesForAssistiveTechnology();
    void fitsEveryDisplay_data();
    void fitsEveryDisplay();

private:
    // Holds the exports and PDFs of the whole run and is removed with the test object. Tests that
    // write into it use different file names, so one does not find another's file in its way.
    QTemporaryDir m_home;
};

void RegisterScreenTest::initTestCase()
{
    // No printer, and a home of the test's own for the files the register writes.
    QVERIFY(m_home.isValid());
    // The socket named here does not exist, so no printer is found and printing ends in a PDF,
    // which the print test then reads. The three variables are set before any screen is made, so
    // that nothing has yet looked at the real ones.
    qputenv("CUPS_SERVER", QFile::encodeName(m_home.filePath(QStringLiteral("no-cups.sock"))));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

void RegisterScreenTest::firstOpeningChoosesThePin_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message"); // empty: the register opens
    QTest::newRow("the same twice") << pin << pin << QString();
    QTest::newRow("eight digits") << "12345678"
                                  << "12345678" << QString();
    QTest::newRow("two different") << pin << "2469"
                                   << "I due PIN non sono uguali";
    // The two entries agree, so the refusal can come only from the length: three digits where at
    // least four are needed. The row with eight digits tries the other end of the range.
    QTest::newRow("too short") << "246"
                               << "246"
                               << "da 4 a 8 cifre";
}

// Starts without a PIN, so the second box and the invitation to choose one must be there and the
// table hidden. An empty expected message means the PIN is accepted and the register opens;
// otherwise one message must explain the refusal and the register stays shut.
void RegisterScreenTest::firstOpeningChoosesThePin()
{
    QFETCH(QString, first);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    Fixture s;
    QVERIFY(s.find<QLineEdit>(QStringLiteral("RipetiPin"))->isVisible());
    QVERIFY(s.find<QLabel>(QStringLiteral("LabPin"))->text().contains(QStringLiteral("Scegli un PIN")));
    QVERIFY(!s.table()->isVisible());
    s.type(QStringLiteral("Pin"), first);
    QTest::keyClick(s.find<QLineEdit>(QStringLiteral("Pin")), Qt::Key_Return); // on to the second box
    s.type(QStringLiteral("RipetiPin"), repeated);
    QTest::keyClick(s.find<QLineEdit>(QStringLiteral("RipetiPin")), Qt::Key_Return);
    if (message.isEmpty()) {
        QCOMPARE(s.messages, QStringList());
        QVERIFY(s.screen->isUnlocked());
        QVERIFY(s.table()->isVisible());
        QCOMPARE(s.shown(), pupils);
        // Only a hash is kept, never the PIN.
        const QStringList stored = s.files.rows(QStringLiteral("SELECT sale, impronta FROM docente"));
        // One row: choosing a PIN stores it once, even though it was typed twice.
        QCOMPARE(stored.size(), 1);
        QVERIFY(!stored.front().contains(first));
    } else {
        QCOMPARE(s.messages.size(), 1);
        QVERIFY2(s.messages.front().contains(message), qPrintable(s.messages.front()));
        QVERIFY(!s.screen->isUnlocked());
        // After a refusal no pupil has been read into the model and nothing is stored in docente,
        // so the teacher is still without a PIN rather than with half of one.
        QCOMPARE(s.screen->model().rowCount(), 0);
        QCOMPARE(s.files.scalar(QStringLiteral("SELECT count(*) FROM docente")).toInt(), 0);
    }
}

// Follows the count of wrong PINs up to the lock. The loop stops one short of the limit: the first
// message says 4 tries are left, the fourth says one is, and the fifth wrong PIN, typed after the
// loop, brings the lock.
void RegisterScreenTest::aWrongPinLocksAfterFiveTries()
{
    Fixture s(true);
    // With a PIN already stored there is nothing to repeat, so the second box stays hidden.
    QVERIFY(!s.find<QLineEdit>(QStringLiteral("RipetiPin"))->isVisible());
    for (int tries = 1; tries < TeacherPin::triesBeforeLock; ++tries) {
        s.enterPin(QStringLiteral("1357"));
        QVERIFY(!s.screen->isUnlocked());
    }
    QCOMPARE(s.messages.size(), TeacherPin::triesBeforeLock - 1);
    QVERIFY2(s.messages.front().contains(QStringLiteral("ancora 4 tentativi")), qPrintable(s.messages.front()));
    QVERIFY2(s.messages.back().contains(QStringLiteral("ancora un tentativo")), qPrintable(s.messages.back()));
    s.messages.clear();
    s.enterPin(QStringLiteral("1357"));
    // value(0) gives an empty string when there is no message, so a missing one shows up as a
    // failed check and not as a read past the end of the list.
    QVERIFY2(s.messages.value(0).contains(QStringLiteral("Troppi PIN sbagliati")), qPrintable(s.messages.value(0)));
    // Locked, the right PIN does not open it either; nothing of the pupils is on screen.
    s.messages.clear();
    s.enterPin(pin);
    QVERIFY(!s.screen->isUnlocked());
    QVERIFY2(s.messages.value(0).contains(QStringLiteral("Troppi PIN sbagliati")), qPrintable(s.messages.value(0)));
    QCOMPARE(s.screen->model().rowCount(), 0);
    QVERIFY(!s.table()->isVisible());
    // The minute over, the right PIN opens it.
    QVERIFY(s.files.exec(QStringLiteral("UPDATE docente SET \"bloccato fino\" = 1000")));
    // The lock is kept in the docente table and not just in the screen: changing the row is enough
    // for the same screen, never reopened, to accept the PIN.
    s.unlock();
}

void RegisterScreenTest::leavingLocksTheRegisterAgain()
{
    Fixture s(true);
    s.unlock();
    // Makes sure the pupils were loaded, so that the empty model after TORNA shows they were
    // removed and not that they had never been read.
    QCOMPARE(s.screen->model().rowCount(), pupils.size());
    s.click("LabTORNA");
    QCOMPARE(s.backs, 1);
    QVERIFY(!s.screen->isUnlocked());
    QCOMPARE(s.screen->model().rowCount(), 0);
    // The typed PIN must go too, or the next person at the computer could open the register with
    // Return.
    QVERIFY(s.find<QLineEdit>(QStringLiteral("Pin"))->text().isEmpty());
}

void RegisterScreenTest::searchFindsPartsOfNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("nothing typed") << QString() << pupils;
    QTest::newRow("start of a surname") << "ros" << QStringList{"ROSSI ANNA", "ROSSINI MARCO"};
    QTest::newRow("start of a first name") << "Giu" << QStringList{"VERDI GIULIA"};
    // The two words may match in either order and in different parts of the name. D'ANNA RICCARDO
    // is found through the part after the apostrophe and RICCARDO, ROSSI ANNA through ANNA and
    // ROSSI; ROSSINI MARCO has no "anna" and drops out.
    QTest::newRow("name and part of surname") << "anna r" << QStringList{"D'ANNA RICCARDO", "ROSSI ANNA"};
    // Accents are ignored in what is typed as well as in what is stored. ROSSÌ counts as "rossi",
    // which also begins ROSSINI, so both pupils are found.
    QTest::newRow("accent typed, none stored") << "ROSSÌ" << QStringList{"ROSSI ANNA", "ROSSINI MARCO"};
    QTest::newRow("accent stored, none typed") << "nicolo" << QStringList{"BIANCHI NICOLÒ"};
    QTest::newRow("accented capital stored") << "ercoli" << QStringList{"ÈRCOLI PIA"};
    QTest::newRow("extra blanks") << "  rossi   anna " << QStringList{"ROSSI ANNA"};
    QTest::newRow("swapped order") << "anna rossi" << QStringList{"ROSSI ANNA"};
    // Each typed word needs a word of its own in the name. ROSSI ANNA and D'ANNA RICCARDO have one
    // "anna" apiece, so the second one finds nothing left to match.
    QTest::newRow("one word twice") << "anna anna" << QStringList{};
    QTest::newRow("nobody") << "zeta" << QStringList{};
}

void RegisterScreenTest::searchFindsPartsOfNames()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    Fixture s(true);
    s.unlock();
    s.type(QStringLiteral("Cerca"), typed);
    QCOMPARE(s.shown(), found);
    // The names come from the filter and the count from the table's model; both are checked so
    // that what is on screen agrees with what the filter reports.
    QCOMPARE(s.table()->model()->rowCount(), found.size());
}

// Clicks on the same header turn the order round, and a click on another header starts again from
// ascending. The scores are compared as numbers: going up, they are none, 5, 6, 7, 9, 10, whereas
// as text 10 would come before 5.
void RegisterScreenTest::headersSortAndCellsShowTheirScore()
{
    Fixture s(true);
    s.unlock();
    const int column = RegisterColumns::FirstQuestionnaire;
    const QModelIndex rossi = s.table()->model()->index(s.rowOf(QStringLiteral("ROSSI ANNA")), column);
    QCOMPARE(rossi.data().toString(), QStringLiteral("10"));
    // A full score of 10 gives quality 1.0, the top of the scale behind the cell's look. The index
    // is used before any sorting, because a model index does not stay good once the rows move.
    QCOMPARE(rossi.data(RegisterModel::QualityRole).toDouble(), 1.0);
    s.clickHeader(column);
    // ÈRCOLI PIA never did it: first, before every score.
    QCOMPARE(s.shown(), (QStringList{"ÈRCOLI PIA", "VERDI GIULIA", "BIANCHI NICOLÒ", "ROSSINI MARCO", "D'ANNA RICCARDO",
                                     "ROSSI ANNA"}));
    s.clickHeader(column);
    QCOMPARE(s.shown().front(), QStringLiteral("ROSSI ANNA"));
    QCOMPARE(s.shown().back(), QStringLiteral("ÈRCOLI PIA"));
    s.clickHeader(RegisterColumns::Pupil);
    QCOMPARE(s.shown(), pupils);
    // The sort holds while the teacher types.
    s.clickHeader(RegisterColumns::Pupil);
    // The second click on the names has turned them to descending. The search then leaves ROSSINI
    // before ROSSI, the reverse of their alphabetical order, so a sort lost while typing would
    // show.
    s.type(QStringLiteral("Cerca"), QStringLiteral("ros"));
    QCOMPARE(s.shown(), (QStringList{"ROSSINI MARCO", "ROSSI ANNA"}));
}

// Gives classes by the button and by Return, then filters by them. The typed class is tidied
// first: "2b" is stored as 2B, and "1A " loses its blank, so that one class cannot appear under
// two spellings.
void RegisterScreenTest::classesAreGivenAndFiltered()
{
    Fixture s(true);
    s.unlock();
    QCOMPARE(s.find<QComboBox>(QStringLiteral("Classe"))->currentText(), QStringLiteral("Tutte le classi"));
    s.clickRow(QStringLiteral("ROSSI ANNA"));
    s.clickRow(QStringLiteral("VERDI GIULIA"), Qt::ControlModifier);
    s.type(QStringLiteral("NuovaClasse"), QStringLiteral("2b"));
    s.click("LabDaiClasse");
    QCOMPARE(s.messages, QStringList());
    // A plain click replaces the earlier selection, so ÈRCOLI PIA alone gets 1A and the two pupils
    // in 2B keep their class.
    s.clickRow(QStringLiteral("ÈRCOLI PIA"));
    s.type(QStringLiteral("NuovaClasse"), QStringLiteral("1A "));
    QTest::keyClick(s.find<QLineEdit>(QStringLiteral("NuovaClasse")), Qt::Key_Return);
    QComboBox* combo = s.find<QComboBox>(QStringLiteral("Classe"));
    QStringList choices;
    for (int i = 0; i < combo->count(); ++i)
        choices << combo->itemText(i);
    // The classes in use stand in order between the two fixed choices, which are for everyone and
    // for pupils without a class.
    QCOMPARE(choices, (QStringList{"Tutte le classi", "1A", "2B", "Senza classe"}));
    s.chooseClass(QStringLiteral("2B"));
    QCOMPARE(s.shown(), (QStringList{"ROSSI ANNA", "VERDI GIULIA"}));
    s.chooseClass(QStringLiteral("Senza classe"));
    QCOMPARE(s.shown(), (QStringList{"BIANCHI NICOLÒ", "D'ANNA RICCARDO", "ROSSINI MARCO"}));
    // The class filter and the search together.
    s.chooseClass(QStringLiteral("2B"));
    s.type(QStringLiteral("Cerca"), QStringLiteral("giulia"));
    QCOMPARE(s.shown(), QStringList{"VERDI GIULIA"});
    QCOMPARE(s.files.scalar(QStringLiteral("SELECT classe FROM classi WHERE nome = 'VERDI GIULIA'")).toString(),
             QStringLiteral("2B"));

    // Nobody chosen: the teacher is told, nothing changes.
    s.table()->clearSelection();
    s.click("LabDaiClasse");
    // The list was never cleared in this test, so a size of one also shows that giving out 1A
    // raised no message.
    QCOMPARE(s.messages.size(), 1);
}

// Opens the delete panel twice, once to cancel and once to confirm. Deleting must clear the pupil
// from the tables listed above while the rows of two others, one on each side in the list, stay.
void RegisterScreenTest::deletingWithoutExportGoesTableByTable()
{
    Fixture s(true);
    s.unlock();
    s.clickRow(QStringLiteral("D'ANNA RICCARDO"));
    s.click("LabCancella");
    // Clicking Cancella deletes nothing yet: it opens a panel that names the pupils and counts
    // what would go. The deletion waits for LabConfermaCancella.
    QFrame* panel = s.find<QFrame>(QStringLiteral("PannelloCancella"));
    QVERIFY(panel->isVisible());
    const QString summary = s.find<QLabel>(QStringLiteral("LabRiepilogo"))->text();
    QVERIFY2(summary.contains(QStringLiteral("un alunno: D'ANNA RICCARDO")), qPrintable(summary));
    // D'ANNA RICCARDO has a questionnaire, a table and concepts.
    QVERIFY2(summary.contains(QStringLiteral("i suoi risultati: questionari di 1 alunno, tabelle di 1 alunno, "
                                             "concettualizzazioni di 1 alunno e la sua classe")),
             qPrintable(summary));
    // Annulla: nothing goes.
    s.click("LabAnnulla");
    QVERIFY(!panel->isVisible());
    QCOMPARE(s.rowsOf(QStringLiteral("questionari"), QStringLiteral("D'ANNA RICCARDO")), 1);

    s.clickRow(QStringLiteral("D'ANNA RICCARDO"));
    s.click("LabCancella");
    s.click("LabConfermaCancella");
    for (const QString& table : everyTable)
        QCOMPARE(s.rowsOf(table, QStringLiteral("D'ANNA RICCARDO")), 0);
    for (const QString& other : {QStringLiteral("BIANCHI NICOLÒ"), QStringLiteral("ROSSI ANNA")}) {
        QCOMPARE(s.rowsOf(QStringLiteral("questionari"), other), 1);
        QCOMPARE(s.rowsOf(QStringLiteral("tabelle"), other), 1);
        QCOMPARE(s.rowsOf(QStringLiteral("concetti"), other), 1);
        QCOMPARE(s.rowsOf(QStringLiteral("risposte"), other), 1);
    }
    QVERIFY(!s.shown().contains(QStringLiteral("D'ANNA RICCARDO")));
    QCOMPARE(s.shown().size(), pupils.size() - 1);
    // One message for the whole test: neither opening the panel nor cancelling it says anything,
    // and the deletion reports once.
    QCOMPARE(s.messages.size(), 1);
    QVERIFY(s.messages.front().contains(QStringLiteral("cancellati")));
}

// Deletes a whole class after exporting it from the delete panel. It first tries a file name
// already taken, which must leave that file as it was, then a free one, and then confirms. The
// panel stays usable throughout, so a refused export does not lose the choice of pupils.
void RegisterScreenTest::exportFirstWritesExactlyThosePupils()
{
    Fixture s(true);
    s.unlock();
    // A whole class: choose it, then select every row.
    s.clickRow(QStringLiteral("ROSSI ANNA"));
    s.clickRow(QStringLiteral("ROSSINI MARCO"), Qt::ControlModifier);
    s.type(QStringLiteral("NuovaClasse"), QStringLiteral("3C"));
    s.click("LabDaiClasse");
    s.chooseClass(QStringLiteral("3C"));
    s.table()->setFocus();
    // Ctrl+A takes the rows the table shows. With the filter on 3C these are two, not the six of
    // the register, and the summary must say so.
    QTest::keyClick(s.table(), Qt::Key_A, Qt::ControlModifier);
    s.click("LabCancella");
    const QString summary = s.find<QLabel>(QStringLiteral("LabRiepilogo"))->text();
    QVERIFY2(summary.contains(QStringLiteral("2 alunni: ROSSI ANNA, ROSSINI MARCO")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("questionari di 2 alunni")), qPrintable(summary));
    const QString documents = m_home.filePath(QStringLiteral("Documents"));
    // The panel proposes a file in Documents under the test's own home. The path is compared with
    // native separators because that is how the box shows it.
    QVERIFY2(
        s.find<QLineEdit>(QStringLiteral("FileCancellati"))->text().startsWith(QDir::toNativeSeparators(documents)),
        qPrintable(s.find<QLineEdit>(QStringLiteral("FileCancellati"))->text()));

    // A file already there is never written over.
    const QString taken = m_home.filePath(QStringLiteral("classe-3C.csv"));
    {
        // The inner block closes the file, so its contents are on disk before the register meets
        // it and before it is read back.
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("del docente");
    }
    s.type(QStringLiteral("FileCancellati"), taken);
    s.click("LabEsportaPrima");
    QVERIFY2(s.messages.value(0).contains(QStringLiteral("c'è già")), qPrintable(s.messages.value(0)));
    QFile kept(taken);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("del docente"));

    const QString path = m_home.filePath(QStringLiteral("classe-3C-nuovo.csv"));
    // Drops the refusal, so that the single message counted below belongs to the second export.
    s.messages.clear();
    s.type(QStringLiteral("FileCancellati"), path);
    s.click("LabEsportaPrima");
    QCOMPARE(s.messages.size(), 1);
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A header and two pupils. Empty parts are skipped, so the line end after the last pupil does
    // not count as a fourth line.
    QCOMPARE(lines.size(), 3);
    // Fields are separated by semicolons, with the first questionnaire right after the name: 10
    // for ROSSI ANNA at place 3 and 7 for ROSSINI MARCO at place 4, as the fixture wrote them.
    QVERIFY(lines[1].startsWith(QStringLiteral("ROSSI ANNA;10;")));
    QVERIFY(lines[2].startsWith(QStringLiteral("ROSSINI MARCO;7;")));

    s.click("LabConfermaCancella");
    for (const QString& table : everyTable) {
        QCOMPARE(s.rowsOf(table, QStringLiteral("ROSSI ANNA")), 0);
        QCOMPARE(s.rowsOf(table, QStringLiteral("ROSSINI MARCO")), 0);
    }
    QCOMPARE(s.rowsOf(QStringLiteral("questionari"), QStringLiteral("VERDI GIULIA")), 1);
    // The class has no pupils left: it is gone from the choices, and the register shows everyone.
    QCOMPARE(s.find<QComboBox>(QStringLiteral("Classe"))->findText(QStringLiteral("3C")), -1);
    // Four pupils of six remain. A filter still set to the vanished class would show none.
    QCOMPARE(s.shown().size(), pupils.size() - 2);
}

// Sorts by score and then searches for "ros", which gives ROSSINI MARCO with 7 before ROSSI ANNA
// with 10. Their names alone would give the opposite order, so the CSV and the PDF can match only
// if they follow the screen's sort as well as its filter.
void RegisterScreenTest::exportAndPrintTakeWhatIsOnScreen()
{
    Fixture s(true);
    s.unlock();
    s.clickHeader(RegisterColumns::FirstQuestionnaire);
    s.type(QStringLiteral("Cerca"), QStringLiteral("ros"));
    const QString path = m_home.filePath(QStringLiteral("registro-ros.csv"));
    s.type(QStringLiteral("FileEsporta"), path);
    s.click("LabEsporta");
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[1].startsWith(QStringLiteral("ROSSINI MARCO;")));
    QVERIFY(lines[2].startsWith(QStringLiteral("ROSSI ANNA;")));

    s.messages.clear();
    s.click("LabStampa");
    QCOMPARE(s.messages.size(), 1);
    const QString folder = m_home.filePath(QStringLiteral("Documents"));
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("Registro della classe*.pdf")});
    // Documents is shared by the whole run, so this count holds as long as no earlier test prints
    // the register. A new test that prints should look after its own PDF.
    QCOMPARE(pdfs.size(), 1);
    const PdfText::Page read =
        PdfText::read(QDir(folder).filePath(pdfs.front()), TextPrinter::margins.left(), TextPrinter::margins.top());
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    const QString text = read.lines.join(u'\n');
    QVERIFY2(text.contains(QStringLiteral("2 alunni")), qPrintable(text));
    QVERIFY(text.indexOf(QStringLiteral("ROSSINI MARCO")) < text.indexOf(QStringLiteral("ROSSI ANNA")));
    QVERIFY(!text.contains(QStringLiteral("VERDI")));
    // A line longer than the register's set width would not fit the page layout, so the limit is
    // checked on what reached the paper.
    for (const QString& line : read.lines)
        QVERIFY2(line.size() <= RegisterPrint::lineWidth, qPrintable(line));
}

void RegisterScreenTest::enterOrDoubleClickOpensThePupil()
{
    Fixture s(true);
    s.unlock();
    s.clickRow(QStringLiteral("VERDI GIULIA"));
    QTest::keyClick(s.table(), Qt::Key_Return);
    QCOMPARE(s.opened, QStringList{"VERDI GIULIA"});
    // A cell in column 3, not the name, since a double click anywhere along the row should open
    // its pupil.
    const QModelIndex index = s.table()->model()->index(s.rowOf(QStringLiteral("BIANCHI NICOLÒ")), 3);
    // As the system delivers a double click: a click, then the second press as a double click.
    const QPoint where = s.table()->visualRect(index).center();
    QTest::mouseClick(s.table()->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseDClick(s.table()->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    // One entry for each gesture: the single click that comes before the double click must not
    // open the pupil by itself, nor may the pupil be opened twice.
    QCOMPARE(s.opened, (QStringList{"VERDI GIULIA", "BIANCHI NICOLÒ"}));
}

void RegisterScreenTest::aFailedReadShowsNothingStale()
{
    Fixture s(true);
    s.unlock();
    QCOMPARE(s.screen->model().rowCount(), pupils.size());
    // Takes away one of the tables the register reads while the others stay readable. The refresh
    // must then empty the list: neither the earlier pupils nor a partly read register may be left
    // to pass for current results.
    QVERIFY(s.files.exec(QStringLiteral("ALTER TABLE concetti RENAME TO concetti_via")));
    s.click("LabAggiorna");
    QCOMPARE(s.screen->model().rowCount(), 0);
    QVERIFY2(s.find<QLabel>(QStringLiteral("LabStato"))->text().contains(QStringLiteral("non si leggono")),
             qPrintable(s.find<QLabel>(QStringLiteral("LabStato"))->text()));
}

// Uses a store of its own, because the shared fixture expects results it can write to. The local
// part can still be built and the store opened with the server away, so the trouble first shows
// when the register looks for the PIN.
void RegisterScreenTest::serverAwayOpensNothing()
{
    QTemporaryDir dir;
    // Nothing listens on port 9 of this machine: the server is away from the start.
    const ResultsLocation away =
        ResultsLocation::choose(QStringLiteral("postgresql://velandoria@127.0.0.1:9/velandoria"),
                                dir.filePath(QStringLiteral("velandoria.db")), dir.path());
    QVERIFY(DatabaseBuilder::build(away, StoreFixture::topics()).ok);
    ResultsStore store(QStringLiteral("register-away"));
    QStringList messages;
    store.setFailureReporter([&messages](const QString& m) { messages << m; });
    MessageBox::setTestResponder([&messages](const QString& m) { messages << m; });
    // A missing driver would also keep the register shut, and the test would then pass for the
    // wrong reason. It therefore fails here and names the package.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        QFAIL("the PostgreSQL driver is missing (libqt6sql6-psql)");
    QVERIFY(store.open(away).ok);
    RegisterScreen screen(store, {});
    screen.resize(1024, 768);
    screen.show();
    screen.open();
    QLabel* gate = screen.findChild<QLabel*>(QStringLiteral("LabPin"));
    QVERIFY2(gate->text().contains(QStringLiteral("non risponde")), qPrintable(gate->text()));
    QLineEdit* typed = screen.findChild<QLineEdit*>(QStringLiteral("Pin"));
    typed->setFocus();
    // Even the PIN the other tests use must not open the register, because with the server away
    // there is nothing to check it against.
    QTest::keyClicks(typed, pin);
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(!screen.isUnlocked());
    QCOMPARE(screen.model().rowCount(), 0);
    // The responder refers to the local list of messages, so it is taken away before the list goes
    // out of scope.
    MessageBox::setTestResponder({});
}

// Runs the same register on a real PostgreSQL server, and is skipped where none can be started.
// From here the pupils can be read, but a deletion is answered with a message that points to the
// velandoria-server command.
void RegisterScreenTest::onTheSchoolServerDeletingIsForTheOwner()
{
    PostgresServer server;
    if (!server.isRunning())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + server.problem()));
    // A hook shared by all store fixtures: the next one built puts its results on this server. It
    // is cleared as soon as the fixture exists, since it refers to the local server and would
    // otherwise send later tests there. The inner block makes the fixture go before the server
    // does.
    StoreFixture::serverDatabase = [&server] { return server.createDatabase(); };
    {
        Fixture s(true);
        StoreFixture::serverDatabase = nullptr;
        s.unlock();
        // The same order as from the local file, accents and apostrophe included, so the server's
        // own sorting does not show through.
        QCOMPARE(s.shown(), pupils);
        QVERIFY(s.find<QLabel>(QStringLiteral("LabStato"))->text().contains(QStringLiteral("server della scuola")));
        s.clickRow(QStringLiteral("ROSSI ANNA"));
        s.click("LabCancella");
        QCOMPARE(s.messages.size(), 1);
        QVERIFY2(s.messages.front().contains(QStringLiteral("velandoria-server cancella")),
                 qPrintable(s.messages.front()));
        QVERIFY(!s.find<QFrame>(QStringLiteral("PannelloCancella"))->isVisible());
        // The refusal is checked in the database as well as on screen: the pupil's row is still
        // there.
        QCOMPARE(s.rowsOf(QStringLiteral("questionari"), QStringLiteral("ROSSI ANNA")), 1);

        // The server goes away: what was read is not left on screen as if it were current.
        QVERIFY(server.stop());
        s.click("LabAggiorna");
        QCOMPARE(s.screen->model().rowCount(), 0);
        QVERIFY2(s.find<QLabel>(QStringLiteral("LabStato"))->text().contains(QStringLiteral("non risponde")),
                 qPrintable(s.find<QLabel>(QStringLiteral("LabStato"))->text()));
    }
}

// Goes from the archive to the register, to a pupil's results and back again, in the whole
// program. TORNA in the archive must return to the register when the pupil was opened from there,
// and TORNA in the register must return to the archive.
void RegisterScreenTest::archiveTornaComesBackToTheRegister()
{
    StoreFixture files;
    QVERIFY(files.build());
    for (const QString& sql : fixtureRows())
        QVERIFY(files.exec(sql));
    QStringList messages;
    MessageBox::setTestResponder([&messages](const QString& m) { messages << m; });
    Program program(std::make_unique<SilentOutput>());
    QVERIFY(program.start(files.path));
    Navigator& n = program.navigator();
    n.window().show();
    n.openArchive();
    auto* archive = static_cast<ArchiveScreen*>(n.existingScreen(ScreenNames::archive));
    auto* link = archive->findChild<ButtonLabel*>(QStringLiteral("LabRegistro"));
    QCOMPARE(QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name),
             QStringLiteral("Registro della classe"));
    QCOMPARE(QAccessible::queryAccessibleInterface(link)->role(), QAccessible::Button);
    QTest::mouseClick(link, Qt::LeftButton);
    // The cast gives null if the click led to another screen, so the next check catches it.
    auto* reg = qobject_cast<RegisterScreen*>(n.window().currentScreen());
    QVERIFY(reg);
    // No PIN has been chosen in these results, so the first opening asks for it twice, and Return
    // in the second box confirms both.
    for (const char* box : {"Pin", "RipetiPin"}) {
        QLineEdit* edit = reg->findChild<QLineEdit*>(QLatin1String(box));
        edit->setFocus();
        QTest::keyClicks(edit, pin);
    }
    QTest::keyClick(reg->findChild<QLineEdit*>(QStringLiteral("RipetiPin")), Qt::Key_Return);
    QVERIFY(reg->isUnlocked());
    QTest::keyClicks(reg->findChild<QLineEdit*>(QStringLiteral("Cerca")), QStringLiteral("ros"));
    auto* table = reg->findChild<QTableView*>(QStringLiteral("Registro"));
    // The search leaves ROSSI ANNA at row 0 and ROSSINI MARCO at row 1. Taking the second row
    // shows that the pupil opened is the one clicked and not simply the first.
    const QModelIndex second = table->model()->index(1, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(second).center());
    // Enter on the keypad is a different key from Return, which another test uses; both must open
    // the pupil.
    QTest::keyClick(table, Qt::Key_Enter);

    QCOMPARE(n.window().currentScreen(), archive);
    QCOMPARE(archive->findChild<QLabel*>(QStringLiteral("LabNOME"))->text(), QStringLiteral("ROSSINI MARCO"));
    QCOMPARE(program.session().currentStudent(), QStringLiteral("ROSSINI MARCO"));
    QTest::mouseClick(archive->findChild<ButtonLabel*>(QStringLiteral("LabTORNA")), Qt::LeftButton);
    // The register as it was: open, the same search, the same row chosen; the pupil at work is back.
    QCOMPARE(n.window().currentScreen(), reg);
    QVERIFY(reg->isUnlocked());
    QCOMPARE(reg->findChild<QLineEdit*>(QStringLiteral("Cerca"))->text(), QStringLiteral("ros"));
    QCOMPARE(table->currentIndex().row(), 1);
    // Looking at a pupil's results makes that pupil the current one for a while. On return nobody
    // is current again, as before, so that later work is not saved under ROSSINI MARCO.
    QCOMPARE(program.session().currentStudent(), ResultsSession::nobody);
    // And the register's own TORNA goes back to the archive, locking the register.
    QTest::mouseClick(reg->findChild<ButtonLabel*>(QStringLiteral("LabTORNA")), Qt::LeftButton);
    QCOMPARE(n.window().currentScreen(), archive);
    QVERIFY(!reg->isUnlocked());
    MessageBox::setTestResponder({});
}

// Finds the controls by the names a screen reader would give, first on the PIN page and then in
// the open register, and checks their roles, the cells of the table and the way round by Tab.
void RegisterScreenTest::namesForAssistiveTechnology()
{
    Fixture s;
    // Returns the first widget whose accessible name matches or, for a label that works as a
    // button, whose caption does. It gives null when there is none, and the callers check for
    // that.
    const auto named = [&s](const QString& name) {
        for (QWidget* widget : s.screen->findChildren<QWidget*>())
            if (widget->accessibleName() == name ||
                (qobject_cast<ButtonLabel*>(widget) && static_cast<ButtonLabel*>(widget)->caption() == name))
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
    for (const QString& name : {QStringLiteral("PIN del docente"), QStringLiteral("Ripeti il PIN")}) {
        QWidget* widget = named(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->role(), QAccessible::EditableText);
    }
    s.enterPin(pin);
    s.type(QStringLiteral("RipetiPin"), pin);
    QTest::keyClick(s.find<QLineEdit>(QStringLiteral("RipetiPin")), Qt::Key_Return);
    QVERIFY(s.screen->isUnlocked());
    const QList<std::pair<QString, QAccessible::Role>> controls{
        {QStringLiteral("Registro della classe"), QAccessible::Table},
        {QStringLiteral("Cerca un alunno"), QAccessible::EditableText},
        {QStringLiteral("Classe"), QAccessible::ComboBox},
        {QStringLiteral("Cancella i risultati"), QAccessible::Button},
        {QStringLiteral("Stampa il registro"), QAccessible::Button},
        {QStringLiteral("Esporta"), QAccessible::Button}};
    for (const auto& [name, role] : controls) {
        QWidget* widget = named(name);
        QVERIFY2(widget, qPrintable(name));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(face->role(), role);
        // A drop-down's name on this platform is what it shows; its caption reaches the reader as its label.
        if (role == QAccessible::ComboBox)
            QCOMPARE(widget->accessibleName(), name);
        else
            QCOMPARE(face->text(QAccessible::Name), name);
    }
    // The table is a real table: its cells and headers reach a screen reader.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(s.table());
    // Null if the widget offers no table to assistive technology, in which case the rows and cells
    // below could not be read out.
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), pupils.size());
    QCOMPARE(cells->columnCount(), int(RegisterColumns::count));
    // Row 3 counts from zero and is the fourth pupil, ROSSI ANNA, as in the list the fixture uses.
    QCOMPARE(cells->cellAt(3, RegisterColumns::Pupil)->text(QAccessible::Name), QStringLiteral("ROSSI ANNA"));
    // Every control is reached by Tab.
    QSet<QWidget*> reached;
    s.find<QLineEdit>(QStringLiteral("Cerca"))->setFocus(Qt::TabFocusReason);
    // Notes the focused widget before moving on, so the search box counts too. Forty steps leave
    // room for more than one round, and a set makes repeats harmless. A table that kept Tab for
    // moving between its cells could use up the steps and leave the other controls unreached.
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const QString& name :
         {QStringLiteral("Registro della classe"), QStringLiteral("Classe"), QStringLiteral("Cancella i risultati"),
          QStringLiteral("Stampa il registro"), QStringLiteral("Esporta"), QStringLiteral("TORNA")})
        QVERIFY2(reached.contains(named(name)), qPrintable(name));
}

void RegisterScreenTest::fitsEveryDisplay_data()
{
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<QSize>("display");
    // Two rows for each display, because the PIN page and the open register are laid out
    // differently and can fail separately.
    for (const QSize& size : LayoutCheck::displays()) {
        QTest::addRow("PIN %dx%d", size.width(), size.height()) << false << size;
        QTest::addRow("register %dx%d", size.width(), size.height()) << true << size;
    }
}

// Gathers the problems in a list instead of stopping at the first, so that one run tells all that
// is wrong at a display. The general layout check comes first; headers, cells and the delete panel
// are then measured by hand, against their own fonts.
void RegisterScreenTest::fitsEveryDisplay()
{
    QFETCH(bool, unlocked);
    QFETCH(QSize, display);
    Fixture s(true);
    if (unlocked)
        s.unlock();
    QStringList problems = LayoutCheck::problems(*s.screen, display);
    if (unlocked) {
        QHeaderView* header = s.table()->horizontalHeader();
        // The headers grow with the screen as the cells do.
        if (header->font().pixelSize() != s.table()->font().pixelSize())
            problems << QStringLiteral("headers at %1 px, cells at %2 px")
                            .arg(header->font().pixelSize())
                            .arg(s.table()->font().pixelSize());
        for (int c = 0; c < header->count(); ++c) {
            const QString text = s.table()->model()->headerData(c, Qt::Horizontal).toString();
            // The huge rectangle lets the text take its natural size, line breaks included, and
            // the result is then compared with the room the section has. Measuring inside the
            // section itself would mix the two.
            const QRect needed = header->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignCenter, text);
            if (needed.width() > header->sectionSize(c) || needed.height() > header->height())
                problems << QStringLiteral("header %1 is clipped").arg(text);
        }
        for (int r = 0; r < s.table()->model()->rowCount(); ++r)
            for (int c = 0; c < header->count(); ++c) {
                const QModelIndex index = s.table()->model()->index(r, c);
                // Cells are measured as a single line, so width is what matters: a text wider than
                // its column would be cut.
                if (s.table()->fontMetrics().horizontalAdvance(index.data().toString()) > header->sectionSize(c))
                    problems << QStringLiteral("cell %1 of %2 is clipped").arg(index.data().toString()).arg(c);
            }
        // The delete panel, up, fits too.
        s.clickRow(QStringLiteral("ROSSI ANNA"));
        s.click("LabCancella");
        QFrame* panel = s.find<QFrame>(QStringLiteral("PannelloCancella"));
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            // These texts wrap, so they are measured at the label's present width, where too much
            // text shows as extra height. The width can be exceeded only by something that cannot
            // be broken, such as one long word.
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(QPoint(), label->size()), int(label->alignment()) | Qt::TextWordWrap, label->text());
            if (needed.height() > label->height() || needed.width() > label->width())
                problems << QStringLiteral("panel text %1 is clipped").arg(label->text().left(30));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Supplies the main function with the application object the widgets need. The .moc file is
// included after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(RegisterScreenTest)
#include "RegisterScreenTest.moc"
