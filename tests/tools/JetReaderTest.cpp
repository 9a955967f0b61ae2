// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include "IsolatedJetFile.h"
#include "JetMutation.h"
#include "JetReader.h"
#include "StoreFixture.h"

namespace {

// Real Jet files from Debian's packages, fetched by the suite's set-up into the build tree.
QString jetFile(const char* name)
{
    // JET_FILES is a string literal set by the build and joined to the slash at compile time. An
    // empty result means that the file is not there, which callers take as the sign to skip.
    const QString path = QStringLiteral(JET_FILES "/") + QLatin1String(name);
    return QFileInfo::exists(path) ? path : QString();
}

// Monitor.mdb with 179 bytes changed: the reader library spins on it, grows by some hundred megabytes a
// second and writes warning after warning.
QByteArray damagedMonitor()
{
    // The seed is fixed, so the damage is the same on each run. Without Monitor.mdb the result is
    // an empty array, so callers check for the file first.
    return mutatedJetFile(jetFile("Monitor.mdb"), 5, 179);
}

// Gives the path only when all the bytes were written, otherwise an empty string. The file lasts
// as long as the caller's temporary directory.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("danneggiato.mdb"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The reader is tried at three levels: JetReader in this process, the import tool as a separate
// process with its exit code and messages, and IsolatedJetFile with its limits. Tests that need
// the real files are skipped when those are absent; refusesWhatIsNoJetFile makes its own files and
// runs without them.
class JetReaderTest final : public QObject {
    Q_OBJECT

private slots:
    void readsRealJetFiles_data();
    void readsRealJetFiles();
    void importOfAFileWithoutResultsChangesNothing_data();
    void importOfAFileWithoutResultsChangesNothing();
    void refusesWhatIsNoJetFile_data();
    void refusesWhatIsNoJetFile();
    void damagedFileIsUnreadableAndChangesNothing();
    void eachLimitEndsTheReader_data();
    void eachLimitEndsTheReader();
};

void JetReaderTest::readsRealJetFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QVariantList>("firstRow");
    // The kinds of the values count as much as the values: a 64-bit integer for the counter,
    // doubles for the numbers, yes/no values, text and a date with its seconds. Writing 1 for 1LL
    // here would make the test fail.
    QTest::newRow("Monitor.mdb") << "Monitor.mdb"
                                 << "Jet 4"
                                 << "Monitor_Authenticate"
                                 << QStringList{"ID",          "LineNumber",    "LinePassword",
                                                "LineSpeed",   "EMail_Address", "Graph_Day",
                                                "Graph_Week",  "Graph_Month",   "Graph_Year",
                                                "Graph_EMail", "LastVisit",     "Comment"}
                                 << 1
                                 << QVariantList{1LL,
                                                 1234567890.0,
                                                 "12345678",
                                                 33600.0,
                                                 "nobody@sunnyline.co.za",
                                                 true,
                                                 true,
                                                 true,
                                                 true,
                                                 false,
                                                 at("2000-06-17 20:36:24"),
                                                 "Example Circuit Added For Monitor Example To Potential New Clients"};
    QTest::newRow("testodbc.mdb") << "testodbc.mdb"
                                  << "Jet 3"
                                  << "FPdev" << QStringList{"id", "UserName", "InstEmail"} << 8
                                  << QVariantList{1LL, "Michael Van Canneyt", "Michael@tfdec1.fys.kuleuven.ac.be"};
}

void JetReaderTest::readsRealJetFiles()
{
    QFETCH(QString, file);
    const QString path = jetFile(file.toUtf8().constData());
    if (path.isEmpty())
        QSKIP("the Jet files could not be fetched from Debian's packages");
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(path, &error);
    QVERIFY2(reader, qPrintable(error));
    QTEST(reader->version(), "version");
    QFETCH(QString, table);
    // The one table of the user must be the whole list. The catalogue tables that a Jet file keeps
    // for itself must not appear in it.
    QCOMPARE(reader->tableNames(), QStringList{table});
    const std::optional<SourceTable> read = reader->readTable(table, &error);
    QVERIFY2(read, qPrintable(error));
    QTEST(read->columns, "columns");
    QTEST(int(read->rows.size()), "rowCount");
    QFETCH(QVariantList, firstRow);
    // Checked first because the loop below indexes the row that was read by the length of the
    // expected one.
    QCOMPARE(read->rows.at(0).size(), firstRow.size());
    for (int i = 0; i < firstRow.size(); ++i) {
        // QVariant compares numbers across types, so an int 1 equals a 64-bit 1. The type is
        // therefore compared on its own before the value.
        QCOMPARE(read->rows[0][i].typeId(), firstRow[i].typeId());
        QCOMPARE(read->rows[0][i], firstRow[i]);
    }
    // Asking for a table that the file does not have must give an empty result, not an exception
    // or a crash.
    QVERIFY(!reader->readTable("domande", &error));
}

void JetReaderTest::importOfAFileWithoutResultsChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("found");
    QTest::newRow("Monitor.mdb") << "Monitor.mdb"
                                 << "Monitor_Authenticate";
    QTest::newRow("testodbc.mdb") << "testodbc.mdb"
                                  << "FPdev";
}

void JetReaderTest::importOfAFileWithoutResultsChangesNothing()
{
    QFETCH(QString, file);
    const QString path = jetFile(file.toUtf8().constData());
    if (path.isEmpty())
        QSKIP("the Jet files could not be fetched from Debian's packages");
    // The store is not built here, so the path names a database that does not exist yet. The last
    // check of this test shows that a refused import does not create it.
    StoreFixture f;
    QProcess tool;
    tool.start(QStringLiteral(IMPORT_TOOL), {"--database", f.path, path});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QFETCH(QString, found);
    // The message must also name the table that was found, so that the user can see which file was
    // picked by mistake.
    QVERIFY2(err.contains("non contiene le tabelle dei risultati") && err.contains(found), qPrintable(err));
    QVERIFY2(err.contains("non è cambiato nulla"), qPrintable(err));
    QVERIFY(!QFileInfo::exists(f.path));
}

void JetReaderTest::refusesWhatIsNoJetFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << QByteArray("nome;punti\nROSSI ANNA;7\n") << "non è un database di Access";
    QTest::newRow("empty") << QByteArray() << "non è un database di Access";
    // The lengths are given because these signatures contain zero bytes: 16 keeps the one that
    // ends SQLite's, and the Jet header below starts with one, so without its length of 20 it
    // would be taken as empty. Both are filled up to 4096 bytes. The Jet header passes as Access
    // and fails later, hence its different message.
    QTest::newRow("SQLite") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0')
                            << "non è un database di Access";
    // The header of a Jet file and nothing after it.
    QTest::newRow("Jet header only") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0')
                                     << "danneggiato";
}

void JetReaderTest::refusesWhatIsNoJetFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("vecchio.mdb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QString error;
    // First the reader alone, for the exact reason; then the tool on the same file, for what the
    // user sees and for the database.
    QVERIFY(!JetReader::open(path, &error));
    QVERIFY2(error.contains(message), qPrintable(error));

    // Through the tool, against a database that holds a result: the result stays, the file stays as it was.
    StoreFixture f;
    QVERIFY(f.build());
    QVERIFY(f.exec("INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 4)"));
    QProcess tool;
    tool.start(QStringLiteral(IMPORT_TOOL), {"--database", f.path, path});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(tool.readAllStandardError().contains("non è cambiato nulla"));
    // All rows fold into one string, so an extra pupil, a lost one or a changed score would all
    // break the comparison.
    QCOMPARE(f.scalar("SELECT group_concat(nome || '=' || australopiteco) FROM questionari").toString(),
             "ROSSI ANNA=4");
}

void JetReaderTest::damagedFileIsUnreadableAndChangesNothing()
{
    if (jetFile("Monitor.mdb").isEmpty())
        QSKIP("the Jet files could not be fetched from Debian's packages");
    QTemporaryDir dir;
    const QString damaged = writeFile(dir, damagedMonitor());
    QVERIFY(!damaged.isEmpty());
    StoreFixture f;
    QVERIFY(f.build());
    QVERIFY(f.exec("INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 4)"));
    QFile database(f.path);
    QVERIFY(database.open(QIODevice::ReadOnly));
    // The whole database file is compared byte for byte, which would also catch a write that
    // leaves the results looking the same.
    const QByteArray before = database.readAll();
    database.close();

    QProcess tool;
    tool.start(QStringLiteral(IMPORT_TOOL), {"--database", f.path, damaged});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1);
    const QByteArray err = tool.readAllStandardError();
    // The reader library may write warnings without end on this file. The short limit shows that
    // they are not passed on to the user.
    QVERIFY2(err.size() < 1000, err.left(1000).constData());
    // Which way the reader library fails on this file depends on memory it never set (a build with the
    // sanitizers reads it to the end and finds no results tables): either way the file is refused, at once.
    QVERIFY2(QString::fromUtf8(err).contains(QStringLiteral("è danneggiato e non si legge")) ||
                 QString::fromUtf8(err).contains(QStringLiteral("non contiene le tabelle dei risultati")),
             err.constData());
    QVERIFY2(err.contains("non è cambiato nulla"), err.constData());
    // The same QFile is opened again, after the tool has ended, so that the bytes are read afresh.
    QVERIFY(database.open(QIODevice::ReadOnly));
    QCOMPARE(database.readAll(), before);
}

void JetReaderTest::eachLimitEndsTheReader_data()
{
    // A reader that misbehaves in one way each: the limits, not a library's luck, end it.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<qint64>("memoryBytes");
    QTest::addColumn<qint64>("errorBytes");
    QTest::addColumn<QString>("reason");
    // 1 shifted by 40 is a tebibyte, out of reach for these scripts. Each row tightens one limit
    // and leaves the others so wide that the reason reported can come from that limit alone.
    const qint64 plenty = qint64(1) << 40;
    // The script would sleep for 60 seconds and is allowed 300 milliseconds. exec puts sleep in
    // the place of the shell, so ending the process ends the sleep too and leaves no child behind.
    QTest::newRow("time") << "#!/bin/sh\nexec sleep 60\n" << 300 << plenty << plenty << "la lettura non finiva più";
    // The script takes 256 MiB against a limit of 64 MiB, then sleeps so that there is time to
    // notice it. The time limit is ten minutes and cannot be what ends it.
    QTest::newRow("memory") << "#!/usr/bin/python3\nimport time\nheld = bytearray(256 << 20)\ntime.sleep(60)\n"
                            << 600000 << (qint64(64) << 20) << plenty << "troppa memoria";
    // yes writes 7 bytes a line to the error output, so the limit of 4096 is passed at the 586th
    // line.
    QTest::newRow("warnings") << "#!/bin/sh\nexec yes avviso >&2\n"
                              << 600000 << plenty << qint64(4096) << "avviso dopo avviso";
}

void JetReaderTest::eachLimitEndsTheReader()
{
    QFETCH(QString, reader);
    QFETCH(int, milliseconds);
    QFETCH(qint64, memoryBytes);
    QFETCH(qint64, errorBytes);
    QFETCH(QString, reason);
    if (jetFile("Monitor.mdb").isEmpty())
        QSKIP("the Jet files could not be fetched from Debian's packages");
    QTemporaryDir dir;
    QFile script(dir.filePath("lettore"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(reader.toUtf8());
    // Closing writes out the buffered text, so the script is complete before it is started.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QString error;
    QElapsedTimer clock;
    clock.start();
    // The script takes the place of the import tool as the reading process. It does not look at
    // the Jet file, so the refusal comes from the limit and not from the content.
    QVERIFY(!IsolatedJetFile::read(jetFile("Monitor.mdb"), &error, script.fileName(),
                                   {milliseconds, memoryBytes, errorBytes}));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Half the 60 seconds the sleeping scripts would take: the reader has to be stopped, and it is
    // not enough that it ends by itself.
    QVERIFY(clock.elapsed() < 30000);

    // The whole file, unchanged, passes the same limits.
    QVERIFY2(IsolatedJetFile::read(jetFile("Monitor.mdb"), &error, QStringLiteral(IMPORT_TOOL),
                                   {5000, qint64(256) << 20, 4096}),
             qPrintable(error));
}

// QProcess needs a core application but no window system, so the tests run on a machine without a
// display.
QTEST_GUILESS_MAIN(JetReaderTest)
#include "JetReaderTest.moc"
