// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QCryptographicHash>
#include <QtTest>

#include "BothEngines.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"

// A database that is not a results database of this program, or one of a later version, is refused and left
// exactly as it was; one of an earlier version is known by its tables and marked.
class ForeignDatabaseTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each data row, so the macro is
    // evaluated again every time.
    void init() { SKIP_WITHOUT_SERVER(); }
    void newDatabaseIsMarked();
    void otherDatabasesAreLeftAsTheyWere_data();
    void otherDatabasesAreLeftAsTheyWere();
    void earlierResultsAreMarkedAndKept();
};

namespace {

// Reads the comment attached to the table meta, null if it has none. Where there is no table meta
// at all, as with the lone clienti table, the regclass cast makes the query itself fail.
const QString markQuery = QStringLiteral("SELECT obj_description('meta'::regclass, 'pg_class')");

// The mark lives in a different place on each engine: a table comment on the server, two integers
// in the file's header on SQLite. Tests compare the resulting text without caring which it was.
QString mark(const StoreFixture& f)
{
    if (StoreFixture::onServer())
        return f.scalar(markQuery).toString();
    // The id is written in hexadecimal and the version in decimal, so version 1 reads 56454c41/1
    // and a file with neither set reads 0/0.
    return QStringLiteral("%1/%2")
        .arg(f.scalar("PRAGMA application_id").toLongLong(), 0, 16)
        .arg(f.scalar("PRAGMA user_version").toLongLong());
}

// Everything a run could have changed: the file's bytes and its folder, or the server's tables and rows.
QStringList state(const StoreFixture& f)
{
    QStringList seen;
    if (!StoreFixture::onServer()) {
        // Hidden files count too, and sorting by name keeps two snapshots comparable. A journal or
        // backup left beside the database adds an entry and so shows as a change.
        for (const QFileInfo& info : QDir(f.dir.path()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            // Permissions are recorded next to the hash, so a file whose mode was altered differs
            // even when its bytes are the same.
            seen << info.fileName() + u' ' + QString::number(int(info.permissions()), 16) + u' ' +
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        return seen;
    }
    // pg_class holds indexes and sequences as well as tables, so one added by a refused build
    // would show here too.
    const QStringList tables =
        f.rows("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace ORDER BY relname");
    seen << tables << f.rows(markQuery);
    // Rows are read only from those of these tables that exist, since a given case creates just
    // some of them.
    for (const QString& table : {QStringLiteral("meta"), QStringLiteral("note"), QStringLiteral("clienti")})
        if (tables.contains(table))
            seen << f.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    return seen;
}

bool run(const StoreFixture& f, const QStringList& statements)
{
    // Stops at the first failure; the statements before it have already been carried out.
    for (const QString& statement : statements)
        if (!f.exec(statement)) {
            qWarning("failed: %s", qPrintable(statement));
            return false;
        }
    return true;
}

} // namespace

void ForeignDatabaseTest::newDatabaseIsMarked()
{
    StoreFixture f;
    QVERIFY(f.build());
    QCOMPARE(mark(f), StoreFixture::onServer() ? QStringLiteral("La Velandoria, archivio dei risultati, versione 1")
                                               : QStringLiteral("56454c41/1"));
}

void ForeignDatabaseTest::otherDatabasesAreLeftAsTheyWere_data()
{
    // With ourTablesFirst the test builds this program's tables before the case's own statements.
    // Of onFile and onServer just one list runs, by engine, and message is a fragment that the
    // refusal must contain.
    QTest::addColumn<bool>("ourTablesFirst");
    QTest::addColumn<QStringList>("onFile");
    QTest::addColumn<QStringList>("onServer");
    QTest::addColumn<QString>("message");
    const QStringList metaAndNote{"CREATE TABLE meta (chiave TEXT, valore TEXT)",
                                  "INSERT INTO meta VALUES ('autore', 'Gino'), ('lingua', 'it')",
                                  "CREATE TABLE note (testo TEXT)", "INSERT INTO note VALUES ('comprare il pane')"};
    QTest::newRow("another program's meta and note") << false << metaAndNote << metaAndNote << "non è un archivio";
    // A version row like ours, beside a table that is not ours.
    const QStringList versionAndNote{"CREATE TABLE meta (version INTEGER NOT NULL)", "INSERT INTO meta VALUES (1)",
                                     "CREATE TABLE note (testo TEXT)"};
    QTest::newRow("another program's version and note")
        << false << versionAndNote << versionAndNote << "non è un archivio";
    const QStringList clients{"CREATE TABLE clienti (nome TEXT)", "INSERT INTO clienti VALUES ('ROSSI ANNA')"};
    QTest::newRow("one table of another program") << false << clients << clients << "non è un archivio";
    // The table alone could pass for a version table, so what tells this case apart is the foreign
    // mark: an application id in the file, a table comment on the server.
    QTest::newRow("another program's mark")
        << false << QStringList{"PRAGMA application_id = 1179402567", "CREATE TABLE meta (version INTEGER NOT NULL)"}
        << QStringList{"CREATE TABLE meta (version INTEGER NOT NULL)", "COMMENT ON TABLE meta IS 'Gestionale 3'"}
        << "non è un archivio";
    // Only the version moves: on a file the application id set by the build stays, giving
    // 56454c41/99. The build has to come first, as COMMENT ON needs an existing meta.
    QTest::newRow("a later version of this program")
        << true << QStringList{"PRAGMA user_version = 99"}
        << QStringList{"COMMENT ON TABLE meta IS 'La Velandoria, archivio dei risultati, versione 99'"}
        << "versione più recente";
}

void ForeignDatabaseTest::otherDatabasesAreLeftAsTheyWere()
{
    QFETCH(bool, ourTablesFirst);
    QFETCH(QStringList, onFile);
    QFETCH(QStringList, onServer);
    QFETCH(QString, message);
    StoreFixture f;
    if (ourTablesFirst) {
        QVERIFY(f.build());
        QVERIFY(f.exec("INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 8)"));
    }
    QVERIFY(run(f, StoreFixture::onServer() ? onServer : onFile));
    // Readable by everyone, as another program may leave its file: it is not ours to tighten.
    QVERIFY(QFile::setPermissions(f.path, QFile::permissions(f.path) | QFile::ReadOther | QFile::ReadGroup) ||
            StoreFixture::onServer());
    // Taken after the setup and the change of permissions, so that any later difference comes from
    // the build or the store.
    const QStringList before = state(f);

    // What every start does, then what the teacher's tools do.
    const DatabaseBuilder::Result built = DatabaseBuilder::build(f.location, StoreFixture::topics());
    QVERIFY(!built.ok);
    QVERIFY2(built.message.contains(message) && built.message.contains(QStringLiteral("com'era")),
             qPrintable(built.message));
    QCOMPARE(state(f), before);
    if (!StoreFixture::onServer()) {
        ResultsStore store(QStringLiteral("foreign"));
        const ResultsStore::OpenResult opened = store.open(f.location);
        QVERIFY(!opened.ok);
        // Closed before the folder is read again, because SQLite can keep side files next to a
        // database while a connection is open.
        store.close();
        QCOMPARE(state(f), before);
    }
}

void ForeignDatabaseTest::earlierResultsAreMarkedAndKept()
{
    StoreFixture f;
    QVERIFY(f.build());
    // Kept from a fresh build instead of being spelled out, so the same comparison serves both
    // engines.
    const QString marked = mark(f);
    // As the builder of an earlier version left it: the same tables, no mark.
    QVERIFY(run(f, StoreFixture::onServer() ? QStringList{"COMMENT ON TABLE meta IS NULL"}
                                            : QStringList{"PRAGMA application_id = 0", "PRAGMA user_version = 0"}));
    QVERIFY(f.exec("INSERT INTO questionari (nome, australopiteco) VALUES ('ROSSI ANNA', 8), ('BIANCHI LUCA', 6)"));
    // Proves that the mark really went. Otherwise the comparison after the second build would pass
    // even if that build marked nothing.
    QVERIFY(mark(f) != marked);

    const DatabaseBuilder::Result built = DatabaseBuilder::build(f.location, StoreFixture::topics());
    QVERIFY2(built.ok, qPrintable(built.message));
    QCOMPARE(mark(f), marked);
    QCOMPARE(f.rows("SELECT nome, australopiteco FROM questionari ORDER BY nome"),
             (QStringList{"BIANCHI LUCA|6", "ROSSI ANNA|8"}));
    ResultsStore store(QStringLiteral("earlier"));
    const ResultsStore::OpenResult opened = store.open(f.location, {QStringLiteral("L'Australopiteco")});
    QVERIFY2(opened.ok, qPrintable(opened.reason));
}

BOTH_ENGINES_MAIN(ForeignDatabaseTest)
#include "ForeignDatabaseTest.moc"
