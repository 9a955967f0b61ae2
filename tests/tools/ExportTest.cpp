// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>

#include <set>

#include "StoreFixture.h"
#include "store/ResultsExport.h"
#include "store/ResultsStore.h"

using Table = Schema::ResultsTable;

namespace {

// The defaults stand for a run that did not start or did not end in time: -1 matches neither the 0
// nor the 1 that the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the export command to its end and collects what it printed. With an empty home the child
// keeps the user's own environment, which is enough when --database names the file; a test of the
// default location has to pass a home.
Run exportFrom(const QString& workingFolder, const QStringList& arguments, const QString& home = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!home.isEmpty()) {
        environment.insert(QStringLiteral("HOME"), home);
        // Left in place, it would take precedence over .local/share under the new HOME, and the
        // run could read the real user's results.
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EXPORT_TOOL), arguments);
    // After a failure or 30 seconds the default Run goes back, and the QProcess destructor kills a
    // child that is still running.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// What a folder holds, with each file's content, to show that a run left it as it was.
QStringList snapshot(const QString& folder)
{
    QStringList files;
    // Sorting by name makes two snapshots comparable. Hidden files count, so a journal left beside
    // the database adds an entry; subfolders are not looked into.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        // The time stamp shows a file written again with the same bytes, which the hash alone
        // would miss.
        files << info.fileName() + u' ' + info.lastModified().toString(Qt::ISODateWithMs) + u' ' +
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    return files;
}

// Local time, like any QDateTime made without a time zone.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

// Most of these tests fill a database in a temporary folder, through the store or with plain SQL,
// then run the export command on it and compare exit code, CSV and messages. Stores live in an
// inner scope or a helper, so they are gone before the command reads the file.
// everyStoredFieldHasOneColumn() starts no process: it compares the export's column list with the
// schema.
class ExportTest final : public QObject {
    Q_OBJECT

private slots:
    void everyPupilAndResultByteForByte();
    void everyStoredFieldHasOneColumn();
    void formulasStayText_data();
    void formulasStayText();
    void everyCellStaysText_data();
    void everyCellStaysText();
    void refusesWhatIsNoResultsDatabase_data();
    void refusesWhatIsNoResultsDatabase();
    void readsTheDatabaseTheProgramUses_data();
    void readsTheDatabaseTheProgramUses();
    void readsAFileOfAnEarlierVersion();
};

// One archive holds the hard cases together: pupils with results in two tables who must come out
// on one line, names and texts that need quoting, accents, fractions, missing dates and a pupil
// with no results.
void ExportTest::everyPupilAndResultByteForByte()
{
    StoreFixture f;
    QVERIFY(f.build());
    {
        // The store ends with this block, before the first snapshot, so its own writes cannot be
        // taken for changes made by the export.
        ResultsStore store(QStringLiteral("export-fixture"));
        QVERIFY(store.open(f.path).ok);
        // False when the pupil's row cannot be found or made, or when the save fails, so one
        // QVERIFY covers both steps.
        const auto save = [&store](Table table, const QString& nome, const ResultsStore::FieldValues& values) {
            const std::optional<ResultsStore::PupilRow> row = store.findOrCreate(table, nome);
            return row && store.save(*row, values);
        };
        QVERIFY(save(Table::Questionari, "D'ÀNGELO NICOLÒ",
                     {{"australopiteco", 7}, {"data1", at(2026, 12, 21, 9, 5, 30)}}));
        // The semicolon, quotes and line break force this text into quotes, with inner quotes
        // doubled and the break kept as a bare \n, while CSV lines end in \r\n. The 2.5 must come
        // out as 2,5.
        QVERIFY(save(Table::Rielabora, "D'ÀNGELO NICOLÒ",
                     {{"velandoria1", "Il fuoco; la caccia, \"le pietre\"\ne i graffiti"},
                      {"velandoria1 su", 5},
                      {"velandoria1 indovinati", 2.5},
                      {"data velandoria", at(2026, 12, 21, 9, 7)}}));
        QVERIFY(
            save(Table::Tabelle, "ROSSI; BIANCHI ANNA",
                 {{"tabvelandoria1err", 2}, {"tabvelandoria1pun", 18}, {"datavelandoria1", at(2026, 12, 21, 9, 5)}}));
        QVERIFY(save(
            Table::Schemi, "ROSSI; BIANCHI ANNA",
            {{"giusti velandoria1", 6.0}, {"errori velandoria1", 1.0}, {"datavelandoria1", at(2026, 12, 21, 10, 0)}}));
        // 9:05:59 is expected as 09:05: seconds are cut off, not rounded up to 09:06.
        QVERIFY(save(Table::Osserva, "\"ZIO\" PAOLO",
                     {{"labvelandoria", 8}, {"velandoriasu", 9}, {"datalabvelandoria", at(2026, 12, 21, 9, 5, 59)}}));
        QVERIFY(save(Table::Concetti, "\"ZIO\" PAOLO",
                     {{"spaziotempogiusti", 11.0},
                      {"spaziotemposbagliati", 4.0},
                      {"sovragiusti", 3.0},
                      {"sovrasbagliati", 1.0},
                      {"concettigiusti", 20.0},
                      {"concettisbagliati", 2.0},
                      {"data", at(2027, 1, 2, 14, 30)}}));
        // Must come out as 1000, with no thousands separator and no decimals. Two columns follow
        // this one, the wrong concepts and the date, and both stay empty: hence "1000;;" at the
        // end of the line.
        QVERIFY(save(Table::Concetti, "ÉLIA ZOE", {{"concettigiusti", 1000.0}}));
        // Identified, never saved: a row with its name only.
        QVERIFY(store.findOrCreate(Table::Questionari, "VERDI, JR LUCA"));
    }
    const QStringList before = snapshot(f.dir.path());

    const Run run = exportFrom(f.dir.path(), {"--database", f.path});
    // Only which archive it read, apart from the CSV.
    QCOMPARE(run.err, "velandoria-esporta: legge " + QFile::encodeName(f.path) + "\n");
    QCOMPARE(run.exitCode, 0);
    // The text opens with the UTF-8 byte order mark, by which spreadsheets recognise the encoding.
    // Pupils are in name order: the quote puts "ZIO" first, and ÉLIA sorts as an E, between
    // D'ÀNGELO and ROSSI. The comma in VERDI, JR LUCA needs no quoting, as the separator is the
    // semicolon.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Alunno;"
        "Questionario Australopiteco: giusti su 10;Questionario Australopiteco: quando;"
        "Questionario Homo habilis: giusti su 10;Questionario Homo habilis: quando;"
        "Questionario Homo erectus: giusti su 10;Questionario Homo erectus: quando;"
        "Questionario Homo sapiens: giusti su 10;Questionario Homo sapiens: quando;"
        "Questionario Neanderthal: giusti su 10;Questionario Neanderthal: quando;"
        "Questionario Homo sapiens sapiens: giusti su 10;Questionario Homo sapiens sapiens: quando;"
        "Questionario Mesolitico: giusti su 10;Questionario Mesolitico: quando;"
        "Questionario Neolitico: giusti su 10;Questionario Neolitico: quando;"
        "Tabella Gli ominidi: giusti;Tabella Gli ominidi: errori;Tabella Gli ominidi: quando;"
        "Tabella Periodi della Velandoria: giusti;Tabella Periodi della Velandoria: errori;"
        "Tabella Periodi della Velandoria: quando;"
        "Schema 1: giusti;Schema 1: errori;Schema 1: quando;Schema 2: giusti;Schema 2: errori;Schema 2: quando;"
        "Osservazione 1: giusti;Osservazione 1: su;Osservazione 1: quando;"
        "Osservazione 2: giusti;Osservazione 2: su;Osservazione 2: quando;"
        "Rielaborazione 1: testo;Rielaborazione 2: testo;Rielaborazione 3: testo;"
        "Rielaborazione 1: idee centrali proposte;Rielaborazione 1: idee centrali riconosciute;"
        "Rielaborazione 2: idee centrali proposte;Rielaborazione 2: idee centrali riconosciute;"
        "Rielaborazione 3: idee centrali proposte;Rielaborazione 3: idee centrali riconosciute;"
        "Rielaborazione: quando;"
        "Concettualizzazione: periodo, durata, luogo e tempo giusti;"
        "Concettualizzazione: periodo, durata, luogo e tempo sbagliati;"
        "Concettualizzazione: sovraconcetti giusti;Concettualizzazione: sovraconcetti sbagliati;"
        "Concettualizzazione: concetti giusti;Concettualizzazione: concetti sbagliati;"
        "Concettualizzazione: quando\r\n"
        "\"\"\"ZIO\"\" PAOLO\";;;;;;;;;;;;;;;;;;;;;;;;;;;;;8;9;21/12/2026 09:05;;;;;;;;;;;;;;11;4;3;1;20;2;02/01/2027 "
        "14:30\r\n"
        "D'ÀNGELO NICOLÒ;7;21/12/2026 09:05;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\"Il fuoco; la caccia, \"\"le "
        "pietre\"\"\ne i "
        "graffiti\";;;5;2,5;;;;;21/12/2026 09:07;;;;;;;\r\n"
        "ÉLIA ZOE;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1000;;\r\n"
        "\"ROSSI; BIANCHI ANNA\";;;;;;;;;;;;;;;;;18;2;21/12/2026 09:05;;;;6;1;21/12/2026 "
        "10:00;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n"
        "VERDI, JR LUCA;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n";
    QCOMPARE(run.out, expected);
    // It only reads: no byte, no time stamp, no journal.
    QCOMPARE(snapshot(f.dir.path()), before);
}

void ExportTest::formulasStayText_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("exported");
    // Two steps in order: the apostrophe goes in front of the equals sign, then the whole field is
    // quoted because it holds quotes and a semicolon. The apostrophe therefore ends up inside the
    // outer quotes.
    QTest::newRow("formula") << "=HYPERLINK(\"http://x\";\"qui\")"
                             << QByteArray("\"'=HYPERLINK(\"\"http://x\"\";\"\"qui\"\")\"");
    QTest::newRow("plus") << "+39 il numero" << QByteArray("'+39 il numero");
    QTest::newRow("minus") << "-1 grado" << QByteArray("'-1 grado");
    QTest::newRow("at") << "@tutti" << QByteArray("'@tutti");
    // The counter-check: an apostrophe put before every text would fail here.
    QTest::newRow("plain text untouched") << "Il fuoco e la caccia" << QByteArray("Il fuoco e la caccia");
}

void ExportTest::formulasStayText()
{
    QFETCH(QString, written);
    QFETCH(QByteArray, exported);
    StoreFixture f;
    QVERIFY(f.build());
    {
        ResultsStore store(QStringLiteral("export-fixture"));
        QVERIFY(store.open(f.path).ok);
        const std::optional<ResultsStore::PupilRow> row = store.findOrCreate(Table::Rielabora, "ROSSI ANNA");
        QVERIFY(row && store.save(*row, {{"velandoria1", written}}));
    }
    const Run run = exportFrom(f.dir.path(), {"--database", f.path});
    QCOMPARE(run.exitCode, 0);
    // The semicolons on both sides make this match a whole field, so an extra apostrophe or quote
    // around the expected text is noticed.
    QVERIFY2(run.out.contains(";" + exported + ";"), run.out.constData());
}

void ExportTest::everyCellStaysText_data()
{
    // A complete SQL statement, run on the file directly, so a cell can hold values that did not
    // pass through the store.
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QByteArray>("exported");
    // NOME "+1" and COGNOME "=1+1" in the identification panel: the name starts the line.
    QTest::newRow("name that is a formula")
        << "INSERT INTO questionari (nome, australopiteco) VALUES ('=1+1 +1', 3)" << QByteArray("\r\n'=1+1 +1;");
    QTest::newRow("name that is a negative number")
        << "INSERT INTO tabelle (nome, tabvelandoria1err) VALUES ('-2 ROSSI', 1)" << QByteArray("\r\n'-2 ROSSI;");
    // SQLite keeps text in a date column as it is. What cannot be read as a date is still
    // exported, and needs the apostrophe like any other text.
    QTest::newRow("a date that another program wrote")
        << "INSERT INTO osserva (nome, datalabvelandoria) VALUES ('ROSSI ANNA', '@SOMMA(A1)')"
        << QByteArray(";'@SOMMA(A1);");
}

void ExportTest::everyCellStaysText()
{
    QFETCH(QString, insert);
    QFETCH(QByteArray, exported);
    StoreFixture f;
    QVERIFY(f.build());
    QVERIFY2(f.exec(insert), qPrintable(insert));
    const Run run = exportFrom(f.dir.path(), {"--database", f.path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(exported), run.out.constData());
    // The header begins with the byte order mark and the rows with a name, so no line may start
    // with a formula sign. This holds because no value here contains a line break. The piece after
    // the last \r\n is empty, and front() must not be called on it.
    for (const QByteArray& line : run.out.split('\n'))
        QVERIFY2(line.isEmpty() || !QByteArray("=+-@").contains(line.front()), line.constData());
}

// Checks both directions: each exported column names a field its table really has, and each stored
// field except nome and note has a column. A field added to the schema fails here until the export
// knows it.
void ExportTest::everyStoredFieldHasOneColumn()
{
    std::set<std::pair<int, QString>> columns;
    std::set<QString> headers;
    for (const ResultsExport::Column& c : ResultsExport::columns()) {
        QVERIFY2(Schema::results(c.table).field(c.field), qPrintable(c.field));
        // The table is part of the key, so two tables may use the same field name; insert()
        // reports false only when the same table and field come twice.
        QVERIFY2(columns.insert({int(c.table), c.field}).second, qPrintable(c.field));
        // A reader of the CSV can tell columns apart only by their header.
        QVERIFY2(headers.insert(c.header).second, qPrintable(c.header));
    }
    // Goes through the tables by number, which needs their values to run from 0 without gaps and
    // Concetti to be the last one.
    for (int t = 0; t <= int(Table::Concetti); ++t)
        for (const Schema::Field& field : Schema::results(Table(t)).fields)
            if (field.name != QLatin1String("nome") && field.name != QLatin1String("note"))
                QVERIFY2(columns.count({t, field.name}), qPrintable(field.name));
}

void ExportTest::refusesWhatIsNoResultsDatabase_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "non trovo l'archivio dei risultati";
    QTest::newRow("text file") << QByteArray("nome;punti\nROSSI ANNA;7\n") << "non è un database";
    // The word is only a marker: the test puts a real SQLite file in its place, one that opens
    // well but holds another program's table.
    QTest::newRow("database of another program") << QByteArray("sqlite") << "non è un archivio dei risultati";
}

void ExportTest::refusesWhatIsNoResultsDatabase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("velandoria.db");
    if (content == "sqlite") {
        // build() is not called on this fixture, so it is given clienti instead of the results
        // tables.
        StoreFixture other;
        QVERIFY(other.exec("CREATE TABLE clienti (nome TEXT)"));
        QVERIFY(QFile::copy(other.path, path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // For the missing file this list is empty and has to stay so: SQLite by default creates a file
    // it is asked to open, and the export must not.
    const QStringList before = snapshot(dir.path());
    const Run run = exportFrom(dir.path(), {"--database", path});
    QCOMPARE(run.exitCode, 1);
    // Not even the header may be printed, so output sent to a file does not look like an archive
    // without pupils.
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QCOMPARE(snapshot(dir.path()), before);
}

void ExportTest::readsTheDatabaseTheProgramUses_data()
{
    QTest::addColumn<bool>("schoolFolder");
    QTest::newRow("school's PerVeland/velandoria.db in the working folder") << true;
    QTest::newRow("the user's own file") << false;
}

// The command gets no --database and must find the file by itself. The user's own file exists in
// both rows, so the first one shows that the school's file in the working folder wins. The pupil's
// name tells which file was read.
void ExportTest::readsTheDatabaseTheProgramUses()
{
    QFETCH(bool, schoolFolder);
    QTemporaryDir home;
    QTemporaryDir working;
    // Makes the folders, the database and one pupil, and returns false at the first step that
    // fails. The store closes on return, before the export runs.
    const auto makeDatabase = [](const QString& path, const QString& nome) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!DatabaseBuilder::build(path, StoreFixture::topics()).ok)
            return false;
        ResultsStore store(QStringLiteral("export-default"));
        return store.open(path).ok && store.findOrCreate(Table::Tabelle, nome).has_value();
    };
    QVERIFY(makeDatabase(home.filePath(".local/share/velandoria/velandoria.db"), "UTENTE ANNA"));
    if (schoolFolder)
        QVERIFY(makeDatabase(working.filePath("PerVeland/velandoria.db"), "SCUOLA LUCA"));

    const Run run = exportFrom(working.path(), {}, home.path());
    QCOMPARE(run.exitCode, 0);
    // The two checks are opposites: exactly one of the pupils may appear, so the files are neither
    // swapped nor merged. The line break before the name ties it to the start of a line.
    QCOMPARE(run.out.contains("\r\nSCUOLA LUCA;"), schoolFolder);
    QCOMPARE(run.out.contains("\r\nUTENTE ANNA;"), !schoolFolder);
}

void ExportTest::readsAFileOfAnEarlierVersion()
{
    // A file the program has not opened since it began to keep the history of the saves.
    StoreFixture f;
    QVERIFY(f.build());
    {
        ResultsStore store(QStringLiteral("export-earlier"));
        QVERIFY(store.open(f.path).ok);
        // The pupil is named directly, with no findOrCreate() before, so save() itself has to make
        // the row that the export must show.
        QVERIFY(store.save({Table::Osserva, "NERI PIA"}, {{"labvelandoria", 4}}));
    }
    // Done once the store is closed. The statement fails if storia is not there, so the test
    // cannot pass on a file that never had the table.
    QVERIFY(f.exec("DROP TABLE storia"));
    const Run run = exportFrom(f.dir.path(), {"--database", f.path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("\r\nNERI PIA;"));
}

// Gives the test a QCoreApplication, which QProcess can work with and which needs no display.
QTEST_GUILESS_MAIN(ExportTest)
#include "ExportTest.moc"
