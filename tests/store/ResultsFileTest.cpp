// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"

// The results files of this PC: other accounts cannot read them, an empty file becomes one, and an outbox of
// an earlier version is known by its tables.
class ResultsFileTest final : public QObject {
    Q_OBJECT

private slots:
    void newFilesAreTheOwnersAlone_data();
    void newFilesAreTheOwnersAlone();
    void existingFileIsTightenedOnlyWhenEveryoneReadsIt_data();
    void existingFileIsTightenedOnlyWhenEveryoneReadsIt();
    void emptyFileBecomesResultsDatabase();
    void earlierOutboxIsKnown();
};

namespace {

int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(qPrintable(path), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// What the code under test writes to standard error meanwhile.
class CapturedErrors final {
public:
    CapturedErrors() : m_saved(::dup(STDERR_FILENO))
    {
        m_file.open();
        std::fflush(stderr);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedErrors() { restore(); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved;
};

} // namespace

void ResultsFileTest::newFilesAreTheOwnersAlone_data()
{
    QTest::addColumn<QString>("setting"); // empty: the file on this PC; else a server that does not answer
    QTest::addColumn<QString>("file");    // inside the folder the test makes
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");    // of both folders above the file
    QTest::addColumn<bool>("schoolFolder"); // the folder is there already, made by the school with mode 775
    QTest::newRow("the user's results file, folders missing")
        << ""
        << "share/velandoria/velandoria.db" << 0600 << 0700 << false;
    QTest::newRow("the outbox of a school's server")
        << "postgresql://velandoria@127.0.0.1:1/velandoria?connect_timeout=1"
        << "share/velandoria/risultati-in-attesa.db" << 0600 << 0700 << false;
    QTest::newRow("a new file in a school's PerVeland folder: as the school's files are")
        << ""
        << "scuola/PerVeland/velandoria.db" << 0644 << 0775 << true;
}

void ResultsFileTest::newFilesAreTheOwnersAlone()
{
    QFETCH(QString, setting);
    QFETCH(QString, file);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(bool, schoolFolder);
    QTemporaryDir home;
    const QString path = home.filePath(file);
    const QString folder = QFileInfo(path).absolutePath();
    if (schoolFolder) {
        QVERIFY(QDir().mkpath(folder));
        for (const QString& made : {folder, QFileInfo(folder).absolutePath()})
            QVERIFY(::chmod(qPrintable(made), 0775) == 0);
    }
    const mode_t umask = ::umask(022);
    const auto restore = qScopeGuard([umask] { ::umask(umask); });
    const ResultsLocation location = ResultsLocation::choose(setting, path, QFileInfo(path).absolutePath());
    QCOMPARE(location.file, path);
    const DatabaseBuilder::Result built = DatabaseBuilder::build(location, StoreFixture::topics());
    QVERIFY2(built.ok, qPrintable(built.message));
    QCOMPARE(modeOf(path), fileMode);
    QCOMPARE(modeOf(folder), folderMode);
    QCOMPARE(modeOf(QFileInfo(folder).absolutePath()), folderMode);

    // A save makes a journal beside the file: it is the owner's alone too, and gone after the save.
    ResultsStore store(QStringLiteral("private"));
    QVERIFY(store.open(ResultsLocation::sqliteFile(path)).ok);
    const auto row = store.findOrCreate(Schema::ResultsTable::Questionari, QStringLiteral("ROSSI ANNA"));
    QVERIFY(row && store.save(*row, {{"australopiteco", 8}}));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void ResultsFileTest::existingFileIsTightenedOnlyWhenEveryoneReadsIt_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("told");
    QTest::newRow("readable by everyone: tightened") << "velandoria" << 0644 << 0600 << true;
    QTest::newRow("written by everyone: tightened") << "velandoria" << 0666 << 0600 << true;
    QTest::newRow("readable by the group only: kept") << "velandoria" << 0640 << 0640 << false;
    QTest::newRow("the owner's alone: kept") << "velandoria" << 0600 << 0600 << false;
    QTest::newRow("a school's shared folder: kept as the school set it") << "PerVeland" << 0666 << 0666 << false;
}

void ResultsFileTest::existingFileIsTightenedOnlyWhenEveryoneReadsIt()
{
    QFETCH(QString, folder);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, told);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString path = dir.filePath(folder + QStringLiteral("/velandoria.db"));
    QVERIFY(DatabaseBuilder::build(path, StoreFixture::topics()).ok);
    QVERIFY(::chmod(qPrintable(path), mode_t(before)) == 0);

    CapturedErrors errors;
    const DatabaseBuilder::Result built = DatabaseBuilder::build(path, StoreFixture::topics());
    const QString stderrText = errors.text();
    QVERIFY2(built.ok, qPrintable(built.message));
    QCOMPARE(modeOf(path), after);
    QCOMPARE(stderrText.contains(path + QStringLiteral(" era leggibile da ogni utente")), told);
    QCOMPARE(stderrText.count(u'\n'), told ? 1 : 0);
}

void ResultsFileTest::emptyFileBecomesResultsDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velandoria.db"));
    QFile empty(path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const DatabaseBuilder::Result built = DatabaseBuilder::build(path, StoreFixture::topics());
    QVERIFY2(built.ok, qPrintable(built.message));
    ResultsStore store(QStringLiteral("empty"));
    const ResultsStore::OpenResult opened = store.open(path, {QStringLiteral("L'Australopiteco")});
    QVERIFY2(opened.ok, qPrintable(opened.reason));
    StoreFixture check;
    check.path = path;
    check.location = ResultsLocation::sqliteFile(path);
    QCOMPARE(check.scalar("PRAGMA application_id").toLongLong(), 0x56454C41);
}

void ResultsFileTest::earlierOutboxIsKnown()
{
    QTemporaryDir dir;
    const ResultsLocation away =
        ResultsLocation::choose(QStringLiteral("postgresql://velandoria@127.0.0.1:1/velandoria?connect_timeout=1"),
                                dir.filePath(QStringLiteral("velandoria.db")), dir.path());
    QVERIFY(DatabaseBuilder::build(away, StoreFixture::topics()).ok);
    {
        // The store adds the outbox's queue when it opens it, and keeps a result there.
        ResultsStore store(QStringLiteral("outbox"));
        store.setFailureReporter([](const QString&) {});
        QVERIFY(store.open(away).ok);
        const auto row = store.findOrCreate(Schema::ResultsTable::Questionari, QStringLiteral("ROSSI ANNA"));
        QVERIFY(row && store.save(*row, {{"australopiteco", 8}}));
        QVERIFY(ResultsStoreProbe::waitingResults(store) > 0);
    }
    StoreFixture outbox;
    outbox.path = away.file;
    outbox.location = ResultsLocation::sqliteFile(away.file);
    // As an earlier version left it: no mark.
    QVERIFY(outbox.exec("PRAGMA application_id = 0") && outbox.exec("PRAGMA user_version = 0"));

    const DatabaseBuilder::Result built = DatabaseBuilder::build(away, StoreFixture::topics());
    QVERIFY2(built.ok, qPrintable(built.message));
    QCOMPARE(outbox.scalar("PRAGMA application_id").toLongLong(), 0x56454C41);
    QVERIFY(outbox.scalar("SELECT count(*) FROM uscita").toInt() > 0);
}

QTEST_GUILESS_MAIN(ResultsFileTest)
#include "ResultsFileTest.moc"
