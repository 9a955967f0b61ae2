// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

#include "PostgresServer.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "store/ResultsImport.h"
#include "store/ResultsStore.h"
#include "store/ServerSetup.h"

using Table = Schema::ResultsTable;

// The school's server as its technician prepares it with velandoria-server, and the PCs' role that pupils
// could borrow: what that role may not do, a server that stalls or turns the PC away, a PC whose clock is
// wrong, and an outbox damaged on the PC.
class SchoolServerTest final : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once, then init before each test function and before each row of
    // its data. A slot ending in _data fills the rows that the slot of the same name reads with
    // QFETCH.
    void initTestCase();
    void init();
    void prepareMakesTheRoleAndIsSafeToRunAgain();
    void ownerWhoIsNoSuperuserPrepares();
    void checkTellsWhatARoleMayDo();
    void pcRoleCannotTamper_data();
    void pcRoleCannotTamper();
    void pcRoleSavesAndTheHistoryTellsFromWhere();
    void saveWaitingOnTheServerGoesToTheOutbox_data();
    void saveWaitingOnTheServerGoesToTheOutbox();
    void permanentErrorNamesTheSettingAtEveryStart_data();
    void permanentErrorNamesTheSettingAtEveryStart();
    void offlineResultsFollowTheServersClock_data();
    void offlineResultsFollowTheServersClock();
    void damagedOutboxIsMovedAside();
    void answersOfAWaitingSaveArriveWithIt();
    void exportReadsTheServerTheProgramUses();
    void importOntoTheServerKeepsItsLaterResults();
    void onlyTheOwnerDeletesPupils();

private:
    // A new database prepared by the tool for the PCs' role pc_scuola; f's own connections are the owner's.
    bool prepare(const StoreFixture& f, const QString& role = QStringLiteral("pc_scuola"), QString* output = nullptr);
    // A PC that logs in as role, with the outbox its start makes.
    ResultsLocation pcStarting(const StoreFixture& f, const QString& role = QStringLiteral("pc_scuola")) const;

    // One server for the whole run. Roles belong to the server and not to one database, so a
    // change to pc_scuola outlives the fixture that made it: a test that takes away its LOGIN has
    // to give it back.
    std::unique_ptr<PostgresServer> m_server;
};

namespace {

const QStringList bankTitles = {QStringLiteral("L'Australopiteco"), QStringLiteral("Durante il Neolitico")};
const ResultsStore::PupilRow anna{Table::Questionari, QStringLiteral("ROSSI ANNA")};

// Runs the tool to its end and returns what it printed. The exit code goes to status, or -1 when
// the tool crashed, so a check for 0 cannot take a crash for success.
QString runTool(const QStringList& arguments, int* status)
{
    QProcess tool;
    // Errors and normal output come back as one text, so a failed check can show both.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(SERVER_TOOL), arguments);
    tool.waitForFinished(60000);
    *status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAll());
}

// The error the server gives for one statement run as location's role; empty when it ran.
QString errorRunning(const ResultsLocation& location, const QString& sql)
{
    // The inner block ends the lives of the connection and its query before removeDatabase, which
    // would otherwise warn that the connection is still in use. databaseText keeps the server's
    // own words, which the refusals are compared with; a failed login is marked "no connection" so
    // that it is not taken for a refusal.
    QString error;
    {
        QSqlDatabase db = location.addServerConnection(QStringLiteral("pupil"));
        if (!ResultsLocation::openServer(db))
            error = QStringLiteral("no connection: ") + db.lastError().text();
        else if (QSqlQuery query(db); !query.exec(sql))
            error = query.lastError().databaseText();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pupil"));
    return error;
}

// Empty when libfaketime is in neither place; the clock test then skips or fails the rows that
// need it.
QString fakeTimeLibrary()
{
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1"})
        if (QFile::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    return {};
}

} // namespace

void SchoolServerTest::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    // A skip here skips every test of the class, so a PC without PostgreSQL does not report
    // failures.
    if (!m_server->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + m_server->problem()));
    // Must be set before the first StoreFixture is made, because from here on the databases come
    // from this server.
    StoreFixture::serverDatabase = [this] { return m_server->createDatabase(); };
    // pc_scuola exists before any prepara, so the tests that use it take the path of a role
    // already there. The making of a role is tested with other names.
    m_server->createRole(QStringLiteral("pc_scuola"));
}

void SchoolServerTest::init()
{
    // Starts the server again if it is down, so a test does not depend on the state the one before
    // it left.
    QVERIFY(m_server->isRunning() || m_server->start());
}

// Runs "prepara" as the owner, who is the default user of address(). The output is handed over
// even when the tool fails, and a failure is also logged, since the callers see only true or
// false.
bool SchoolServerTest::prepare(const StoreFixture& f, const QString& role, QString* output)
{
    int status = 0;
    const QString printed = runTool({"prepara", m_server->address(f.location.database), "--utente-pc", role}, &status);
    if (output)
        *output = printed;
    if (status != 0)
        qWarning().noquote() << printed;
    return status == 0;
}

ResultsLocation SchoolServerTest::pcStarting(const StoreFixture& f, const QString& role) const
{
    // Each call starts a PC on the fixture's own folder, so several calls with the same fixture
    // work with the same folder and the same database.
    const ResultsLocation location =
        ResultsLocation::choose(m_server->address(f.location.database, role), f.path, f.dir.path());
    DatabaseBuilder::build(location, StoreFixture::topics());
    return location;
}

void SchoolServerTest::prepareMakesTheRoleAndIsSafeToRunAgain()
{
    StoreFixture f;
    QString printed;
    // pc_nuovo is a role that initTestCase does not make, so this first run has to create it.
    QVERIFY(prepare(f, "pc_nuovo", &printed));
    QVERIFY2(printed.contains("Creato l'utente pc_nuovo, senza password"), qPrintable(printed));
    QVERIFY(f.build());
    ResultsStore owner;
    QVERIFY(owner.open(f.location, bankTitles).ok);
    // A result saved between the two runs shows whether the second one keeps the data.
    QVERIFY(owner.save(anna, {{"australopiteco", 6}, {"data1", "2026-05-04 10:00:00"}}));

    // The second run must find the role and report it, without claiming to have made it again.
    // printed is overwritten by each call, so the check for "Creato" looks at this run alone.
    QVERIFY(prepare(f, "pc_nuovo", &printed));
    QVERIFY2(printed.contains("L'utente pc_nuovo c'era già"), qPrintable(printed));
    QVERIFY(!printed.contains("Creato"));
    // Columns are joined with a bar and a timestamp is written in ISO form with milliseconds, so
    // 2026-05-04 10:00:00 comes back as 2026-05-04T10:00:00.000.
    QCOMPARE(f.rows("SELECT nome, australopiteco, data1 FROM questionari"),
             QStringList{"ROSSI ANNA|6|2026-05-04T10:00:00.000"});
    // Still 8 questions: the second run neither emptied the bank nor added it twice.
    QCOMPARE(f.scalar("SELECT count(*) FROM domande").toInt(), 8);

    int status = 0;
    runTool({"prepara", m_server->address(f.location.database), "--utente-pc", "velandoria"}, &status);
    QVERIFY(status != 0); // the PCs may not log in as the owner
    // A role's name cannot be bound as a value in SQL, so one carrying a statement must be
    // refused. The count that follows proves that domande was not dropped.
    runTool({"prepara", m_server->address(f.location.database), "--utente-pc", "x; DROP TABLE domande"}, &status);
    QVERIFY(status != 0);
    QCOMPARE(f.scalar("SELECT count(*) FROM domande").toInt(), 8);
}

void SchoolServerTest::ownerWhoIsNoSuperuserPrepares()
{
    // As the README makes it: an owner that may create roles, and its database.
    m_server->createRole("proprietario");
    // CREATEROLE lets the owner make the PCs' role without being a superuser, and owning the
    // database lets it prepare the tables there.
    QVERIFY(m_server->run("postgres",
                          {"ALTER ROLE proprietario CREATEROLE", "CREATE DATABASE della_scuola OWNER proprietario"}));
    int status = 0;
    const QString printed = runTool(
        {"prepara", m_server->address("della_scuola", "proprietario"), "--utente-pc", "pc_della_scuola"}, &status);
    QVERIFY2(status == 0, qPrintable(printed));
    QVERIFY2(printed.contains("Creato l'utente pc_della_scuola"), qPrintable(printed));
    // The tool makes the role without a password, so it gets one here before controlla logs in
    // with it.
    QVERIFY(m_server->run("postgres", {"ALTER ROLE pc_della_scuola PASSWORD '" + m_server->password() + "'"}));
    const QString pc = runTool({"controlla", m_server->address("della_scuola", "pc_della_scuola")}, &status);
    QVERIFY2(status == 0 && pc.contains("Non può fare nient'altro"), qPrintable(pc));
}

void SchoolServerTest::checkTellsWhatARoleMayDo()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    int status = 0;
    // controlla reports on the role that its address logs in as, so the same command judges the PC
    // here and the owner further down.
    const QString pc = runTool({"controlla", pcStarting(f).shown()}, &status);
    QCOMPARE(status, 0);
    QVERIFY2(pc.contains("Legge i risultati e le domande: sì") &&
                 pc.contains("Salva attraverso le funzioni del programma: sì") &&
                 pc.contains("Non può fare nient'altro") && !pc.contains("Attenzione"),
             qPrintable(pc));
    // The warning must show up for a role that can do too much; without this the missing
    // "Attenzione" for the PC would prove little.
    const QString owner = runTool({"controlla", m_server->address(f.location.database)}, &status);
    QVERIFY2(owner.contains("Attenzione") && owner.contains("superutente") && owner.contains("UPDATE su «questionari»"),
             qPrintable(owner));

    // The grants of a set-up by hand are taken back by the next prepara.
    QVERIFY(m_server->run(f.location.database, {"GRANT UPDATE ON questionari, momenti TO pc_scuola"}));
    // The extra right has to be seen first. Otherwise the last check would also pass if controlla
    // did not notice such grants at all.
    QVERIFY(runTool({"controlla", pcStarting(f).shown()}, &status).contains("UPDATE su «momenti»"));
    QVERIFY(prepare(f));
    QVERIFY(!runTool({"controlla", pcStarting(f).shown()}, &status).contains("Attenzione"));
}

void SchoolServerTest::pcRoleCannotTamper_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refusal");
    // The placeholders are a number that makes the first argument differ in every row, the table,
    // the fields as a JSON list of name and value pairs, and the time elapsed since the save. The
    // chained arg calls fill the lowest numbers first: arg(1) takes %1, the pair of texts takes %2
    // and %3, and arg(0) takes %4.
    const QString save = "SELECT velandoria_salva('x%1', '%2', 'ROSSI ANNA', '%3', '[]', %4, 'in linea')";
    QTest::newRow("every pupil's score") << "UPDATE questionari SET australopiteco = 10"
                                         << "permission denied";
    QTest::newRow("a new pupil's row") << "INSERT INTO questionari (nome) VALUES ('FINTO')"
                                       << "permission denied";
    QTest::newRow("the moments of the results") << "UPDATE momenti SET momento = 9e15"
                                                << "permission denied";
    QTest::newRow("the deliveries") << "DELETE FROM consegne"
                                    << "permission denied";
    QTest::newRow("the history, rewritten") << "DELETE FROM storia"
                                            << "permission denied";
    QTest::newRow("the PIN's key, read") << "SELECT impronta FROM docente"
                                         << "permission denied";
    QTest::newRow("the PIN, rewritten") << "UPDATE docente SET impronta = 'x'"
                                        << "permission denied";
    QTest::newRow("the PIN, made anew") << "INSERT INTO docente (chiave, impronta) VALUES ('registro', 'x')"
                                        << "permission denied";
    QTest::newRow("a class, given directly") << "INSERT INTO classi (nome, classe) VALUES ('ROSSI ANNA', '1A')"
                                             << "permission denied";
    // Writing to classi directly is refused by the row above, so the function is the PC's way in
    // and has to check the length itself: 41 letters are too many.
    QTest::newRow("a class, through the function, too long")
        << "SELECT velandoria_classe('ROSSI ANNA', repeat('A', 41))"
        << "classe troppo lunga";
    QTest::newRow("the question bank") << "UPDATE domande SET risposta1 = 1 - risposta1"
                                       << "permission denied";
    QTest::newRow("a table of its own") << "CREATE TABLE mia (a int)"
                                        << "permission denied";
    // From here on the rows call a function the role may use, so the refusal comes from the
    // function's own checks on its arguments and not from missing permissions.
    QTest::newRow("a word for a count") << save.arg(1).arg("questionari", "[[\"australopiteco\", \"dieci\"]]").arg(0)
                                        << "non va bene";
    // A signed two-byte integer ends at 32767, so 40000 does not fit.
    QTest::newRow("a count beyond two bytes")
        << save.arg(2).arg("questionari", "[[\"australopiteco\", 40000]]").arg(0) << "non va bene";
    QTest::newRow("a fraction for a count")
        << save.arg(3).arg("questionari", "[[\"australopiteco\", 2.5]]").arg(0) << "non va bene";
    // The text has the right shape but February has no 30th day, so a check of the format alone
    // would let it through.
    QTest::newRow("a date that is none")
        << save.arg(4).arg("questionari", "[[\"data1\", \"2026-02-30 10:00:00\"]]").arg(0) << "non va bene";
    // nome says whose row it is. If it could be saved like a score, one pupil's row could be
    // turned into another's, so it is answered like a field that does not exist.
    QTest::newRow("the key") << save.arg(5).arg("questionari", "[[\"nome\", \"ALTRO\"]]").arg(0) << "non esiste";
    // Once the JSON is read, the field's name is australopiteco" = 1; -- and its quotation mark
    // would close a quoted column name if it were pasted into a statement. It must be refused as
    // an unknown field.
    QTest::newRow("a field smuggling SQL")
        << save.arg(6).arg("questionari", "[[\"australopiteco\\\" = 1; --\", 3]]").arg(0) << "non esiste";
    QTest::newRow("the question bank through the function")
        << save.arg(7).arg("domande", "[[\"risposta1\", 0]]").arg(0) << "non esiste";
    // Minus 86400000 is one day in milliseconds with the sign turned: a save made tomorrow, which
    // would win over every result of today.
    QTest::newRow("a save from the future")
        << save.arg(8).arg("questionari", "[[\"australopiteco\", 9]]").arg(-86400000) << "tempo trascorso";
    // An empty refusal means that the statement must run. It shows that the other rows are refused
    // for what they do and not because the role can do nothing.
    QTest::newRow("reading is allowed") << "SELECT nome, australopiteco FROM questionari"
                                        << "";
}

void SchoolServerTest::pcRoleCannotTamper()
{
    QFETCH(QString, sql);
    QFETCH(QString, refusal);
    StoreFixture f;
    QVERIFY(prepare(f));
    ResultsStore pc;
    QVERIFY(pc.open(pcStarting(f), bankTitles).ok);
    // One honest save gives the statements something to damage: a score of 4 and one line of
    // history, both checked again at the end.
    QVERIFY(pc.save(anna, {{"australopiteco", 4}}));
    // A fingerprint of the whole question bank. The ORDER BY is needed because the server promises
    // no order of rows, and another order would give another md5.
    const QString bank = "SELECT md5(string_agg(d::text, '|' ORDER BY numero)) FROM domande d";
    const QString bankBefore = f.scalar(bank).toString();
    const QString error = errorRunning(pcStarting(f), sql);
    if (refusal.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.contains(refusal), qPrintable(error));
    // The error text alone would not prove that nothing was written, so score, history and bank
    // are compared after every row, the permitted one too.
    QCOMPARE(f.rows("SELECT nome, australopiteco FROM questionari"), QStringList{"ROSSI ANNA|4"});
    QCOMPARE(f.scalar("SELECT count(*) FROM storia").toInt(), 1);
    QCOMPARE(f.scalar(bank).toString(), bankBefore);
}

void SchoolServerTest::pcRoleSavesAndTheHistoryTellsFromWhere()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    ResultsStore pc;
    QVERIFY(pc.open(pcStarting(f), bankTitles).ok);
    QVERIFY(pc.save(anna, {{"australopiteco", 4}, {"data1", "2026-05-04 10:00:00"}}));
    // A field with a space in its name and a whole number passed as a double: the history must
    // show it as 3.
    QVERIFY(
        pc.save({Table::Rielabora, "ROSSI ANNA"}, {{"velandoria1", "Il mio testo"}, {"velandoria1 indovinati", 3.0}}));
    QVERIFY(pc.save(anna, {{"australopiteco", 7}}));
    QCOMPARE(pc.lookup(Table::Questionari, anna.nome)->value("australopiteco").toInt(), 7);
    // The history has one line for each field saved, so three saves with 2, 2 and 1 fields give 5
    // lines. The later 7 is added and the earlier 4 stays. The address is the one the server sees,
    // here the loopback.
    QCOMPARE(f.rows("SELECT nome, tabella, campo, valore, pc, utente, regola, scritto FROM storia ORDER BY numero"),
             (QStringList{"ROSSI ANNA|questionari|australopiteco|4|127.0.0.1|pc_scuola|in linea|true",
                          "ROSSI ANNA|questionari|data1|2026-05-04 10:00:00|127.0.0.1|pc_scuola|in linea|true",
                          "ROSSI ANNA|rielabora|velandoria1|Il mio testo|127.0.0.1|pc_scuola|in linea|true",
                          "ROSSI ANNA|rielabora|velandoria1 indovinati|3|127.0.0.1|pc_scuola|in linea|true",
                          "ROSSI ANNA|questionari|australopiteco|7|127.0.0.1|pc_scuola|in linea|true"}));
    // Stamped on the server's clock.
    QVERIFY(f.scalar("SELECT bool_and(quando BETWEEN now() - interval '1 minute' AND now()) FROM storia").toBool());
}

void SchoolServerTest::saveWaitingOnTheServerGoesToTheOutbox_data()
{
    // Two kinds of silence. With the lock the server is alive but the statement waits; with the
    // stopped process the connection stays open and nothing answers. Neither gives the PC an error
    // to react to.
    QTest::addColumn<bool>("stopTheServer");
    QTest::newRow("a results table locked by someone else") << false;
    QTest::newRow("the server's process stopped") << true;
}

void SchoolServerTest::saveWaitingOnTheServerGoesToTheOutbox()
{
    QFETCH(bool, stopTheServer);
    StoreFixture f;
    QVERIFY(prepare(f));
    ResultsStore pc;
    QStringList told;
    pc.setFailureReporter([&told](const QString& m) { told << m; });
    QVERIFY(pc.open(pcStarting(f), bankTitles).ok);
    QVERIFY(pc.save(anna, {{"australopiteco", 4}}));

    QSqlDatabase holder = f.location.addServerConnection(QStringLiteral("holder"));
    QVERIFY(ResultsLocation::openServer(holder));
    QSqlQuery hold(holder);
    QList<qint64> stopped;
    if (stopTheServer) {
        // PostgreSQL serves each connection with a process of its own, so these are the processes
        // that talk to the PC, while the holder's connection keeps working.
        QVERIFY(hold.exec("SELECT pid FROM pg_stat_activity WHERE usename = 'pc_scuola'"));
        while (hold.next())
            stopped << hold.value(0).toLongLong();
        QVERIFY(!stopped.isEmpty());
        // SIGSTOP freezes the process without closing its socket. Ending it would close the
        // connection, and the PC would notice at once.
        for (const qint64 pid : stopped)
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    } else {
        // This lock shuts out even plain reads of the table and lasts until the transaction ends,
        // hence the rollback further down.
        QVERIFY(holder.transaction());
        QVERIFY(hold.exec("LOCK TABLE questionari IN ACCESS EXCLUSIVE MODE"));
    }
    // The save returns while the server still holds it back: the score is shown, the result waits here.
    const bool saved = pc.save(anna, {{"australopiteco", 9}});
    const int waiting = ResultsStoreProbe::waitingResults(pc);
    for (const qint64 pid : stopped)
        ::kill(pid_t(pid), SIGCONT);
    if (!stopTheServer)
        holder.rollback();
    holder.close();
    // The handle has to let go of the connection before removeDatabase.
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    QVERIFY(saved);
    QCOMPARE(waiting, 1);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains("arriverà al server da solo"), qPrintable(told.first()));

    // With the server free again, the waiting 9 must take the place of the 4 saved at the start.
    QVERIFY(ResultsStoreProbe::sendWaiting(pc));
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari").toInt(), 9);
    // The server may still finish the save that the PC stopped waiting for, and the outbox sends
    // the same result again. Exactly one line with 9 means that it was not recorded twice.
    QCOMPARE(f.scalar("SELECT count(*) FROM storia WHERE valore = '9'").toInt(), 1);
}

void SchoolServerTest::permanentErrorNamesTheSettingAtEveryStart_data()
{
    // The first column picks the branch of the test that does the damage, the second is a piece of
    // the message that the user must read.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("setting");
    QTest::newRow("a wrong password") << "password"
                                      << "~/.pgpass";
    QTest::newRow("no such database") << "database"
                                      << "Correggi il nome del database";
    QTest::newRow("a role that may not log in") << "nologin"
                                                << "non lascia entrare l'utente «pc_scuola»";
}

void SchoolServerTest::permanentErrorNamesTheSettingAtEveryStart()
{
    QFETCH(QString, damage);
    QFETCH(QString, setting);
    StoreFixture f;
    QVERIFY(prepare(f));
    // The location is made while the login still works; the damage comes afterwards, as on a PC
    // that used to reach its server.
    ResultsLocation location = pcStarting(f);
    const QByteArray passwordFile = qgetenv("PGPASSFILE");
    if (damage == "password") {
        qunsetenv("PGPASSFILE");
        // libpq takes the password from this variable, so the wrong one is tried without any
        // change to the address. The variables are put back after the loop, or the later tests
        // would fail to log in.
        qputenv("PGPASSWORD", "sbagliata");
    } else if (damage == "database") {
        // Only this copy of the location changes; the server keeps its database.
        location.database = "velandoria_altra";
    } else {
        QVERIFY(m_server->run("postgres", {"ALTER ROLE pc_scuola NOLOGIN"}));
    }
    QStringList told;
    // Two starts on the same outbox. Each one opens a new store and saves once, so 1 result waits
    // after the first and 2 after the second: the outbox outlives the store, and saving succeeds
    // although the server refuses the PC.
    for (int start = 1; start <= 2; ++start) {
        QVERIFY(DatabaseBuilder::build(location, StoreFixture::topics()).ok);
        ResultsStore pc;
        pc.setFailureReporter([&told](const QString& m) { told << m; });
        QVERIFY(pc.open(location, bankTitles).ok);
        QVERIFY(pc.save(anna, {{"australopiteco", start}}));
        QCOMPARE(ResultsStoreProbe::waitingResults(pc), start);
    }
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", passwordFile);
    QVERIFY(m_server->run("postgres", {"ALTER ROLE pc_scuola LOGIN"}));
    // Told at each start, naming what to mend rather than promising that it passes.
    QCOMPARE(told.size(), 2);
    for (const QString& message : told) {
        QVERIFY2(message.contains(setting), qPrintable(message));
        QVERIFY2(!message.contains("appena risponde"), qPrintable(message));
    }
}

void SchoolServerTest::offlineResultsFollowTheServersClock_data()
{
    QTest::addColumn<QString>("clock"); // libfaketime's offset for this PC; empty: the true time
    QTest::addColumn<bool>("savedAfterTheOtherPc");
    QTest::addColumn<bool>("restarted");
    // The far PC saves 3 and the other PC saves 9, and the later save must win. In the row a day
    // behind, the far PC saves last but its clock says yesterday: comparing the clocks as they
    // stand would keep 9, and 3 is expected. After a restart the rule recorded is another one, but
    // the winner must be the same.
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("rule");
    QTest::newRow("true clock, later") << "" << true << false << 3 << ServerSetup::OrderingRule::elapsed;
    QTest::newRow("a day behind, later") << "-1d" << true << false << 3 << ServerSetup::OrderingRule::elapsed;
    QTest::newRow("a day ahead, earlier") << "+1d" << false << false << 9 << ServerSetup::OrderingRule::elapsed;
    QTest::newRow("a day behind, later, restarted") << "-1d" << true << true << 3 << ServerSetup::OrderingRule::pcClock;
    QTest::newRow("a day ahead, earlier, restarted")
        << "+1d" << false << true << 9 << ServerSetup::OrderingRule::pcClock;
}

void SchoolServerTest::offlineResultsFollowTheServersClock()
{
    QFETCH(QString, clock);
    QFETCH(bool, savedAfterTheOtherPc);
    QFETCH(bool, restarted);
    QFETCH(int, kept);
    QFETCH(QString, rule);
    const QString library = fakeTimeLibrary();
    if (!clock.isEmpty() && library.isEmpty()) {
        // In CI the missing library is a failure, so these rows cannot be skipped there without
        // anyone noticing. The row with the true clock needs no library and runs anywhere.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("libfaketime is missing (scripts/setup installs it)");
        QSKIP("libfaketime is missing (scripts/setup installs it)");
    }
    StoreFixture f;
    QVERIFY(prepare(f));
    // The far PC gets a role of its own, so it can be kept out while the other PC works, and the
    // history tells the two apart by utente.
    m_server->createRole("pc_lontano");
    QVERIFY(prepare(f, "pc_lontano"));
    const QString farPc = pcStarting(f, "pc_lontano").shown();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!clock.isEmpty()) {
        // Set only in the child's environment: the far PC has the wrong time, while this test, the
        // other PC and the server keep the true one.
        environment.insert("LD_PRELOAD", library);
        environment.insert("FAKETIME", clock);
        // A wrong wall clock does not move the monotonic one.
        environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        // A child built with AddressSanitizer would refuse a library loaded ahead of its runtime.
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        // Added after the options already there, since they are separated by colons and replacing
        // them would lose the settings of the run.
        environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                                               QStringLiteral("verify_asan_link_order=0"));
    }
    // Runs the far PC as a separate process and returns what it printed. A timeout or an exit code
    // other than 0 gives "failed", which matches none of the expected numbers.
    const auto runPc = [&](const QStringList& arguments) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(CLOCK_CHILD), arguments);
        return child.waitForFinished(30000) && child.exitCode() == 0 ? QString::fromLatin1(child.readAll()).trimmed()
                                                                     : QStringLiteral("failed");
    };
    // The far PC cannot reach the server while it saves; the other PC saves meanwhile.
    QVERIFY(m_server->run("postgres", {"ALTER ROLE pc_lontano NOLOGIN"}));
    ResultsStore other;
    QVERIFY(other.open(pcStarting(f), bankTitles).ok);
    if (savedAfterTheOtherPc) {
        QVERIFY(other.save(anna, {{"australopiteco", 9}}));
        // A pause between the two saves, so that their order does not hang on a few milliseconds.
        QTest::qWait(100);
        QCOMPARE(runPc({"salva", farPc, f.dir.path(), "3"}), QStringLiteral("1"));
    } else {
        QCOMPARE(runPc({"salva", farPc, f.dir.path(), "3"}), QStringLiteral("1"));
        QTest::qWait(100);
        QVERIFY(other.save(anna, {{"australopiteco", 9}}));
    }
    // The PC cannot really be restarted here, so the start noted beside the waiting result is
    // changed to another one. This has to happen after the save and before the sending, while no
    // child is using the file.
    if (restarted) {
        QSqlDatabase outbox = QSqlDatabase::addDatabase("QSQLITE", "outbox");
        outbox.setDatabaseName(f.location.file);
        QVERIFY(outbox.open());
        QVERIFY(QSqlQuery(outbox).exec("UPDATE uscita SET avvio = 'un avvio di prima'"));
        outbox.close();
        outbox = QSqlDatabase();
        QSqlDatabase::removeDatabase("outbox");
    }
    QVERIFY(m_server->run("postgres", {"ALTER ROLE pc_lontano LOGIN"}));
    QCOMPARE(runPc({"invia", farPc, f.dir.path()}), QStringLiteral("0"));
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari").toInt(), kept);
    // The score alone could be right by chance, so the rule used to order the results is checked
    // too.
    QCOMPARE(f.scalar("SELECT regola FROM storia WHERE utente = 'pc_lontano'").toString(), rule);
    // The far PC's result has the moment it was made at on the server's clock, give or take the wait.
    QVERIFY(f.scalar("SELECT (SELECT quando FROM storia WHERE utente = 'pc_lontano') "
                     "BETWEEN now() - interval '1 minute' AND now()")
                .toBool());
}

void SchoolServerTest::damagedOutboxIsMovedAside()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    const ResultsLocation location = pcStarting(f);
    // Makes the outbox first, so that the damage falls on a file that the program already had.
    QVERIFY(DatabaseBuilder::build(location, StoreFixture::topics()).ok);
    const QByteArray damage(4096, '\x5a');
    {
        // WriteOnly empties the file before writing, so nothing of the database is left. The end
        // of the block closes it, and the bytes are on file before the store opens it.
        QFile outbox(location.file);
        QVERIFY(outbox.open(QIODevice::WriteOnly));
        outbox.write(damage);
    }
    ResultsStore pc;
    QStringList told;
    pc.setFailureReporter([&told](const QString& m) { told << m; });
    const ResultsStore::OpenResult opened = pc.open(location, bankTitles);
    // A damaged outbox must not keep the program from starting: the store opens, tells the user
    // once and goes on with a new one.
    QVERIFY2(opened.ok, qPrintable(opened.reason));
    QCOMPARE(told.size(), 1);
    const QStringList aside = QDir(f.dir.path()).entryList({"risultati-in-attesa.db.danneggiato-*"});
    QCOMPARE(aside.size(), 1);
    // The name carries the day of the damage, and the message must give the full path so that the
    // file can be found.
    QVERIFY(aside.first().contains(QDate::currentDate().toString("yyyy-MM-dd")));
    QVERIFY2(told.first().contains(f.dir.filePath(aside.first())), qPrintable(told.first()));
    QFile kept(f.dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The damaged file is kept byte for byte, in case something can be recovered from it.
    QCOMPARE(kept.readAll(), damage);
    QVERIFY(pc.save(anna, {{"australopiteco", 5}}));
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari").toInt(), 5);
}

void SchoolServerTest::answersOfAWaitingSaveArriveWithIt()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    const ResultsLocation location = pcStarting(f);
    ResultsStore pc;
    pc.setFailureReporter([](const QString&) {});
    QVERIFY(pc.open(location, bankTitles).ok);
    // The order matters: NOLOGIN stops only new logins, so the open sessions have to be ended too,
    // and ending them first would let the PC log in again in between.
    QVERIFY(m_server->run("postgres",
                          {"ALTER ROLE pc_scuola NOLOGIN",
                           "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'pc_scuola'"}));
    const Answers answers = {{"australopiteco", "3", "V", true}, {"australopiteco", "7", "F", false}};
    QVERIFY(pc.save(anna, {{"australopiteco", 9}}, answers));
    // The score and its two answers wait as one result, so they reach the server together or not
    // at all.
    QCOMPARE(ResultsStoreProbe::waitingResults(pc), 1);
    QVERIFY(m_server->run("postgres", {"ALTER ROLE pc_scuola LOGIN"}));
    QVERIFY(ResultsStoreProbe::sendWaiting(pc));
    QCOMPARE(
        f.rows("SELECT nome, esercizio, argomento, voce, risposta, giusta FROM risposte ORDER BY numero"),
        (QStringList{"ROSSI ANNA|questionari|australopiteco|3|V|1", "ROSSI ANNA|questionari|australopiteco|7|F|0"}));
    // Both answers are counted as latest because they belong to different questions, 3 and 7.
    QCOMPARE(f.scalar("SELECT count(*) FROM ultime_risposte").toInt(), 2);
    // The teacher's report on a PC reads them.
    const auto mistakes = pc.mistakes(Table::Questionari, {});
    QVERIFY(mistakes);
    // Two entries although only one answer is wrong: the right answer to question 7 or 3 is in the
    // list as well, so the report has both to work with.
    QCOMPARE(int(mistakes->size()), 2);
}

void SchoolServerTest::exportReadsTheServerTheProgramUses()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    ResultsStore pc;
    QVERIFY(pc.open(pcStarting(f), bankTitles).ok);
    QVERIFY(pc.save(anna, {{"australopiteco", 7}, {"data1", "2026-05-04 10:05:00"}}));
    // A stale file of this user's, which the program no longer reads.
    const QString stale = f.dir.filePath(".local/share/velandoria/velandoria.db");
    QVERIFY(QDir().mkpath(QFileInfo(stale).absolutePath()));
    QVERIFY(DatabaseBuilder::build(stale, StoreFixture::topics()).ok);

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", f.dir.path());
    // XDG_DATA_HOME has precedence over the folder under HOME, so leaving it set could lead the
    // tool to the real user's data.
    environment.remove("XDG_DATA_HOME");
    environment.insert(ResultsLocation::environmentVariable, pcStarting(f).shown());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(EXPORT_TOOL), QStringList());
    QVERIFY(tool.waitForFinished(30000));
    // The note on what is being read goes to the error channel and the CSV to the output, so each
    // is read by itself and the note cannot end up among the rows.
    const QString said = QString::fromUtf8(tool.readAllStandardError());
    const QByteArray csv = tool.readAllStandardOutput();
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(said.contains("legge " + pcStarting(f).shown()), qPrintable(said));
    // The leading line break ties the name to the start of a row. The date is written day first
    // and without seconds: 2026-05-04 10:05:00 becomes 04/05/2026 10:05.
    QVERIFY2(csv.contains("\r\nROSSI ANNA;7;04/05/2026 10:05;"), csv.constData());
}

namespace {

// An old results file with one table of questionnaires.
class OldQuestionnaires final : public ImportSource {
public:
    // Has to be filled before the import reads it; readTable hands it out whatever name it is
    // asked for.
    SourceTable table;
    QStringList tableNames() const override { return {QStringLiteral("questionari")}; }
    std::optional<SourceTable> readTable(const QString&, QString*) const override { return table; }
};

} // namespace

void SchoolServerTest::importOntoTheServerKeepsItsLaterResults()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    ResultsStore pc;
    QVERIFY(pc.open(pcStarting(f), bankTitles).ok);
    QVERIFY(pc.save(anna, {{"australopiteco", 7}, {"data1", "2026-05-04 10:05:00"}}));
    OldQuestionnaires old;
    // The columns follow the order of the schema, and row() fills them by position: 0 is the name,
    // 2 the score and 3 its date. A field added or moved near the start of the schema shifts these
    // numbers.
    for (const Schema::Field& field : Schema::results(Table::Questionari).fields)
        old.table.columns << field.name;
    const auto row = [&](const QString& nome, int score, const QString& when) {
        QVariantList values(old.table.columns.size());
        values[0] = nome;
        values[2] = score;
        values[3] = QDateTime::fromString(when, "yyyy-MM-dd HH:mm");
        return values;
    };
    // Anna's old 2 is from 2020 and the server has her 7 from 2026, so the 7 stays. Luca is not on
    // the server yet, so his 5 comes in.
    old.table.rows = {row("ROSSI ANNA", 2, "2020-01-10 09:00"), row("BIANCHI LUCA", 5, "2020-01-10 09:00")};
    const ResultsImport::ReadResult read = ResultsImport::read(old);
    QVERIFY2(read.data, qPrintable(read.error));
    ResultsImport::Report report;
    // The import runs on the owner's connection, because the PCs' role may not write to the tables
    // directly.
    f.withConnection("owner", [&](QSqlDatabase& db) { report = ResultsImport::apply(db, *read.data); });
    QVERIFY2(report.ok, qPrintable(report.error));
    // The server's date is later than the old file's: its result stays.
    QCOMPARE(f.rows("SELECT nome, australopiteco FROM questionari ORDER BY nome"),
             (QStringList{"BIANCHI LUCA|5", "ROSSI ANNA|7"}));
}

void SchoolServerTest::onlyTheOwnerDeletesPupils()
{
    StoreFixture f;
    QVERIFY(prepare(f));
    ResultsStore pc;
    QVERIFY(pc.open(pcStarting(f), bankTitles).ok);
    // Each save with an answer leaves the pupil in questionari, risposte, ultime_risposte and
    // storia; the insert that follows adds classi, so all five tables start with the same three
    // names.
    for (const QString& nome :
         {QStringLiteral("ROSSI ANNA"), QStringLiteral("BIANCHI LUCA"), QStringLiteral("VERDI CARLA")})
        QVERIFY(pc.save({Table::Questionari, nome}, {{"australopiteco", 6}}, {{"australopiteco", "1", "V", true}}));
    QVERIFY(f.exec("INSERT INTO classi (nome, classe) VALUES ('ROSSI ANNA', '2B'), ('BIANCHI LUCA', '2B'), "
                   "('VERDI CARLA', '3A')"));
    // DISTINCT because a pupil may have several lines in one table. The table's name is put into
    // the text because SQL cannot bind it as a value.
    const auto left = [&f](const QString& table) {
        return f.rows(QStringLiteral("SELECT DISTINCT nome FROM %1 ORDER BY nome").arg(table));
    };
    const QStringList everyone{"BIANCHI LUCA", "ROSSI ANNA", "VERDI CARLA"};
    const QStringList tables{"questionari", "classi", "risposte", "ultime_risposte", "storia"};

    // The PCs' role may not: nothing goes.
    int status = 0;
    QString printed =
        runTool({"cancella", m_server->address(f.location.database, "pc_scuola"), "--classe", "2b"}, &status);
    // 1 is the refusal by the server, unlike the 2 expected at the end for a command that does not
    // say whom to delete.
    QCOMPARE(status, 1);
    for (const QString& table : tables)
        QCOMPARE(left(table), everyone);

    // The class is typed in small letters and must still match 2B. Anna and Luca have to go from
    // all five tables, history included, and Carla of 3A has to stay in each.
    printed = runTool({"cancella", m_server->address(f.location.database), "--classe", "2b"}, &status);
    QVERIFY2(status == 0, qPrintable(printed));
    QVERIFY2(printed.contains("classe 2B"), qPrintable(printed));
    for (const QString& table : tables)
        QCOMPARE(left(table), QStringList{"VERDI CARLA"});
    // Small letters and a double space must still find VERDI CARLA, as a name typed by hand may
    // look like this.
    printed = runTool({"cancella", m_server->address(f.location.database), "--alunno", "verdi  carla"}, &status);
    QVERIFY2(status == 0, qPrintable(printed));
    for (const QString& table : tables)
        QCOMPARE(left(table), QStringList{});
    // Without a class or a pupil the tool must stop with an error of use, and not take the missing
    // choice to mean everyone.
    runTool({"cancella", m_server->address(f.location.database)}, &status);
    QCOMPARE(status, 2);
}

// A main without a GUI: the tests need Qt's event loop and processes but no screen, so they also
// run on a machine that has none.
QTEST_GUILESS_MAIN(SchoolServerTest)
#include "SchoolServerTest.moc"
