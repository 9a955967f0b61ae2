// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDirIterator>
#include <QtTest>

#include "PostgresServer.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"
#include "store/ServerSetup.h"

using Table = Schema::ResultsTable;

// What only the school's server has: PCs that lose it and find it again, and other PCs writing meanwhile.
// Every case runs on a server the test starts; a trigger the test adds logs each score as it lands, so
// that a result written twice or out of order shows.
class ServerTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void serverAwayAtStartWorksOnAndSendsLater();
    void serverStoppedInTheMiddleLosesNothing();
    void laterResultOfAnotherPcIsNotWrittenOver_data();
    void laterResultOfAnotherPcIsNotWrittenOver();
    void twoCopiesSharingTheOutboxSendEachResultOnce();
    void anotherPcSeesThePupil();
    void serverThatCannotBeUsedIsRefused_data();
    void serverThatCannotBeUsedIsRefused();
    void passwordComesOnlyFromLibpq();

private:
    std::unique_ptr<PostgresServer> m_server;
};

namespace {

const QStringList bankTitles = {QStringLiteral("L'Australopiteco"), QStringLiteral("Durante il Neolitico")};
const ResultsStore::PupilRow anna{Table::Questionari, QStringLiteral("ROSSI ANNA")};

// Every score written into questionari, in the order the server took them.
const QStringList scoreLog = {
    "CREATE TABLE registro (n serial PRIMARY KEY, nome text, campo text, valore smallint)",
    "CREATE FUNCTION registra() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "IF NEW.australopiteco IS DISTINCT FROM OLD.australopiteco THEN "
    "INSERT INTO registro (nome, campo, valore) VALUES (NEW.nome, 'australopiteco', NEW.australopiteco); END IF; "
    "IF NEW.neolitico IS DISTINCT FROM OLD.neolitico THEN "
    "INSERT INTO registro (nome, campo, valore) VALUES (NEW.nome, 'neolitico', NEW.neolitico); END IF; "
    "RETURN NEW; END $$",
    "CREATE TRIGGER registra AFTER UPDATE ON questionari FOR EACH ROW EXECUTE FUNCTION registra()"};

QString databaseOf(const StoreFixture& f)
{
    return f.location.database;
}

QStringList logged(const StoreFixture& f, const QString& field = QStringLiteral("australopiteco"))
{
    return f.rows(QStringLiteral("SELECT nome, valore FROM registro WHERE campo = '%1' ORDER BY n").arg(field));
}

QStringList sequence(const QString& nome, int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("%1|%2").arg(nome).arg(i);
    return lines;
}

} // namespace

void ServerTest::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + m_server->problem()));
    StoreFixture::serverDatabase = [this] { return m_server->createDatabase(); };
}

void ServerTest::init()
{
    // A case that failed while the server was stopped leaves it so.
    QVERIFY(m_server->isRunning() || m_server->start());
}

void ServerTest::serverAwayAtStartWorksOnAndSendsLater()
{
    StoreFixture f;
    QVERIFY(f.build());
    QVERIFY(m_server->run(databaseOf(f), scoreLog));
    QVERIFY(m_server->stop());
    // What every start does, with the server away: the builder and the store work on with the outbox.
    const DatabaseBuilder::Result built = DatabaseBuilder::build(f.location, StoreFixture::topics());
    QVERIFY2(built.ok && built.serverAway, qPrintable(built.message));
    ResultsStore store;
    QStringList told;
    store.setFailureReporter([&told](const QString& m) { told << m; });
    QVERIFY(store.open(f.location, bankTitles).ok);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains("non risponde"), qPrintable(told.first()));
    QVERIFY(!ResultsStoreProbe::isOnline(store));

    // The questionnaire still has its statements; the archive says it cannot read.
    QCOMPARE(store.questionBankRow("L'Australopiteco")->value(2).toString(), QStringLiteral("Prima 0"));
    QVERIFY(store.lookup(Table::Questionari, anna.nome).readFailed());
    const auto row = store.findOrCreate(Table::Questionari, anna.nome);
    QVERIFY(row);
    for (int score = 1; score <= 5; ++score)
        QVERIFY(store.save(*row,
                           {{"australopiteco", score}, {"data1", QStringLiteral("2026-05-0%1 10:00:00").arg(score)}}));
    QVERIFY(store.save({Table::Tabelle, "BIANCHI LUCA"}, {{"tabvelandoria1err", 3}}));
    QCOMPARE(told.size(), 1);
    // The row asked for at identification, five scores, one table.
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 7);

    QVERIFY(m_server->start());
    // The next contact sends what waited, then the lookup reads the server.
    const auto stored = store.lookup(Table::Questionari, anna.nome);
    QVERIFY2(stored, qPrintable(stored.error()));
    QVERIFY(ResultsStoreProbe::isOnline(store));
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 0);
    QCOMPARE(stored->value("australopiteco").toInt(), 5);
    QCOMPARE(stored->value("data1").toString(), QStringLiteral("2026-05-05 10:00:00"));
    QCOMPARE(logged(f), sequence(anna.nome, 1, 5));
    QCOMPARE(f.scalar("SELECT tabvelandoria1err FROM tabelle WHERE nome = 'BIANCHI LUCA'").toInt(), 3);
    QCOMPARE(told.size(), 1);
}

void ServerTest::serverStoppedInTheMiddleLosesNothing()
{
    StoreFixture f;
    QVERIFY(f.build());
    QVERIFY(m_server->run(databaseOf(f), scoreLog));
    ResultsStore store;
    QStringList told;
    store.setFailureReporter([&told](const QString& m) { told << m; });
    QVERIFY(store.open(f.location, bankTitles).ok);
    QVERIFY(told.isEmpty());
    int score = 0;
    const auto saveNext = [&] {
        const auto row = store.findOrCreate(Table::Questionari, anna.nome);
        return row && store.save(*row, {{"australopiteco", ++score}});
    };
    for (int i = 0; i < 4; ++i)
        QVERIFY(saveNext());
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 0);

    QVERIFY(m_server->stop());
    for (int i = 0; i < 4; ++i)
        QVERIFY(saveNext());
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().contains("salvato su questo computer"));
    QVERIFY(ResultsStoreProbe::waitingResults(store) >= 4);

    QVERIFY(m_server->start());
    for (int i = 0; i < 4; ++i)
        QVERIFY(saveNext());
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 0);
    QCOMPARE(logged(f), sequence(anna.nome, 1, 12));
    QCOMPARE(f.scalar("SELECT count(*) FROM questionari").toInt(), 1);
    QCOMPARE(told.size(), 1);
}

void ServerTest::laterResultOfAnotherPcIsNotWrittenOver_data()
{
    QTest::addColumn<bool>("otherPcSavesLater");
    QTest::newRow("the other PC's result is later: it stays") << true;
    QTest::newRow("this PC's result is later: it lands") << false;
}

void ServerTest::laterResultOfAnotherPcIsNotWrittenOver()
{
    QFETCH(bool, otherPcSavesLater);
    StoreFixture f;
    QVERIFY(f.build());
    m_server->createRole("pc_rossi"); // made by an earlier row, or now
    // The rights the server's set-up gives the PCs' user: reading, and saving through the functions.
    ServerSetup::Report prepared;
    f.withConnection(
        "owner", [&](QSqlDatabase& db) { prepared = ServerSetup::prepare(db, StoreFixture::topics(), "pc_rossi"); });
    QVERIFY2(prepared.ok, qPrintable(prepared.error));
    // This PC reaches the server as a user of its own, so that it alone can be shut out.
    ResultsLocation thisPc =
        ResultsLocation::choose(m_server->address(databaseOf(f), "pc_rossi"), f.path, f.dir.path());
    const DatabaseBuilder::Result built = DatabaseBuilder::build(thisPc, StoreFixture::topics());
    QVERIFY2(built.ok, qPrintable(built.message));
    ResultsStore away(QStringLiteral("this pc"));
    away.setFailureReporter([](const QString&) {});
    QVERIFY(away.open(thisPc, bankTitles).ok);
    QVERIFY(ResultsStoreProbe::isOnline(away));
    QVERIFY(m_server->run(QStringLiteral("postgres"),
                          {"ALTER ROLE pc_rossi NOLOGIN",
                           "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'pc_rossi'"}));

    ResultsStore other(QStringLiteral("other pc"));
    QVERIFY(other.open(f.location, bankTitles).ok);
    const auto saveHere = [&] { return away.save(anna, {{"australopiteco", 3}, {"neolitico", 7}}); };
    const auto saveThere = [&] { return other.save(anna, {{"australopiteco", 9}}); };
    if (otherPcSavesLater) {
        QVERIFY(saveHere());
        QTest::qWait(5); // the two PCs stamp their saves to the millisecond
        QVERIFY(saveThere());
    } else {
        QVERIFY(saveThere());
        QTest::qWait(5); // the two PCs stamp their saves to the millisecond
        QVERIFY(saveHere());
    }
    QVERIFY(!ResultsStoreProbe::isOnline(away));
    QCOMPARE(ResultsStoreProbe::waitingResults(away), 1);

    QVERIFY(m_server->run(QStringLiteral("postgres"), {"ALTER ROLE pc_rossi LOGIN"}));
    QVERIFY(ResultsStoreProbe::sendWaiting(away));
    const auto stored = other.lookup(Table::Questionari, anna.nome);
    QCOMPARE(stored->value("australopiteco").toInt(), otherPcSavesLater ? 9 : 3);
    // A field the other PC never wrote lands either way.
    QCOMPARE(stored->value("neolitico").toInt(), 7);
}

void ServerTest::twoCopiesSharingTheOutboxSendEachResultOnce()
{
    StoreFixture f;
    QVERIFY(f.build());
    QVERIFY(m_server->run(databaseOf(f), scoreLog));
    QVERIFY(m_server->stop());
    {
        ResultsStore store;
        store.setFailureReporter([](const QString&) {});
        QVERIFY(store.open(f.location, bankTitles).ok);
        for (int score = 1; score <= 6; ++score)
            QVERIFY(store.save(anna, {{"australopiteco", score}}));
    }
    QVERIFY(m_server->start());
    // Two copies of the program of one user on one PC open the same outbox and both send it.
    ResultsStore first(QStringLiteral("first copy")), second(QStringLiteral("second copy"));
    QVERIFY(first.open(f.location, bankTitles).ok);
    QVERIFY(second.open(f.location, bankTitles).ok);
    QVERIFY(ResultsStoreProbe::sendWaiting(first) && ResultsStoreProbe::sendWaiting(second));
    QCOMPARE(logged(f), sequence(anna.nome, 1, 6));
    QCOMPARE(f.scalar("SELECT count(*) FROM consegne").toInt(), 6);
}

void ServerTest::anotherPcSeesThePupil()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore first(QStringLiteral("first pc")), second(QStringLiteral("second pc"));
    QVERIFY(first.open(f.location, bankTitles).ok);
    QVERIFY(second.open(f.location, bankTitles).ok);
    QVERIFY(!second.lookup(Table::Osserva, "VERDI ADA"));
    QVERIFY(first.save({Table::Osserva, "VERDI ADA"}, {{"labvelandoria", 8}, {"velandoriasu", 9}}));
    QVERIFY(second.save({Table::Osserva, "VERDI ADA"}, {{"labvelandoria2", 6}}));
    const auto seen = first.lookup(Table::Osserva, "VERDI ADA");
    QCOMPARE(seen->value("labvelandoria").toInt(), 8);
    QCOMPARE(seen->value("labvelandoria2").toInt(), 6);
    QCOMPARE(f.scalar("SELECT count(*) FROM osserva").toInt(), 1);
}

void ServerTest::serverThatCannotBeUsedIsRefused_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<QString>("user"); // empty: the owner of the database
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("a table dropped") << QStringList{"DROP TABLE concetti"} << ""
                                     << "manca la tabella «concetti»";
    QTest::newRow("a column moved")
        << QStringList{"ALTER TABLE schemi DROP COLUMN \"errori velandoria1\"",
                       "ALTER TABLE schemi ADD COLUMN \"errori velandoria1\" double precision"}
        << ""
        << "non è al suo posto";
    QTest::newRow("the outbox's bookkeeping lost its index") << QStringList{"DROP INDEX \"consegne id\""} << ""
                                                             << "manca l'indice";
    QTest::newRow("a server not prepared for this program")
        << QStringList{"DROP FUNCTION velandoria_salva(text, text, text, jsonb, jsonb, bigint, text)"} << ""
        << "velandoria-server prepara";
    QTest::newRow("a user who may only read")
        << QStringList{"GRANT SELECT ON ALL TABLES IN SCHEMA public TO sola_lettura"} << "sola_lettura"
        << "non può salvare";
}

void ServerTest::serverThatCannotBeUsedIsRefused()
{
    QFETCH(QStringList, damage);
    QFETCH(QString, user);
    QFETCH(QString, messagePart);
    StoreFixture f;
    QVERIFY(f.build());
    ResultsLocation location = f.location;
    if (!user.isEmpty()) {
        m_server->createRole(user); // made by an earlier row, or now
        location.user = user;
    }
    QString error;
    QVERIFY2(m_server->run(databaseOf(f), damage, &error), qPrintable(error));
    ResultsStore store;
    QStringList told;
    store.setFailureReporter([&told](const QString& m) { told << m; });
    const ResultsStore::OpenResult opened = store.open(location, bankTitles);
    QVERIFY(!opened.ok);
    QVERIFY2(opened.reason.contains(messagePart), qPrintable(opened.reason));
    QVERIFY(told.isEmpty());
}

void ServerTest::passwordComesOnlyFromLibpq()
{
    StoreFixture f;
    QVERIFY(f.build());
    const QByteArray passwordFile = qgetenv("PGPASSFILE");
    QFile pgpass(QString::fromLocal8Bit(passwordFile));
    QVERIFY(pgpass.open(QIODevice::ReadOnly));
    const QString password = QString::fromLatin1(pgpass.readAll()).trimmed().section(':', 4);

    // An address with a password in it is refused before anything is tried.
    ResultsLocation withPassword = ResultsLocation::choose(
        m_server->address(databaseOf(f)).replace("velandoria@", "velandoria:" + password + "@"), f.path, f.dir.path());
    QVERIFY(!withPassword.problem.isEmpty());
    QVERIFY(!withPassword.problem.contains(password));
    QVERIFY(!DatabaseBuilder::build(withPassword, StoreFixture::topics()).ok);

    // Without ~/.pgpass or PGPASSWORD the server turns the PC away; with PGPASSWORD it lets it in.
    QStringList told;
    qunsetenv("PGPASSFILE");
    qputenv("HOME", QFile::encodeName(f.dir.path()));
    {
        ResultsStore store;
        store.setFailureReporter([&told](const QString& m) { told << m; });
        QVERIFY(store.open(f.location, bankTitles).ok);
        QVERIFY(!ResultsStoreProbe::isOnline(store));
        QVERIFY(store.save(anna, {{"australopiteco", 4}}));
    }
    qputenv("PGPASSWORD", password.toLatin1());
    {
        ResultsStore store;
        store.setFailureReporter([&told](const QString& m) { told << m; });
        QVERIFY(store.open(f.location, bankTitles).ok);
        QVERIFY(ResultsStoreProbe::isOnline(store));
    }
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", passwordFile);
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari").toInt(), 4);
    // The program shows the password nowhere and keeps it in none of its files.
    QVERIFY(!told.isEmpty());
    for (const QString& message : told)
        QVERIFY(!message.contains(password));
    QDirIterator files(f.dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(password.toLatin1()), qPrintable(file.fileName()));
    }
}

QTEST_GUILESS_MAIN(ServerTest)
#include "ServerTest.moc"
