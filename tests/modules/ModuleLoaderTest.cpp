// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "modules/ModuleLoader.h"
#include "print/Printing.h"

// Printing opens its module with the first printout; where the module does not open, the pupil is told
// that the page was neither printed nor saved.
class ModuleLoaderTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void foldersFollowTheProgram_data();
    void foldersFollowTheProgram();
    void printoutWithOrWithoutTheModule_data();
    void printoutWithOrWithoutTheModule();

private:
    // Serves as the pupil's home for the whole run. The expected messages and the printing itself
    // both build on its path, so it has to outlive every row.
    QTemporaryDir m_dir;
};

// Qt Test calls this before it builds any data rows, so the environment is in place before the
// first page is printed.
void ModuleLoaderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No printer: a page that opens the module is saved as a PDF in the documents folder.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups.sock"))));
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    // This folder holds no user-dirs.dirs, so Qt falls back to Documents under HOME, the path that
    // the expected messages name.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".config"))));
}

void ModuleLoaderTest::foldersFollowTheProgram_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("expected");
    // The program folder is given as the parent of the modules folder, written with a trailing
    // "/..".
    QTest::newRow("in the build folder") << QStringLiteral(BUILT_MODULES "/..") << QStringLiteral(BUILT_MODULES);
    QTest::newRow("installed in /usr") << QStringLiteral("/usr/bin") << QStringLiteral("/usr/" INSTALLED_MODULES);
    QTest::newRow("installed elsewhere") << QStringLiteral("/opt/scuola/bin")
                                         << QStringLiteral("/opt/scuola/" INSTALLED_MODULES);
}

void ModuleLoaderTest::foldersFollowTheProgram()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, expected);
    // An override in the environment would hide what follows from the program folder alone, so it
    // is set aside during the call.
    const QByteArray modules = qgetenv("VELANDORIA_MODULES");
    qunsetenv("VELANDORIA_MODULES");
    const QStringList folders = ModuleLoader::folders(programFolder);
    // Restored before the check, because a failing QVERIFY2 returns from the function at once.
    qputenv("VELANDORIA_MODULES", modules);
    // The list may hold other folders too. Cleaning the path resolves any ".." or doubled slash in
    // the expected one before the comparison.
    QVERIFY2(folders.contains(QDir::cleanPath(expected)), qPrintable(folders.join(u' ')));
}

void ModuleLoaderTest::printoutWithOrWithoutTheModule_data()
{
    QTest::addColumn<QString>("moduleFrom"); // copied in as the printing module; empty for none
    QTest::addColumn<QString>("message");
    const QString documents = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("Documents")));
    QTest::newRow("the printing module") << QStringLiteral(BUILT_MODULES "/velandoria-print.so")
                                         << QStringLiteral("Non c'è nessuna stampante pronta, perciò la pagina è stata "
                                                           "salvata nel file «%1/Prova ROSSI MARIA %2.pdf».")
                                                .arg(documents, QDate::currentDate().toString(Qt::ISODate));
    // Shared by the three rows below: whatever keeps the module from opening, the pupil reads the
    // same sentence.
    const QString lost =
        QStringLiteral("Non è stato possibile stampare la pagina, né salvarla nella cartella «%1».").arg(documents);
    QTest::newRow("no module") << QString() << lost;
    // The file exists and can be copied, but it cannot be loaded as a library.
    QTest::newRow("a file that is no library") << QStringLiteral(BUILT_MODULES "/../CMakeCache.txt") << lost;
    // A real library under the printing module's name: the file name alone must not be enough.
    QTest::newRow("the speech module in its place") << QStringLiteral(BUILT_MODULES "/velandoria-speech.so") << lost;
}

// Each row gets a fresh module folder with one file or none, so nothing copied for an earlier row
// can be found there.
void ModuleLoaderTest::printoutWithOrWithoutTheModule()
{
    QFETCH(QString, moduleFrom);
    QFETCH(QString, message);
    QTemporaryDir folder;
    if (!moduleFrom.isEmpty())
        QVERIFY(QFile::copy(moduleFrom, folder.filePath(ModuleLoader::printing + QStringLiteral(".so"))));
    qputenv("VELANDORIA_MODULES", QFile::encodeName(folder.path()));
    // Clears the PDF that an earlier row may have saved. The result is ignored because the folder
    // need not exist yet.
    QDir(m_dir.filePath(QStringLiteral("Documents"))).removeRecursively();
    const PrintPage page{QStringLiteral("Prova"), {{1, QStringLiteral("Una riga.")}}};
    QCOMPARE(Printing::print(page, QStringLiteral("ROSSI MARIA")).message(), message);
}

QTEST_MAIN(ModuleLoaderTest)
#include "ModuleLoaderTest.moc"
