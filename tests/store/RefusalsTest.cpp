// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "BothEngines.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"

// Bad files and bad values are refused with a message, and the pupils' results stay as they were.
class RefusalsTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { SKIP_WITHOUT_SERVER(); }
    void badFilesAreRefusedOrMended_data();
    void badFilesAreRefusedOrMended();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
    void lookupTellsNoRowFromCouldNotRead();
    void failedSaveReleasesTheLockBeforeItsMessage();
};

namespace {
const QStringList bankTitles = {QStringLiteral("L'Australopiteco"), QStringLiteral("Durante il Neolitico")};
const QString results = QStringLiteral("SELECT nome, australopiteco FROM questionari ORDER BY nome");

// A results file with two pupils in it, as a school would have.
void fillWithResults(const StoreFixture& f)
{
    f.exec("INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 8), ('BIANCHI LUCA', 6)");
}
} // namespace

void RefusalsTest::badFilesAreRefusedOrMended_data()
{
    QTest::addColumn<QStringList>("damage");
    // Damage to the question bank happens after the start has refreshed it, or the refresh mends it.
    QTest::addColumn<bool>("refreshFirst");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("unique index dropped: added back")
        << QStringList{"DROP INDEX \"questionari nome\""} << true << true << "";
    QTest::newRow("index made non-unique: made unique again")
        << QStringList{"DROP INDEX \"questionari nome\"", "CREATE INDEX \"questionari nome\" ON questionari (nome)"}
        << true << true << "";
    QTest::newRow("one pupil in two rows: no unique index possible")
        << QStringList{"DROP INDEX \"questionari nome\"",
                       "INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 3)"}
        << true << false << "più righe";
    QTest::newRow("bank topic missing") << QStringList{"DELETE FROM domande WHERE argomento = 'Durante il Neolitico'"}
                                        << false << false << "Durante il Neolitico";
    QTest::newRow("bank statement empty")
        << QStringList{"UPDATE domande SET domanda4 = ' ' WHERE numero = 1"} << false << false << "affermazione 4";
    QTest::newRow("bank key neither true nor false")
        << QStringList{"UPDATE domande SET risposta7 = 2 WHERE numero = 2"} << false << false << "risposta 7";
}

void RefusalsTest::badFilesAreRefusedOrMended()
{
    QFETCH(QStringList, damage);
    QFETCH(bool, refreshFirst);
    QFETCH(bool, opens);
    QFETCH(QString, messagePart);
    StoreFixture f;
    QVERIFY(f.build());
    fillWithResults(f);
    for (const QString& statement : damage)
        QVERIFY2(f.exec(statement), qPrintable(statement));
    const QStringList before = f.rows(results);

    // What every start does: the builder refreshes the file, then the store opens it.
    const DatabaseBuilder::Result built = refreshFirst ? DatabaseBuilder::build(f.location, StoreFixture::topics())
                                                       : DatabaseBuilder::Result{true, false, {}};
    ResultsStore store(QStringLiteral("refusals"));
    const ResultsStore::OpenResult opened = built.ok ? store.open(f.location, bankTitles) : ResultsStore::OpenResult{};
    const QString message = built.ok ? opened.reason : built.message;
    store.close();
    if (opens) {
        QVERIFY2(opened.ok, qPrintable(message));
        QCOMPARE(f.scalar(StoreFixture::onServer()
                              ? "SELECT count(*) FROM pg_indexes WHERE tablename = 'questionari' "
                                "AND indexdef LIKE 'CREATE UNIQUE INDEX %'"
                              : "SELECT count(*) FROM pragma_index_list('questionari') WHERE \"unique\" = 1")
                     .toInt(),
                 1);
    } else {
        QVERIFY(!opened.ok);
        QVERIFY2(message.contains(messagePart), qPrintable(message));
    }
    QCOMPARE(f.rows(results), before);
}

void RefusalsTest::badValuesAreRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("a word for a count") << "australopiteco" << QVariant("sette");
    QTest::newRow("a fraction for a count") << "australopiteco" << QVariant(7.5);
    QTest::newRow("a count beyond two bytes") << "australopiteco" << QVariant(70000);
    QTest::newRow("a word for a date") << "data1" << QVariant("ieri");
    QTest::newRow("an invalid date") << "data1" << QVariant(QDateTime());
    QTest::newRow("a field of another table") << "tabvelandoria1err" << QVariant(1);
}

void RefusalsTest::badValuesAreRefused()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    StoreFixture f;
    QVERIFY(f.build());
    fillWithResults(f);
    ResultsStore store(QStringLiteral("refusals"));
    QVERIFY(store.open(f.location).ok);
    QStringList messages;
    store.setFailureReporter([&messages](const QString& m) { messages << m; });
    const QStringList before = f.rows(results);
    const ResultsStore::PupilRow row{Schema::ResultsTable::Questionari, QStringLiteral("ROSSI ANNA")};
    // The good value beside the bad one is not stored either: a save is whole or nothing.
    QVERIFY(!store.save(row, {{QStringLiteral("homo habilis"), 5}, {field, value}}));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(f.rows(results), before);
    QVERIFY(f.scalar("SELECT \"homo habilis\" FROM questionari WHERE nome = 'ROSSI ANNA'").isNull());
    QVERIFY(store.save(
        row, {{QStringLiteral("australopiteco"), QStringLiteral("7")}, {"data1", QDateTime::currentDateTime()}}));
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari WHERE nome = 'ROSSI ANNA'").toInt(), 7);
}

void RefusalsTest::lookupTellsNoRowFromCouldNotRead()
{
    StoreFixture f;
    QVERIFY(f.build());
    fillWithResults(f);
    ResultsStore store(QStringLiteral("refusals"));
    QVERIFY(store.open(f.location).ok);
    using Status = ResultsStore::RowLookup::Status;
    QCOMPARE(store.lookup(Schema::ResultsTable::Questionari, "ROSSI ANNA").status(), Status::Found);
    QCOMPARE(store.lookup(Schema::ResultsTable::Questionari, "VERDI ADA").status(), Status::NoRow);
    QCOMPARE(store.questionBankRow("L'Homo erectus").status(), Status::NoRow);
    // Another program takes the table away while the store is open.
    QVERIFY(f.exec("ALTER TABLE questionari RENAME TO questionari_vecchi"));
    const ResultsStore::RowLookup broken = store.lookup(Schema::ResultsTable::Questionari, "ROSSI ANNA");
    QCOMPARE(broken.status(), Status::ReadFailed);
    QVERIFY(!broken);
    store.close();
    QCOMPARE(store.lookup(Schema::ResultsTable::Questionari, "ROSSI ANNA").status(), Status::ReadFailed);
}

void RefusalsTest::failedSaveReleasesTheLockBeforeItsMessage()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store(QStringLiteral("refusals"));
    QVERIFY(store.open(f.location).ok);
    QVERIFY(
        f.exec(StoreFixture::onServer()
                   ? "CREATE FUNCTION nessun_voto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'no'; "
                     "END $$; CREATE TRIGGER nessun_voto BEFORE UPDATE ON questionari FOR EACH ROW EXECUTE FUNCTION "
                     "nessun_voto()"
                   : "CREATE TRIGGER nessun_voto BEFORE UPDATE ON questionari BEGIN SELECT RAISE(ABORT, 'no'); END"));
    bool otherProgramCouldWrite = false;
    store.setFailureReporter([&](const QString&) {
        // While the pupil reads the message, another program can still write the same row: the failed
        // save holds no lock and left no row behind.
        otherProgramCouldWrite = f.exec(
            StoreFixture::onServer() ? "SET lock_timeout = 200; INSERT INTO questionari (nome) VALUES ('ROSSI ANNA')"
                                     : "INSERT INTO questionari (nome) VALUES ('ROSSI ANNA')");
    });
    QVERIFY(!store.save({Schema::ResultsTable::Questionari, "ROSSI ANNA"}, {{"australopiteco", 4}}));
    QVERIFY(otherProgramCouldWrite);
    QCOMPARE(f.rows(results), QStringList{"ROSSI ANNA|-"});
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 0);
}

BOTH_ENGINES_MAIN(RefusalsTest)
#include "RefusalsTest.moc"
