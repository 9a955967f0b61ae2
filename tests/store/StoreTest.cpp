// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QFile>
#include <QSqlQuery>
#include <QtEndian>
#include <QtTest>

#include <unistd.h>

#include "BothEngines.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"
#include "store/SchemaCheck.h"

using Table = Schema::ResultsTable;

// Checks the results store and the database builder against a real database, made afresh by
// StoreFixture for each case. Most cases follow one path: build the database, open a ResultsStore
// on it, save through the store, then read back through lookup() or through the fixture's separate
// connection, which sees what really reached the tables. Others damage the database or hold it
// locked, and check that opening refuses it or that building again repairs it. The same cases
// serve SQLite and the server; where types, SQL or file contents differ, they ask
// StoreFixture::onServer() or limit themselves to a file.
class StoreTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every case and every data row, so a skip here keeps that case from
    // running.
    void init() { SKIP_WITHOUT_SERVER(); }
    void everySaveIsAppendedToTheHistory();
    void schemaReadsBackInOrder_data();
    void schemaReadsBackInOrder();
    void openRefusesAndTouchesNothing_data();
    void openRefusesAndTouchesNothing();
    void openRefusesAFileItCannotWrite();
    void firstSaveFillsOnlyItsFields();
    void laterSaveOverwritesOnlyItsTopic();
    void namesAreStoredExactly_data();
    void namesAreStoredExactly();
    void overlongNameIsRefusedWithAMessage();
    void unknownFieldIsRefused();
    void failedSaveKeepsResultsAndTellsOnce();
    void fieldsByNameAndPosition();
    void questionBankLookupIsExact();
    void rebuildKeepsResultsAndRefreshesQuestions();
    void rebuildWritesOnlyWhatDiffers_data();
    void rebuildWritesOnlyWhatDiffers();
    void rebuildAddsMissingTableAndKeepsRows();
    void rebuildRefusesAFileThatIsNoDatabase();
};

// The columns are spelled out here and not taken from Schema, so a column renamed, moved or
// retyped there makes a row fail. Order matters as much as names, because other code reads fields
// by position.
void StoreTest::schemaReadsBackInOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns"); // "name:kind" in column order
    QTest::newRow("questionari") << "questionari"
                                 << QStringList{"nome:text",
                                                "note:text",
                                                "australopiteco:count",
                                                "data1:date",
                                                "homo habilis:count",
                                                "data2:date",
                                                "homo erectus:count",
                                                "data3:date",
                                                "homo sapiens:count",
                                                "data4:date",
                                                "neanderthal:count",
                                                "data5:date",
                                                "homo sapiens sapiens:count",
                                                "data6:date",
                                                "mesolitico:count",
                                                "data7:date",
                                                "neolitico:count",
                                                "data8:date"};
    QTest::newRow("tabelle") << "tabelle"
                             << QStringList{"nome:text",
                                            "note:text",
                                            "tabvelandoria1err:count",
                                            "tabvelandoria1pun:count",
                                            "datavelandoria1:date",
                                            "tabvelandoria2err:count",
                                            "tabvelandoria2pun:count",
                                            "datavelandoria2:date"};
    QTest::newRow("schemi") << "schemi"
                            << QStringList{"nome:text",
                                           "note:text",
                                           "giusti velandoria1:measure",
                                           "errori velandoria1:measure",
                                           "datavelandoria1:date",
                                           "giusti velandoria2:measure",
                                           "errori velandoria2:measure",
                                           "datavelandoria2:date"};
    QTest::newRow("osserva") << "osserva"
                             << QStringList{"nome:text",
                                            "note:text",
                                            "labvelandoria:count",
                                            "velandoriasu:count",
                                            "datalabvelandoria:date",
                                            "labvelandoria2:count",
                                            "velandoriasu2:count",
                                            "datalabvelandoria2:date"};
    // This table and concetti have no note column, so their own fields start at position 1, not at
    // 2 as in the four tables above.
    QTest::newRow("rielabora") << "rielabora"
                               << QStringList{"nome:text",
                                              "velandoria1:text",
                                              "velandoria2:text",
                                              "velandoria3:text",
                                              "data velandoria:date",
                                              "velandoria1 su:count",
                                              "velandoria2 su:count",
                                              "velandoria3 su:count",
                                              "velandoria1 indovinati:measure",
                                              "velandoria2 indovinati:measure",
                                              "velandoria3 indovinati:measure"};
    QTest::newRow("concetti") << "concetti"
                              << QStringList{"nome:text",
                                             "spaziotempogiusti:measure",
                                             "spaziotemposbagliati:measure",
                                             "sovragiusti:measure",
                                             "sovrasbagliati:measure",
                                             "concettigiusti:measure",
                                             "concettisbagliati:measure",
                                             "data:date"};
    // The bank has 2 + 10 + 10 = 22 columns. Counted from 0, the statements take positions 2 to 11
    // and their answers 12 to 21; questionBankLookupIsExact() relies on this when it reads
    // positions 2, 12 and 13.
    QStringList bank{"numero:count", "argomento:text"};
    for (int i = 1; i <= 10; ++i)
        bank << QStringLiteral("domanda%1:text").arg(i);
    for (int i = 1; i <= 10; ++i)
        bank << QStringLiteral("risposta%1:count").arg(i);
    QTest::newRow("domande") << "domande" << bank;
}

// Turns the expected kinds into the engine's type names, asks the engine's own catalogue what the
// built table looks like, and compares the two lists in order. Then it checks the unique index
// that keeps a pupil or a topic from having two rows.
void StoreTest::schemaReadsBackInOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    // How each engine declares the four kinds: the server's are the kinds exactly, a two-byte count
    // and a real date-time.
    const QHash<QString, QString> types =
        StoreFixture::onServer()
            ? QHash<QString, QString>{{"text", "text"},
                                      {"count", "smallint"},
                                      {"measure", "double precision"},
                                      {"date", "timestamp without time zone"}}
            : QHash<QString, QString>{{"text", "TEXT"}, {"count", "INTEGER"}, {"measure", "REAL"}, {"date", "TEXT"}};
    QStringList expected;
    // For "homo habilis:count" this gives "homo habilis:smallint" on the server and "homo
    // habilis:INTEGER" on SQLite. A kind missing from the table above would give an empty type and
    // fail the comparison.
    for (const QString& column : columns)
        expected << column.section(':', 0, 0) + ':' + types.value(column.section(':', 1));
    StoreFixture f;
    QVERIFY(f.build());
    QStringList found =
        StoreFixture::onServer()
            ? f.rows(QStringLiteral(
                         "SELECT column_name, data_type FROM information_schema.columns "
                         "WHERE table_schema = current_schema() AND table_name = '%1' ORDER BY ordinal_position")
                         .arg(table))
            : f.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('%1') ORDER BY cid").arg(table));
    // rows() joins its cells with a bar, so "nome|TEXT" becomes "nome:TEXT" before the comparison.
    // No column name may hold either sign.
    QCOMPARE(found.replaceInStrings("|", ":"), expected);
    // Index names are the table and the indexed column with a blank between them, such as
    // "questionari nome"; only the question bank is indexed by topic.
    const QString index = table == "domande" ? "domande argomento" : table + " nome";
    // Both queries give 1 for a unique index. The lone % of the LIKE pattern survives arg(), which
    // replaces only a % followed by a digit. If the index is missing, the count is 0 or scalar()
    // returns an invalid value, which toInt() also turns into 0.
    const QString isUnique =
        StoreFixture::onServer()
            ? QStringLiteral("SELECT count(*) FROM pg_indexes WHERE tablename = '%1' AND indexname = '%2' "
                             "AND indexdef LIKE 'CREATE UNIQUE INDEX %'")
            : QStringLiteral("SELECT \"unique\" FROM pragma_index_list('%1') WHERE name = '%2'");
    QCOMPARE(f.scalar(isUnique.arg(table, index)).toInt(), 1);
}

// "missing" and "directory" are markers the case acts on; other contents are written to the file
// as they are. The empty file gets a different reason from the 4096 letters because SQLite takes a
// file of no bytes for a valid database without tables.
void StoreTest::openRefusesAndTouchesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // "missing" means no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray("missing") << "non esiste";
    QTest::newRow("not a database") << QByteArray(4096, 'x') << "non è un database";
    QTest::newRow("empty file, no tables") << QByteArray() << "manca la tabella";
    QTest::newRow("a directory") << QByteArray("directory") << "non si può leggere";
}

void StoreTest::openRefusesAndTouchesNothing()
{
    // The case puts its content at f.path, which is the database itself only when the location is
    // a SQLite file.
    ONLY_FOR_A_FILE("what lies in the file");
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    StoreFixture f;
    // The directory takes the very name the database should have, so the path exists but cannot be
    // opened as a file.
    if (content == "directory") {
        QVERIFY(QDir(f.dir.path()).mkdir("velandoria.db"));
    } else if (content != "missing") {
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ResultsStore store;
    const ResultsStore::OpenResult result = store.open(f.location);
    QVERIFY(!result.ok);
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    // The message has to name the path, so that whoever reads it knows which file is meant.
    QVERIFY(result.reason.contains(f.path));
    QVERIFY(!store.isOpen());
    // SQLite creates a missing file by default when it opens one, so a refusal could still leave
    // an empty database behind. For a file that was there, the bytes must be the same as before.
    if (content == "missing")
        QVERIFY(!QFile::exists(f.path));
    else if (content != "directory") {
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

void StoreTest::openRefusesAFileItCannotWrite()
{
    ONLY_FOR_A_FILE("SQLite's write lock");
    StoreFixture f;
    QVERIFY(f.build());
    // Another program holding the write lock stands for any file this run could not save into.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other program");
    other.setDatabaseName(f.path);
    QVERIFY(other.open());
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement, and the
    // store would find the file free.
    QSqlQuery(other).exec("BEGIN EXCLUSIVE");
    {
        ResultsStore store;
        const ResultsStore::OpenResult result = store.open(f.location);
        QVERIFY(!result.ok);
        QVERIFY2(result.reason.contains("in uso da un altro programma"), qPrintable(result.reason));
    }
    QSqlQuery(other).exec("ROLLBACK");
    other.close();
    // The variable must let go of the connection first: Qt warns when removeDatabase() is called
    // while a QSqlDatabase still refers to it.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other program");
}

void StoreTest::firstSaveFillsOnlyItsFields()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    const auto row = store.findOrCreate(Table::Questionari, "ROSSI ANNA");
    QVERIFY(row);
    // Given as a QDateTime here and as text in other cases. Either way it must read back as
    // "yyyy-MM-dd HH:mm:ss", whichever engine holds it.
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 5, 7));
    QVERIFY(store.save(*row, {{"australopiteco", 7}, {"data1", when}}));
    const auto stored = store.lookup(Table::Questionari, "ROSSI ANNA");
    QVERIFY(stored);
    QCOMPARE(stored->value("australopiteco").toInt(), 7);
    QCOMPARE(stored->value("data1").toString(), QStringLiteral("2026-03-04 09:05:07"));
    // Positions 0 to 3 are nome, note, australopiteco and data1, so from 4 on nothing was saved
    // and each field must be empty.
    for (int position = 4; position < stored->fieldCount(); ++position)
        QVERIFY2(stored->isEmpty(position), qPrintable(stored->fieldName(position)));
    // A row in one table must not bring a row for the same pupil in another.
    QVERIFY(!store.lookup(Table::Tabelle, "ROSSI ANNA"));
}

// The history takes one line for each field, not for each save: two lines from the first save and
// one from each of the next two make the four expected, in the order of numero.
void StoreTest::everySaveIsAppendedToTheHistory()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    QVERIFY(store.save({Table::Questionari, "ROSSI ANNA"}, {{"australopiteco", 8}, {"data1", "2026-03-04 09:05:07"}}));
    QVERIFY(store.save({Table::Questionari, "ROSSI ANNA"}, {{"australopiteco", 9}}));
    QVERIFY(store.save({Table::Concetti, "BIANCHI LUCA"}, {{"sovragiusti", 2.5}}));
    // A save refused leaves no line.
    QVERIFY(!store.save({Table::Questionari, "ROSSI ANNA"}, {{"australopiteco", "nove"}}));
    QCOMPARE(f.rows("SELECT nome, tabella, campo, valore FROM storia ORDER BY numero"),
             (QStringList{"ROSSI ANNA|questionari|australopiteco|8", "ROSSI ANNA|questionari|data1|2026-03-04 09:05:07",
                          "ROSSI ANNA|questionari|australopiteco|9", "BIANCHI LUCA|concetti|sovragiusti|2.5"}));
    // Only lines with a time and a PC name are counted, and they must all carry the same name,
    // since one machine made every save.
    QCOMPARE(f.scalar("SELECT count(DISTINCT pc) FROM storia WHERE pc <> '' AND quando IS NOT NULL").toInt(), 1);
}

// Three saves to one row: 4 with its date, 9 for another topic, then 10 without a date. The last
// must replace the 4 and leave data1 at the first save's date, because a save touches only the
// fields it is given.
void StoreTest::laterSaveOverwritesOnlyItsTopic()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    const ResultsStore::PupilRow row{Table::Questionari, "VERDI LUCA"};
    QVERIFY(store.save(row, {{"australopiteco", 4}, {"data1", "2026-01-01 10:00:00"}}));
    QVERIFY(store.save(row, {{"neolitico", 9}, {"data8", "2026-01-02 10:00:00"}}));
    // findOrCreate() has to hand back the row that the first save made; the count at the end would
    // be 2 if it added another.
    QVERIFY(store.save(*store.findOrCreate(Table::Questionari, "VERDI LUCA"), {{"australopiteco", 10}}));
    const auto stored = store.lookup(Table::Questionari, "VERDI LUCA");
    QCOMPARE(stored->value("australopiteco").toInt(), 10);
    QCOMPARE(stored->value("data1").toString(), QStringLiteral("2026-01-01 10:00:00"));
    QCOMPARE(stored->value("neolitico").toInt(), 9);
    QCOMPARE(f.scalar("SELECT count(*) FROM questionari").toInt(), 1);
}

// Each name would be changed or broken by some shortcut: quotes and SQL by pasting the name into a
// statement, accents and the emoji by a narrower text encoding, double blanks by tidying up the
// spaces.
void StoreTest::namesAreStoredExactly_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("apostrophe") << "D'ANGELO MARIA";
    QTest::newRow("double quotes") << "\"ROSSI\" ANNA";
    QTest::newRow("semicolon and SQL") << "X'); DROP TABLE questionari; -- Y";
    QTest::newRow("SQL words") << "SELECT FROM WHERE";
    QTest::newRow("accents") << "NICCOLÒ ÈVA";
    QTest::newRow("emoji") << "ROSSI 🦴 ANNA";
    QTest::newRow("inner blanks") << "DE  LA CRUZ  ANA";
    // È takes two bytes in UTF-8, so this name is twice the limit in bytes. It must be accepted,
    // which shows that the limit counts characters.
    QTest::newRow("longest accepted") << QString(Schema::maxNomeLength, QChar(0x00C8));
}

void StoreTest::namesAreStoredExactly()
{
    QFETCH(QString, nome);
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    // Asked for twice on purpose: the second call must find the first row by the exact name, or
    // the count below would be 2 or the call would fail on the unique index.
    QVERIFY(store.findOrCreate(Table::Osserva, nome));
    QVERIFY(store.findOrCreate(Table::Osserva, nome));
    QVERIFY(store.save({Table::Osserva, nome}, {{"labvelandoria", 5}}));
    const auto stored = store.lookup(Table::Osserva, nome);
    QVERIFY(stored);
    QCOMPARE(stored->value("nome").toString(), nome);
    QCOMPARE(stored->value("labvelandoria").toInt(), 5);
    QCOMPARE(f.scalar("SELECT count(*) FROM osserva").toInt(), 1);
    // scalar() gives an invalid value when its query fails, so this shows that the table named in
    // the DROP TABLE row is still there.
    QVERIFY(f.scalar("SELECT count(*) FROM questionari").isValid());
}

void StoreTest::overlongNameIsRefusedWithAMessage()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QStringList told;
    store.setFailureReporter([&told](const QString& m) { told << m; });
    QVERIFY(store.open(f.location).ok);
    // One character past the limit that namesAreStoredExactly() accepts. The name must be refused
    // with a message and not shortened, since two long names cut at the same place would share a
    // row.
    const QString tooLong(Schema::maxNomeLength + 1, 'A');
    QVERIFY(!store.findOrCreate(Table::Concetti, tooLong));
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().contains("troppo lungo"));
    QCOMPARE(f.scalar("SELECT count(*) FROM concetti").toInt(), 0);
}

void StoreTest::unknownFieldIsRefused()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    const ResultsStore::PupilRow row{Table::Tabelle, "BIANCHI ELA"};
    // The first field is good and the second is not, and neither may be written. The bad one holds
    // a double quote, which would end a quoted column name if it were pasted into the SQL.
    QVERIFY(!store.save(row, {{"tabvelandoria1err", 1}, {"australopiteco\" = 1; --", 2}}));
    // nome is a real column but not one that save() may set: it says whose row this is, and
    // changing it would move the results to another pupil.
    QVERIFY(!store.save(row, {{"nome", "ALTRO"}}));
    // A count of 0 also shows that the refusal comes before the pupil's row is created.
    QCOMPARE(f.scalar("SELECT count(*) FROM tabelle").toInt(), 0);
}

void StoreTest::failedSaveKeepsResultsAndTellsOnce()
{
    StoreFixture f;
    QVERIFY(f.build());
    // The store's name is also the name of its database connection. The case uses it below to
    // reach that very connection, since both read-only settings hold for one connection and not
    // for the whole database.
    ResultsStore store(QStringLiteral("failing"));
    QStringList told;
    store.setFailureReporter([&told](const QString& m) { told << m; });
    QVERIFY(store.open(f.location).ok);
    const ResultsStore::PupilRow row{Table::Rielabora, "NERI PIA"};
    QVERIFY(store.save(row, {{"velandoria1", "Il primo testo"}, {"velandoria1 su", 5}}));

    // The same refusal a full disk or a file made read-only gives: every write fails. On the server it is
    // a refusal too, not a lost connection: nothing goes to the outbox.
    QSqlQuery(QSqlDatabase::database("failing"))
        .exec(StoreFixture::onServer() ? "SET default_transaction_read_only = on" : "PRAGMA query_only = ON");
    // One refused save changes a field that has a value and one that is empty; the other needs a
    // new row. Each tells the pupil once, which makes two messages.
    QVERIFY(!store.save(row, {{"velandoria1", "Un testo nuovo"}, {"velandoria2", "Un altro"}}));
    QVERIFY(!store.save({Table::Rielabora, "NUOVO ALUNNO"}, {{"velandoria1", "x"}}));
    QCOMPARE(told.size(), 2);
    QVERIFY(told.first().contains("Non è stato possibile salvare"));

    QSqlQuery(QSqlDatabase::database("failing"))
        .exec(StoreFixture::onServer() ? "SET default_transaction_read_only = off" : "PRAGMA query_only = OFF");
    // Writing is allowed again by now, so an entry here could only mean that a refused save had
    // been put aside for later. The lookups then show the old text untouched and no trace of the
    // new pupil.
    QCOMPARE(ResultsStoreProbe::waitingResults(store), 0);
    const auto stored = store.lookup(Table::Rielabora, "NERI PIA");
    QCOMPARE(stored->value("velandoria1").toString(), QStringLiteral("Il primo testo"));
    QVERIFY(stored->isEmpty("velandoria2"));
    QVERIFY(!store.lookup(Table::Rielabora, "NUOVO ALUNNO"));
    // The same store saves again without being reopened, so a refusal must not leave it in a
    // failed state or inside an open transaction.
    QVERIFY(store.save(row, {{"velandoria2", "Dopo il guasto"}}));
}

void StoreTest::fieldsByNameAndPosition()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    // The score is given as the text "7" but its column is a measure, so it must come back as the
    // number 7.0 and with the type double.
    QVERIFY(store.save({Table::Schemi, "GIALLI EVA"}, {{"giusti velandoria2", "7"}, {"errori velandoria2", 2.0}}));
    const auto stored = store.lookup(Table::Schemi, "GIALLI EVA");
    // Positions count from 0 over all columns: nome, note, three fields of the first diagram at 2
    // to 4, then "giusti velandoria2" at 5 and "errori velandoria2" at 6.
    QCOMPARE(stored->value(5).toDouble(), 7.0);
    QCOMPARE(stored->value(6), stored->value("errori velandoria2"));
    QCOMPARE(stored->value(5).typeId(), QMetaType::Double);
    // A field never saved is null and not 0, so a missing result can be told from a score of zero.
    QVERIFY(stored->isEmpty(2));
    QVERIFY(stored->value(2).isNull());
}

void StoreTest::questionBankLookupIsExact()
{
    StoreFixture f;
    QVERIFY(f.build());
    ResultsStore store;
    QVERIFY(store.open(f.location).ok);
    const auto row = store.questionBankRow("Durante il Neolitico");
    QVERIFY(row);
    QCOMPARE(row->value("argomento").toString(), QStringLiteral("Durante il Neolitico"));
    // The fixture names its first statement "Prima 0" and marks even statements true, so position
    // 2 holds that text, position 12 the answer 1 and position 13 the answer 0.
    QCOMPARE(row->value(2).toString(), QStringLiteral("Prima 0"));
    QCOMPARE(row->value(12).toInt(), 1);
    QCOMPARE(row->value(13).toInt(), 0);
    // A topic is matched with its capitals: the same words in small letters find nothing. The next
    // title is spelled properly but is not among the fixture's two topics.
    QVERIFY(!store.questionBankRow("durante il neolitico"));
    QVERIFY(!store.questionBankRow("L'Homo habilis"));
}

// Builds a second time over a database that already holds results, with another first statement.
// The pupils' tables must stay as they were while the question bank follows the new topics.
void StoreTest::rebuildKeepsResultsAndRefreshesQuestions()
{
    StoreFixture f;
    QVERIFY(f.build());
    {
        ResultsStore store;
        QVERIFY(store.open(f.location).ok);
        QVERIFY(store.save({Table::Questionari, "ROSSI ANNA"}, {{"australopiteco", 8}}));
        QVERIFY(store.save({Table::Concetti, "ROSSI ANNA"}, {{"sovragiusti", 3}}));
    }
    const DatabaseBuilder::Result again = DatabaseBuilder::build(f.location, StoreFixture::topics("Cambiata"));
    QVERIFY2(again.ok, qPrintable(again.message));
    // The builder must report that it found a database, not that it made one.
    QVERIFY(!again.created);
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari WHERE nome = 'ROSSI ANNA'").toInt(), 8);
    QCOMPARE(f.scalar("SELECT sovragiusti FROM concetti WHERE nome = 'ROSSI ANNA'").toDouble(), 3.0);
    QCOMPARE(f.scalar("SELECT domanda1 FROM domande WHERE argomento = 'L''Australopiteco'").toString(),
             QStringLiteral("Cambiata 0"));
    // Still two topics: the new text replaced the old rows and was not added beside them.
    QCOMPARE(f.scalar("SELECT count(*) FROM domande").toInt(), 2);
}

// SQLite counts every committed write in the file's header.
quint32 fileChangeCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The counter is a big-endian number of four bytes at offset 24, so the first 28 bytes are
    // enough. A file that is shorter or cannot be opened gives 0.
    const QByteArray header = file.read(28);
    return header.size() == 28 ? qFromBigEndian<quint32>(header.constData() + 24) : 0;
}

// Each row spoils one thing in a built database and says whether the next build has to write. Only
// the first, with no change at all, must leave the file alone.
void StoreTest::rebuildWritesOnlyWhatDiffers_data()
{
    QTest::addColumn<QString>("tampering");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("nothing changed") << QString() << false;
    QTest::newRow("a statement edited in the file") << "UPDATE domande SET domanda3 = 'Altro' WHERE numero = 2" << true;
    // Swaps 1 and 0, so the row spoils the answer whichever it was.
    QTest::newRow("a key flipped") << "UPDATE domande SET risposta1 = 1 - risposta1 WHERE numero = 1" << true;
    QTest::newRow("a topic missing") << "DELETE FROM domande WHERE numero = 2" << true;
    QTest::newRow("a row too many") << "INSERT INTO domande (numero, argomento) VALUES (3, 'Altro')" << true;
    QTest::newRow("the version changed") << "UPDATE meta SET version = 0" << true;
    // meta must hold a single row with the right version. None, as here, or two, as in the next
    // row, both call for a repair.
    QTest::newRow("no version") << "DELETE FROM meta" << true;
    QTest::newRow("the version twice") << "INSERT INTO meta (version) VALUES (1)" << true;
}

void StoreTest::rebuildWritesOnlyWhatDiffers()
{
    QFETCH(QString, tampering);
    QFETCH(bool, rewritten);
    StoreFixture f;
    QVERIFY(f.build());
    // Taken before the damage: these are the contents that the second build has to bring back.
    const QStringList bank = f.rows("SELECT * FROM domande ORDER BY numero");
    const QStringList meta = f.rows("SELECT version FROM meta");
    if (!tampering.isEmpty())
        QVERIFY(f.exec(tampering));
    // Read after the damage, because the tampering is a committed write too and would itself raise
    // the counter.
    const quint32 before = fileChangeCounter(f.path);
    QVERIFY(f.build());
    QCOMPARE(f.rows("SELECT * FROM domande ORDER BY numero"), bank);
    QCOMPARE(f.rows("SELECT version FROM meta"), meta);
    // The contents are compared on both engines, but the counter exists only in a SQLite file.
    // There an equal counter shows that the build committed nothing, which comparing rows could
    // not tell.
    if (!StoreFixture::onServer())
        QCOMPARE(fileChangeCounter(f.path) != before, rewritten);
}

void StoreTest::rebuildAddsMissingTableAndKeepsRows()
{
    StoreFixture f;
    QVERIFY(f.build());
    {
        ResultsStore store;
        QVERIFY(store.open(f.location).ok);
        QVERIFY(store.save({Table::Osserva, "ROSSI ANNA"}, {{"labvelandoria", 6}}));
    }
    // The statement returns no row, so scalar() gives nothing useful and its result is dropped.
    // That the table is gone shows in the next open(), which must refuse.
    f.scalar("DROP TABLE concetti");
    ResultsStore store;
    QVERIFY(!store.open(f.location).ok);
    QVERIFY(DatabaseBuilder::build(f.location, StoreFixture::topics()).ok);
    // The same store object is used again: a refused open() must leave it able to open once the
    // database is whole.
    QVERIFY(store.open(f.location).ok);
    QCOMPARE(store.lookup(Table::Osserva, "ROSSI ANNA")->value("labvelandoria").toInt(), 6);
    // The table made anew must take results like any other, not merely exist.
    QVERIFY(store.save({Table::Concetti, "ROSSI ANNA"}, {{"concettigiusti", 1}}));
}

void StoreTest::rebuildRefusesAFileThatIsNoDatabase()
{
    ONLY_FOR_A_FILE("what lies in the file");
    StoreFixture f;
    // Stands for a file of someone's own that happens to bear the database's name. The builder
    // must refuse it and leave every byte in place.
    const QByteArray notes("appunti del maestro, da non perdere\n");
    {
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(notes);
    }
    const DatabaseBuilder::Result result = DatabaseBuilder::build(f.location, StoreFixture::topics());
    QVERIFY(!result.ok);
    QFile file(f.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), notes);
    // A refused build must not leave a file of this name beside the one it refused.
    QVERIFY(!QFile::exists(f.path + ".nuovo"));
}

BOTH_ENGINES_MAIN(StoreTest)
#include "StoreTest.moc"
