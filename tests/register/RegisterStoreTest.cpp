// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include <QDateTime>

#include "../store/BothEngines.h"
#include "register/RegisterData.h"
#include "register/ResultsDeletion.h"
#include "register/TeacherPin.h"
#include "store/ResultsExport.h"
#include "store/ResultsStore.h"

namespace {

using T = Schema::ResultsTable;

// In alphabetical order these run luca, anna, sara, not the order declared here. The class test
// and the export test rely on that difference to tell sorted output from output kept in the order
// asked for.
const QString anna = QStringLiteral("ROSSI ANNA");
const QString luca = QStringLiteral("BIANCHI LUCA");
const QString sara = QStringLiteral("VERDI SARA");

// Every table a pupil can have a row in, and on the server the moments of their saves.
QStringList pupilTables()
{
    // The deletion test walks this list and wants no row left for the deleted pupils and at least
    // one for the kept pupil. A table added here must therefore also be filled there for every
    // pupil, or that test fails.
    QStringList names{QStringLiteral("questionari"), QStringLiteral("tabelle"),   QStringLiteral("schemi"),
                      QStringLiteral("osserva"),     QStringLiteral("rielabora"), QStringLiteral("concetti"),
                      QStringLiteral("classi"),      QStringLiteral("risposte"),  QStringLiteral("ultime_risposte")};
    if (StoreFixture::onServer())
        names << QStringLiteral("momenti");
    return names;
}

} // namespace

// QtTest calls init before and cleanup after each test function and each data row, so every test
// builds its own fixture and store. The tests write through the store or with plain SQL, then
// compare what the register code returns with what the tables hold.
class RegisterStoreTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsEveryPupilOfEveryTable();
    void classesAreKeptAsOneSpellingAndChange();
    void deletingTakesEveryRowOfThosePupilsOnly();
    void aDeletionThatFailsLeavesEverything();
    void pinForm_data();
    void pinForm();
    void pinIsKeptHashedAndLocksAfterFiveWrongTries();
    void exportOfChosenPupilsKeepsTheirOrder();

private:
    // Saves through the store, as the exercises do, so that the server also records its moments.
    void save(T table, const QString& nome, const Schema::FieldValues& values);
    // The work returns an error text, empty on success, which is why callers compare the result
    // with QString(). Anything richer than a text leaves the lambda through a captured reference.
    QString run(const std::function<QString(QSqlDatabase&)>& work) const { return m_store->withConnection(work); }
    // Counts through the fixture and not through m_store, so the check does not pass through the
    // store that wrote the rows.
    int rowsOf(const QString& table, const QString& nome) const
    {
        return m_files->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nome = '%2'").arg(table, nome)).toInt();
    }

    // Declared before m_store because members are destroyed in reverse order: the store goes
    // first, and the fixture it was opened on goes last. cleanup keeps the same order by hand.
    std::unique_ptr<StoreFixture> m_files;
    std::unique_ptr<ResultsStore> m_store;
};

// The skip comes before anything is built. The store opens the location that the fixture has just
// built, so these two steps cannot be swapped.
void RegisterStoreTest::init()
{
    SKIP_WITHOUT_SERVER();
    m_files = std::make_unique<StoreFixture>();
    QVERIFY(m_files->build());
    m_store = std::make_unique<ResultsStore>(QStringLiteral("register-store-test"));
    QVERIFY(m_store->open(m_files->location).ok);
}

void RegisterStoreTest::cleanup()
{
    m_store.reset();
    m_files.reset();
}

// Finds or creates the pupil's row in the table, then writes the given columns into it, so a test
// need not care whether the row exists. A QVERIFY that fails here leaves only this helper: the
// test is marked as failed, but its remaining lines still run.
void RegisterStoreTest::save(T table, const QString& nome, const Schema::FieldValues& values)
{
    const auto row = m_store->findOrCreate(table, nome);
    QVERIFY(row);
    QVERIFY2(m_store->save(*row, values), qPrintable(m_store->lastError()));
}

void RegisterStoreTest::readsEveryPupilOfEveryTable()
{
    // Only the second questionnaire gets a mark, so the first must later read as not present
    // instead of as zero.
    save(T::Questionari, anna, {{"homo habilis", 7}, {"data2", "2026-12-21 09:05:00"}});
    save(T::Tabelle, anna,
         {{"tabvelandoria1pun", 8}, {"tabvelandoria1err", 2}, {"datavelandoria1", "2026-12-22 10:00:00"}});
    save(T::Osserva, luca,
         {{"labvelandoria2", 3}, {"velandoriasu2", 6}, {"datalabvelandoria2", "2026-11-02 08:30:00"}});
    save(T::Rielabora, luca,
         {{"velandoria1", "Gli ominidi camminavano su due piedi."},
          {"velandoria3", "Il fuoco."},
          {"velandoria1 su", 5},
          {"velandoria1 indovinati", 4.0},
          {"velandoria3 su", 5},
          {"velandoria3 indovinati", 1.0}});
    save(T::Concetti, sara,
         {{"sovragiusti", 3.0},
          {"sovrasbagliati", 1.0},
          {"concettigiusti", 5.0},
          {"spaziotempogiusti", 2.0},
          {"data", "2026-12-23 12:00:00"}});

    RegisterData::Result read;
    QCOMPARE(run([&read](QSqlDatabase& db) { return (read = RegisterData::read(db)).error; }), QString());
    QCOMPARE(read.pupils.size(), std::size_t(3));
    // The map holds pointers into read.pupils, so read must not be assigned again while they are
    // in use. Looking pupils up by name keeps the test independent of the order in which they are
    // read.
    std::map<QString, const RegisterPupil*> byName;
    for (const RegisterPupil& pupil : read.pupils)
        byName[pupil.nome] = &pupil;
    using C = RegisterColumns::Index;
    const RegisterPupil& a = *byName.at(anna);
    QVERIFY(!a.score(C::FirstQuestionnaire).present);
    QCOMPARE(a.score(C::FirstQuestionnaire + 1).text(), QStringLiteral("7"));
    // Quality is a fraction in which higher is better: a mark of 7 gives 0.7.
    QCOMPARE(a.score(C::FirstQuestionnaire + 1).quality, 0.7);
    QCOMPARE(a.score(C::FirstTable).text(), QStringLiteral("8"));
    QCOMPARE(a.score(C::FirstTable + 1).text(), QStringLiteral("2"));
    // For errors the scale is turned round: 2 errors give 1 - 2/10 = 0.8.
    QCOMPARE(a.score(C::FirstTable + 1).quality, 0.8);
    QVERIFY(!a.score(C::FirstTable + 2).present);
    // The later of the two dates.
    QCOMPARE(a.score(C::LastResult).text(), QStringLiteral("22/12/2026 10:00"));

    const RegisterPupil& l = *byName.at(luca);
    // The result and its maximum come from two columns, 3 and 6, shown as one text and giving a
    // quality of 3/6 = 0.5.
    QCOMPARE(l.score(C::FirstObservation + 1).text(), QStringLiteral("3 su 6"));
    QCOMPARE(l.score(C::FirstObservation + 1).quality, 0.5);
    // Two texts were saved, under velandoria1 and velandoria3, and the gap between them does not
    // count.
    QCOMPARE(l.score(C::Compositions).text(), QStringLiteral("2"));
    // Ideas found are added up over both texts, 4 + 1 = 5, against a total of 5 + 5 = 10, hence
    // the quality of 0.5.
    QCOMPARE(l.score(C::CentralIdeas).text(), QStringLiteral("5"));
    QCOMPARE(l.score(C::CentralIdeas).quality, 0.5);
    QCOMPARE(l.score(C::LastResult).text(), QStringLiteral("02/11/2026 08:30"));

    const RegisterPupil& s = *byName.at(sara);
    // The right answers of the three kinds are added together: 3 + 5 + 2 = 10. Only one kind has
    // wrong answers saved, so that sum is 1.
    QCOMPARE(s.score(C::ConceptsRight).text(), QStringLiteral("10"));
    QCOMPARE(s.score(C::ConceptsWrong).text(), QStringLiteral("1"));
    QVERIFY(!s.score(C::Compositions).present);
    QCOMPARE(s.words, (QStringList{QStringLiteral("verdi"), QStringLiteral("sara")}));
}

void RegisterStoreTest::classesAreKeptAsOneSpellingAndChange()
{
    save(T::Questionari, anna, {{"australopiteco", 9}});
    save(T::Questionari, luca, {{"australopiteco", 4}});
    // The class is typed with blanks around it and in lower case. It must be stored trimmed and in
    // capitals, so that "  2b " and "2B" are one class.
    QCOMPARE(run([](QSqlDatabase& db) {
                 return RegisterData::assignClass(db, {anna, luca}, QStringLiteral("  2b "));
             }),
             QString());
    QCOMPARE(m_files->rows(QStringLiteral("SELECT nome, classe FROM classi ORDER BY nome")),
             (QStringList{QStringLiteral("BIANCHI LUCA|2B"), QStringLiteral("ROSSI ANNA|2B")}));
    QString error;
    QStringList ofClass;
    run([&](QSqlDatabase& db) {
        ofClass = ResultsDeletion::pupilsOfClass(db, QStringLiteral("2b"), &error);
        return error;
    });
    // Asking for "2b" finds the pupils stored under "2B". They come back in name order, although
    // anna was assigned first.
    QCOMPARE(ofClass, (QStringList{luca, anna}));

    // Only the outer blanks are dropped: the one inside "3 a" stays, giving "3 A".
    QCOMPARE(run([](QSqlDatabase& db) { return RegisterData::assignClass(db, {anna}, QStringLiteral("3 a")); }),
             QString());
    // An empty class does not remove the row. It is stored as "-", and the loop at the end shows
    // that reading turns that mark back into an empty string.
    QCOMPARE(run([](QSqlDatabase& db) { return RegisterData::assignClass(db, {luca}, QString()); }), QString());
    QCOMPARE(m_files->rows(QStringLiteral("SELECT nome, classe FROM classi ORDER BY nome")),
             (QStringList{QStringLiteral("BIANCHI LUCA|-"), QStringLiteral("ROSSI ANNA|3 A")}));
    RegisterData::Result read;
    run([&read](QSqlDatabase& db) { return (read = RegisterData::read(db)).error; });
    for (const RegisterPupil& pupil : read.pupils)
        QCOMPARE(pupil.classe, pupil.nome == anna ? QStringLiteral("3 A") : QString());
}

void RegisterStoreTest::deletingTakesEveryRowOfThosePupilsOnly()
{
    // All three pupils get the same rows, so luca, who is not deleted at first, shows whether a
    // deletion reaches too far.
    for (const QString& nome : {anna, luca, sara}) {
        save(T::Questionari, nome, {{"australopiteco", 9}, {"data1", "2026-12-21 09:05:00"}});
        save(T::Tabelle, nome, {{"tabvelandoria1pun", 8}});
        save(T::Schemi, nome, {{"giusti velandoria1", 4.0}});
        save(T::Osserva, nome, {{"labvelandoria", 3}});
        save(T::Rielabora, nome, {{"velandoria1", "Testo."}});
        save(T::Concetti, nome, {{"concettigiusti", 2.0}});
    }
    QCOMPARE(run([](QSqlDatabase& db) {
                 return RegisterData::assignClass(db, {anna, luca, sara}, QStringLiteral("2B"));
             }),
             QString());
    for (const QString& nome : {anna, luca, sara})
        for (const char* table : {"risposte", "ultime_risposte"})
            QVERIFY(m_files->exec(QStringLiteral("INSERT INTO %1 (nome, esercizio, argomento, voce, risposta, giusta, "
                                                 "quando) VALUES ('%2', 'questionario', 'australopiteco', '1', 'V', 1, "
                                                 "'2026-12-21 09:05:00')")
                                      .arg(QLatin1String(table), nome)));

    ResultsDeletion::Outcome outcome;
    QCOMPARE(run([&outcome](QSqlDatabase& db) {
                 return (outcome = ResultsDeletion::deletePupils(db, {anna, sara})).error;
             }),
             QString());
    for (const QString& table : pupilTables()) {
        QCOMPARE(rowsOf(table, anna), 0);
        QCOMPARE(rowsOf(table, sara), 0);
        QVERIFY2(rowsOf(table, luca) > 0, qPrintable(table));
    }
    // A lower bound and not an exact count: two pupils with one row in each of the nine common
    // tables already make 18 rows, and the server adds its moments.
    QVERIFY(outcome.removedRows >= 14);
    QCOMPARE(rowsOf(QStringLiteral("risposte"), luca), 1);
    QCOMPARE(
        m_files->scalar(QStringLiteral("SELECT australopiteco FROM questionari WHERE nome = '%1'").arg(luca)).toInt(),
        9);

    // A whole class by its name, in any case; a class nobody is in deletes nothing and says so.
    const QString none =
        run([](QSqlDatabase& db) { return ResultsDeletion::deleteClass(db, QStringLiteral("5z")).error; });
    // The message shows the class in its stored spelling, "5Z", although "5z" was asked for.
    QVERIFY2(none.contains(QStringLiteral("«5Z»")), qPrintable(none));
    // By now luca is the only pupil left in the class, so deleting it must empty every table of
    // his rows too.
    QCOMPARE(run([](QSqlDatabase& db) { return ResultsDeletion::deleteClass(db, QStringLiteral("2b")).error; }),
             QString());
    for (const QString& table : pupilTables())
        QCOMPARE(rowsOf(table, luca), 0);
}

void RegisterStoreTest::aDeletionThatFailsLeavesEverything()
{
    save(T::Questionari, anna, {{"australopiteco", 9}});
    save(T::Concetti, anna, {{"concettigiusti", 2.0}});
    // The last table refuses: what went before it must come back.
    if (StoreFixture::onServer()) {
        // PostgreSQL triggers call a function, so the function has to exist before the trigger
        // that names it.
        QVERIFY(m_files->exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                             "$$BEGIN RAISE EXCEPTION 'refused'; END$$")));
        QVERIFY(m_files->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON classi FOR EACH ROW EXECUTE FUNCTION refuse()")));
    } else {
        // In SQLite, RAISE(ABORT) undoes only the statement that failed. Rows deleted by earlier
        // statements come back only if the whole transaction is rolled back, which is what the
        // counts at the end check.
        QVERIFY(m_files->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON classi BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    // The trigger fires for each deleted row. Without this row in classi nothing would be refused,
    // and the deletion would succeed.
    QCOMPARE(run([](QSqlDatabase& db) { return RegisterData::assignClass(db, {anna}, QStringLiteral("2B")); }),
             QString());
    const QString error = run([](QSqlDatabase& db) { return ResultsDeletion::deletePupils(db, {anna}).error; });
    QVERIFY2(error.contains(QStringLiteral("Non è stato cancellato nulla")), qPrintable(error));
    QCOMPARE(rowsOf(QStringLiteral("questionari"), anna), 1);
    QCOMPARE(rowsOf(QStringLiteral("concetti"), anna), 1);
    QCOMPARE(rowsOf(QStringLiteral("classi"), anna), 1);
}

// The length limits are tested on both sides: 4 and 8 digits pass, 3 and 9 do not. The entries
// with a letter or a blank have an allowed length, so only the wrong character can make them fail.
// The arabic-indic row matters because QChar::isDigit accepts such digits, while a PIN must not.
void RegisterStoreTest::pinForm_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("four digits") << "1234" << true;
    QTest::newRow("eight digits") << "12345678" << true;
    QTest::newRow("three digits") << "123" << false;
    QTest::newRow("nine digits") << "123456789" << false;
    QTest::newRow("a letter") << "12a4" << false;
    QTest::newRow("a blank") << "12 34" << false;
    QTest::newRow("arabic-indic digits") << QStringLiteral("١٢٣٤") << false;
    QTest::newRow("empty") << "" << false;
}

void RegisterStoreTest::pinForm()
{
    QFETCH(QString, pin);
    QFETCH(bool, accepted);
    // formProblem returns a text that is empty when the PIN is acceptable, so the test depends on
    // whether there is a message and not on its wording.
    QCOMPARE(TeacherPin::formProblem(pin).isEmpty(), accepted);
}

void RegisterStoreTest::pinIsKeptHashedAndLocksAfterFiveWrongTries()
{
    // The time is an argument, so a test can move past the end of a lock without waiting for it.
    const auto check = [this](const QString& pin, qint64 now) {
        TeacherPin::Check result;
        run([&](QSqlDatabase& db) { return (result = TeacherPin::check(db, pin, now)).error; });
        return result;
    };
    using V = TeacherPin::Verdict;
    QCOMPARE(check(QStringLiteral("2468"), 0).verdict, V::NotChosen);
    QCOMPARE(run([](QSqlDatabase& db) { return TeacherPin::choose(db, QStringLiteral("2468")); }), QString());
    // Kept for the end of the test, where the same PIN chosen again must give a different row.
    const QStringList stored = m_files->rows(QStringLiteral("SELECT sale, impronta FROM docente"));
    QCOMPARE(stored.size(), 1);
    QVERIFY(!stored.front().contains(QStringLiteral("2468")));

    const qint64 start = 1'800'000'000'000;
    QCOMPARE(check(QStringLiteral("2468"), start).verdict, V::Right);
    // With five tries allowed, the loop makes wrong tries 1 to 4 and expects 4, 3, 2 and 1 left.
    // The fifth is made after the loop, because its verdict is Locked and no longer Wrong.
    for (int tries = 1; tries < TeacherPin::triesBeforeLock; ++tries) {
        const TeacherPin::Check wrong = check(QStringLiteral("1357"), start + tries);
        QCOMPARE(wrong.verdict, V::Wrong);
        QCOMPARE(wrong.triesLeft, TeacherPin::triesBeforeLock - tries);
    }
    // Read before the fifth try, so that this moment and the one read afterwards enclose the
    // server's. The 5000 milliseconds on either side allow for clocks that differ slightly.
    const qint64 beforeFifth = QDateTime::currentMSecsSinceEpoch();
    const TeacherPin::Check fifth = check(QStringLiteral("1357"), start + 10);
    QCOMPARE(fifth.verdict, V::Locked);
    if (StoreFixture::onServer()) {
        // The server counts on its own clock, and a PC cannot choose a PIN over the one there: only the owner
        // forgets it.
        QVERIFY(fifth.lockedUntil >= beforeFifth + TeacherPin::lockMilliseconds - 5000);
        QVERIFY(fifth.lockedUntil <= QDateTime::currentMSecsSinceEpoch() + TeacherPin::lockMilliseconds + 5000);
        QCOMPARE(check(QStringLiteral("2468"), start).verdict, V::Locked);
        QVERIFY(!run([](QSqlDatabase& db) { return TeacherPin::choose(db, QStringLiteral("1111")); }).isEmpty());
        // Forgetting the PIN also clears the lock: the next check says NotChosen, and a newly
        // chosen PIN opens at once.
        QCOMPARE(run([](QSqlDatabase& db) { return TeacherPin::reset(db); }), QString());
        QCOMPARE(check(QStringLiteral("2468"), start).verdict, V::NotChosen);
        QCOMPARE(run([](QSqlDatabase& db) { return TeacherPin::choose(db, QStringLiteral("2468")); }), QString());
        QCOMPARE(check(QStringLiteral("2468"), start).verdict, V::Right);
        // The steps below move time through the argument, which has no effect on the server's
        // lock.
        return;
    }
    // Here the lock is counted from the time passed with the fifth try, so its end is known
    // exactly.
    QCOMPARE(fifth.lockedUntil, start + 10 + TeacherPin::lockMilliseconds);
    // Locked, the right PIN does not open either, and another connection sees the same lock.
    QCOMPARE(check(QStringLiteral("2468"), start + 30'000).verdict, V::Locked);
    // The lock ends at lockedUntil itself: a check made at exactly that moment is already let
    // through.
    QCOMPARE(check(QStringLiteral("2468"), start + 10 + TeacherPin::lockMilliseconds).verdict, V::Right);
    // After the lock the count starts again.
    QCOMPARE(check(QStringLiteral("1357"), start + 200'000).triesLeft, TeacherPin::triesBeforeLock - 1);

    // A new PIN has a new salt.
    QCOMPARE(run([](QSqlDatabase& db) { return TeacherPin::choose(db, QStringLiteral("2468")); }), QString());
    QVERIFY(m_files->rows(QStringLiteral("SELECT sale, impronta FROM docente")) != stored);
    QCOMPARE(run([](QSqlDatabase& db) { return TeacherPin::reset(db); }), QString());
    QCOMPARE(check(QStringLiteral("2468"), start).verdict, V::NotChosen);
}

// Asks for sara before anna, the reverse of name order, plus a name that has no rows. The expected
// header is split into two literals because the A of "Alunno" is a hexadecimal digit and would
// otherwise be read as part of the last escape.
void RegisterStoreTest::exportOfChosenPupilsKeepsTheirOrder()
{
    for (const QString& nome : {anna, luca, sara})
        save(T::Questionari, nome, {{"australopiteco", 9}});
    ResultsExport::Result csv;
    QCOMPARE(run([&csv](QSqlDatabase& db) {
                 csv = ResultsExport::write(db, QStringList{sara, anna, QStringLiteral("NESSUNO QUI")});
                 return csv.error;
             }),
             QString());
    // Empty parts are skipped, so a line end after the last row does not count as a line.
    const QStringList lines = QString::fromUtf8(csv.csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header and two pupils: the unknown name adds neither a row nor an error, and luca, who
    // has results but was not chosen, is left out.
    QCOMPARE(lines.size(), 3);
    // The same file as velandoria-esporta writes: a byte-order mark, then the header.
    QVERIFY(csv.csv.startsWith("\xEF\xBB\xBF"
                               "Alunno;"));
    QVERIFY(lines[1].startsWith(sara + u';'));
    QVERIFY(lines[2].startsWith(anna + u';'));
}

BOTH_ENGINES_MAIN(RegisterStoreTest)
#include "RegisterStoreTest.moc"
