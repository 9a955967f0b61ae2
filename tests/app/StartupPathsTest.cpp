// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "app/StartupPaths.h"

// Where a run finds its data and keeps its results, over real folders.
class StartupPathsTest final : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

// In the first column a trailing slash marks a folder and anything else an empty file. All paths
// are relative to the temporary root, and an empty data folder means that none is found.
void StartupPathsTest::choice_data()
{
    // Folders and files to make under the temporary root; then the expected data folder and database.
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("database");
    // Both places hold a PerVeland folder. The working folder goes before the program's own, and
    // the database already inside it is used.
    QTest::newRow("school folder with its results")
        << QStringList{"classe/PerVeland/", "classe/PerVeland/velandoria.db", "build/PerVeland/"} << ""
        << "classe/PerVeland"
        << "classe/PerVeland/velandoria.db";
    // The same folders without a database: the data still comes from "classe", but the results go
    // to the user's folder.
    QTest::newRow("data folder in the working folder, no results yet")
        << QStringList{"classe/PerVeland/", "build/PerVeland/"} << ""
        << "classe/PerVeland"
        << "utente/velandoria.db";
    QTest::newRow("no data folder here: the one built with the program")
        << QStringList{"classe/", "build/PerVeland/"} << ""
        << "build/PerVeland"
        << "utente/velandoria.db";
    // The presence of "share" makes the test put the program in "bin", so the data folder is found
    // through the neighbouring "share".
    QTest::newRow("installed layout") << QStringList{"classe/", "share/velandoria/PerVeland/", "build/"} << ""
                                      << "share/velandoria/PerVeland"
                                      << "utente/velandoria.db";
    QTest::newRow("no data folder anywhere") << QStringList{"classe/", "build/"} << ""
                                             << ""
                                             << "utente/velandoria.db";
    // A relative name is taken from the working folder: "altrove/risultati.db" becomes
    // "classe/altrove/risultati.db", even though a database exists in the data folder.
    QTest::newRow("database named on the command line wins")
        << QStringList{"classe/PerVeland/", "classe/PerVeland/velandoria.db"} << "altrove/risultati.db"
        << "classe/PerVeland"
        << "classe/altrove/risultati.db";
}

void StartupPathsTest::choice()
{
    QFETCH(QStringList, made);
    QFETCH(QString, option);
    QFETCH(QString, dataFolder);
    QFETCH(QString, database);
    QTemporaryDir root;
    const QDir dir(root.path());
    // Opening a file for writing creates it but not its folder, so a row must list the folder
    // before any file in it.
    for (const QString& path : made) {
        if (path.endsWith(u'/'))
            QVERIFY(dir.mkpath(path));
        else {
            QFile file(dir.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    // An installed program runs from bin/, beside share/.
    const QString executable = dir.exists("share") ? dir.filePath("bin") : dir.filePath("build");
    // The arguments are the working folder, the program's folder, the user's folder and the
    // command line option. No row creates "utente", so the choice must not depend on its being
    // there.
    const StartupPaths paths = StartupPaths::choose(dir.filePath("classe"), executable, dir.filePath("utente"), option);
    // An empty expectation is passed on as it is, since joining it to the root would give a real
    // path.
    QCOMPARE(paths.dataFolder, dataFolder.isEmpty() ? QString() : dir.filePath(dataFolder));
    QCOMPARE(paths.databasePath, dir.filePath(database));
    // The run folder is the parent of the data folder: for "classe/PerVeland" it is "classe".
    if (!dataFolder.isEmpty())
        QCOMPARE(paths.runFolder(), QFileInfo(dir.filePath(dataFolder)).absolutePath());
}

// Paths and files need no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(StartupPathsTest)
#include "StartupPathsTest.moc"
