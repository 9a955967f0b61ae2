// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "../store/StoreFixture.h"
#include "store/ResultsStore.h"

// The disk filling up or the results folder turning read-only while pupils work: the save that meets it
// gives one message, the results stored before stay whole, and once the fault is gone the next save works
// with the same open store.
class StoreFaultsTest final : public QObject {
    Q_OBJECT

private slots:
    void fullDisk();
    void fullDiskAtCreation();
    void readOnlyFolder();
    void readOnlyFolderOrFile_data();
    void readOnlyFolderOrFile();
    void fileGoneWhileOpen_data();
    void fileGoneWhileOpen();
};

namespace {

const QString pupil = QStringLiteral("ROSSI ANNA");
const QString other = QStringLiteral("BIANCHI LUCA");

// A small filesystem of its own, so that filling it up touches nothing else; empty when the machine does not
// let this process mount one.
class SmallDisk final {
public:
    // Mounts a tmpfs of 512 KiB over the temporary folder. Mounting needs rights that an ordinary
    // process lacks; any failure leaves m_mounted false, and the tests that need the disk are
    // skipped.
    SmallDisk()
    {
        if (!m_dir.isValid())
            return;
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {"-t", "tmpfs", "-o", "size=512k,mode=0755", "velandoria-test", m_dir.path()});
        // All of this is needed: waitForFinished() is false when mount could not start or took
        // over ten seconds, and a refused mount ends normally with a code other than 0.
        if (mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0)
            m_mounted = true;
    }
    ~SmallDisk()
    {
        // The lazy unmount detaches the filesystem even while a file on it is still open. It runs
        // before m_dir is destroyed, so the folder is a plain one again when it is removed.
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {"-l", m_dir.path()});
    }
    bool mounted() const { return m_mounted; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes until the filesystem refuses another byte.
    bool fill() const
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        // Whole blocks first, then single bytes for what a block no longer fits into. QFile
        // buffers its writes, so without flush() a write would report success before the
        // filesystem had refused it.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
        return true;
    }
    // Removing the filler gives the space back while the store stays open.
    void free() const { QFile::remove(path(QStringLiteral("filler"))); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

struct Session {
    ResultsStore store{QStringLiteral("faults")};
    QStringList messages;

    Session()
    {
        // The reporter keeps a pointer to this session, so a session must stay where it was built.
        store.setFailureReporter([this](const QString& m) { messages << m; });
    }
    // Succeeds only if the row is found or created and then saved; when the first step fails, the
    // second is not tried. The note holds 3000 letters of two bytes each in UTF-8, about 6000
    // bytes, so that the row really needs room on the disk.
    bool save(const QString& nome, int score)
    {
        const auto row = store.findOrCreate(Schema::ResultsTable::Questionari, nome);
        return row && store.save(*row, {{"australopiteco", score},
                                        {"data1", "2026-03-02 10:00:00"},
                                        {"note", QString(3000, QChar(0x00E8))}});
    }
    int stored(const QString& nome) const
    {
        const auto row = store.lookup(Schema::ResultsTable::Questionari, nome);
        // -1 stands for no row, which keeps it apart from a stored score of 0.
        return row ? row->value("australopiteco").toInt() : -1;
    }
};

// Opens the file on a connection of its own and gives SQLite's verdict, "ok" for a sound database.
// The result stays empty when the file cannot be opened.
QString integrity(const QString& path)
{
    QString result;
    {
        // The inner block ends the life of the connection and its query before removeDatabase(),
        // which would otherwise warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
            result = query.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return result;
}

bool build(const QString& path)
{
    return DatabaseBuilder::build(path, StoreFixture::topics()).ok;
}

// Permissions do not hold back the superuser: a test takes an ordinary user's rights while this lives, and
// hands the given files to that user first.
class OrdinaryUser final {
public:
    explicit OrdinaryUser(const QStringList& files)
    {
        // An ordinary user needs no change, and ok() stays true.
        if (!m_root)
            return;
        // The files change owner while the process is still root, because afterwards it would not
        // be allowed to.
        for (const QString& file : files)
            m_ok = m_ok && ::chown(qPrintable(file), nobody, nobody) == 0;
        // Group before user: once the user is no longer root, changing the group would be refused.
        m_ok = m_ok && ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_root) {
            // The reverse order on the way back, since the group can be restored only as root.
            // Going back works because just the effective ids were changed.
            [[maybe_unused]] const int uid = ::seteuid(0);
            [[maybe_unused]] const int gid = ::setegid(0);
        }
    }
    // The destructor of a copy would give root back while the test still counts on being an
    // ordinary user.
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    bool ok() const { return m_ok; }

private:
    static constexpr uid_t nobody = 65534;
    // Remembered from construction, because in the destructor geteuid() no longer says who started
    // the test.
    const bool m_root = ::geteuid() == 0;
    bool m_ok = true;
};

} // namespace

void StoreFaultsTest::fullDisk()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("this machine does not let the test mount a small filesystem");
    const QString path = disk.path(QStringLiteral("velandoria.db"));
    QVERIFY(build(path));
    Session session;
    const ResultsStore::OpenResult opened = session.store.open(path);
    QVERIFY2(opened.ok, qPrintable(opened.reason));
    // Stored before the disk fills up: this is the earlier result that has to survive.
    QVERIFY(session.save(pupil, 7));

    QVERIFY(disk.fill());
    QVERIFY(!session.save(other, 5));
    // One message for the whole attempt, although save() goes through two calls of the store.
    QCOMPARE(session.messages.size(), 1);
    QVERIFY2(session.messages.first().contains(QStringLiteral("Non è stato possibile")),
             qPrintable(session.messages.first()));
    QVERIFY(session.messages.first().contains(QStringLiteral("I risultati salvati prima sono al sicuro")));
    // Said in Italian, not in the engine's English.
    QVERIFY2(session.messages.first().contains(QStringLiteral("è pieno")), qPrintable(session.messages.first()));
    QVERIFY(!session.messages.first().contains(QStringLiteral("disk is full")));
    // Reading still works while the disk is full.
    QCOMPARE(session.stored(pupil), 7);

    disk.free();
    // The same store, without opening it again, must save once there is room.
    QVERIFY(session.save(other, 6));
    QCOMPARE(session.stored(other), 6);
    QCOMPARE(session.stored(pupil), 7);
    QCOMPARE(session.messages.size(), 1);
    session.store.close();
    QCOMPARE(integrity(path), QStringLiteral("ok"));
}

void StoreFaultsTest::readOnlyFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velandoria.db"));
    QVERIFY(build(path));
    // Runs on each way out, also when a QVERIFY fails. It is declared before the user below and so
    // runs after that one has given root back, but before dir is deleted, which needs a writable
    // folder.
    const auto restore = qScopeGuard([&] {
        ::chmod(qPrintable(dir.path()), 0755);
        ::chmod(qPrintable(path), 0644);
    });
    // The folder is handed over as well as the file, since the later chmod calls are made as that
    // user and need ownership.
    const OrdinaryUser user({dir.path(), path});
    QVERIFY(user.ok());
    Session session;
    const ResultsStore::OpenResult opened = session.store.open(path);
    QVERIFY2(opened.ok, qPrintable(opened.reason));
    QVERIFY(session.save(pupil, 7));

    // The file and its folder turn read-only under the open store, as a stick's lock switch or a share would.
    QVERIFY(::chmod(qPrintable(path), 0444) == 0);
    // In a folder without write permission no file can be created or removed, and SQLite keeps its
    // rollback journal beside the database.
    QVERIFY(::chmod(qPrintable(dir.path()), 0555) == 0);
    QVERIFY(!session.save(pupil, 9));
    QCOMPARE(session.messages.size(), 1);
    QVERIFY(session.messages.first().contains(QStringLiteral("I risultati salvati prima sono al sicuro")));
    // The folder is named: the file alone being writable would not be enough.
    QVERIFY2(session.messages.first().contains(QStringLiteral("La cartella %1 è di sola lettura").arg(dir.path())),
             qPrintable(session.messages.first()));
    QCOMPARE(session.stored(pupil), 7);

    QVERIFY(::chmod(qPrintable(dir.path()), 0755) == 0);
    QVERIFY(::chmod(qPrintable(path), 0644) == 0);
    // The same save that was refused above now goes through, and the count of messages below stays
    // at 1.
    QVERIFY(session.save(pupil, 9));
    QCOMPARE(session.stored(pupil), 9);
    QCOMPARE(session.messages.size(), 1);
    session.store.close();
    QCOMPARE(integrity(path), QStringLiteral("ok"));
}

void StoreFaultsTest::fullDiskAtCreation()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("this machine does not let the test mount a small filesystem");
    // The disk is filled before the database exists, so the builder meets the fault from its first
    // writes.
    QVERIFY(disk.fill());
    const QString path = disk.path(QStringLiteral("velandoria.db"));
    const DatabaseBuilder::Result built = DatabaseBuilder::build(path, StoreFixture::topics());
    QVERIFY(!built.ok);
    QVERIFY2(built.message.contains(QStringLiteral("è pieno")) && built.message.contains(QStringLiteral("liberare")),
             qPrintable(built.message));
    // The engine's words and statements stay on standard error.
    for (const char* engine : {"disk is full", "INSERT", "CREATE", "domande", "database or"})
        QVERIFY2(!built.message.contains(QLatin1String(engine)), qPrintable(built.message));
    // A failed build must leave nothing behind, neither the database nor the ".nuovo" file next to
    // it, which a later start could stumble on.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".nuovo")));
}

void StoreFaultsTest::readOnlyFolderOrFile_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");    // 0: no file yet, the builder makes it
    QTest::addColumn<QString>("message"); // %1 is the folder
    // The modes are octal. A writable file is not enough when its folder is read-only, so here the
    // message must name the folder and not the file.
    QTest::newRow("read-only folder, writable file") << 0555 << 0600 << "La cartella %1 è di sola lettura";
    QTest::newRow("read-only file, writable folder")
        << 0700 << 0400 << "Il file dei risultati %1/velandoria.db è di sola lettura";
    QTest::newRow("new file in a read-only folder") << 0555 << 0 << "La cartella %1 è di sola lettura";
}

void StoreFaultsTest::readOnlyFolderOrFile()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velandoria.db"));
    // Built before the rights change, while the folder can still be written.
    if (fileMode != 0)
        QVERIFY(build(path));
    // Restoring the folder is enough for the cleanup: deleting a file depends on the permissions
    // of its folder, not on its own.
    const auto restore = qScopeGuard([&] { ::chmod(qPrintable(dir.path()), 0755); });
    const OrdinaryUser user(fileMode != 0 ? QStringList{dir.path(), path} : QStringList{dir.path()});
    QVERIFY(user.ok());
    if (fileMode != 0)
        QVERIFY(::chmod(qPrintable(path), mode_t(fileMode)) == 0);
    QVERIFY(::chmod(qPrintable(dir.path()), mode_t(folderMode)) == 0);

    // What every start does: the builder, then the store.
    const DatabaseBuilder::Result built = DatabaseBuilder::build(path, StoreFixture::topics());
    ResultsStore store(QStringLiteral("read-only"));
    // Either step may be the one that refuses. The store is opened only if the builder succeeded,
    // and the words of whichever failed are checked.
    const QString told = built.ok ? store.open(path).reason : built.message;
    QVERIFY2(told.contains(message.arg(dir.path())), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Chiedi al tecnico")), qPrintable(told));
}

void StoreFaultsTest::fileGoneWhileOpen_data()
{
    QTest::addColumn<bool>("replaced"); // else deleted
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("earlierSafe");
    // With the file deleted the earlier results are gone too, so the message must not call them
    // safe.
    QTest::newRow("deleted") << false << "è stato cancellato o spostato" << false;
    QTest::newRow("replaced by another file") << true << "è stato sostituito da un altro" << true;
}

void StoreFaultsTest::fileGoneWhileOpen()
{
    QFETCH(bool, replaced);
    QFETCH(QString, message);
    QFETCH(bool, earlierSafe);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velandoria.db"));
    QVERIFY(build(path));
    Session session;
    QVERIFY(session.store.open(path).ok);
    QVERIFY(session.save(pupil, 7));

    if (replaced) {
        // This local name hides the pupil called other inside the block; the save further down
        // means the pupil again.
        const QString other = dir.filePath(QStringLiteral("altro.db"));
        QVERIFY(build(other));
        // rename() puts the second database in the place of the first in one step, while the open
        // store still holds the first file.
        QVERIFY(::rename(qPrintable(other), qPrintable(path)) == 0);
    } else {
        // On Unix a deleted file lives on for whoever has it open, so writes could seem to succeed
        // and be lost. The store has to notice that its path no longer leads to that file.
        QVERIFY(QFile::remove(path));
    }
    QVERIFY(!session.save(pupil, 9));
    QVERIFY(!session.save(other, 5));
    // One message for each of the two refused saves: this fault does not pass, so the pupil is
    // told again.
    QCOMPARE(session.messages.size(), 2);
    const QString told = session.messages.first();
    QVERIFY2(told.contains(message) && told.contains(path), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Esci dal programma")), qPrintable(told));
    // The message must name the real cause and not speak of a read-only file.
    QVERIFY2(!told.contains(QStringLiteral("si può solo leggere")) && !told.contains(QStringLiteral("readonly")),
             qPrintable(told));
    // Checks both directions: the reassurance must be there when the file was replaced and must be
    // missing when it was deleted.
    QCOMPARE(told.contains(QStringLiteral("al sicuro")), earlierSafe);
}

QTEST_GUILESS_MAIN(StoreFaultsTest)
#include "StoreFaultsTest.moc"
