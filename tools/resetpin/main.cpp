// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// velandoria-azzera-pin: forgets the teacher's PIN of the class register, for whoever may open the results.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

#include "app/StartupPaths.h"
#include "commandline/CommandLine.h"
#include "register/TeacherPin.h"
#include "store/ResultsLocation.h"
#include "store/SchemaCheck.h"

// Works out which results archive is meant, a SQLite file or the school's server, opens it, checks
// its schema and then clears the PIN through TeacherPin::reset. The first stage that finds a
// problem ends the work with a message on stderr and status 1. Both kinds of archive share one
// named connection, so the code after opening is the same for either.
int main(int argc, char* argv[])
{
    CommandLine options(
        QStringLiteral("velandoria-azzera-pin"), QStringLiteral("[--database FILE]"),
        QStringLiteral("Dimentica il PIN del docente che protegge il registro della classe: alla "
                       "prossima apertura il registro chiede di sceglierne uno nuovo. I risultati degli "
                       "alunni restano come sono. Lo può fare chi può aprire l'archivio dei risultati "
                       "(il file, o il database del server della scuola)."));
    const QCommandLineOption database(
        QStringLiteral("database"), QStringLiteral("L'archivio dei risultati (di solito quello che usa il programma)."),
        QStringLiteral("FILE"));
    options.addOption(database);
    // A value from parse means the run ends here with that status; an empty optional means carry
    // on. It works from argc and argv directly, so no QCoreApplication is needed yet.
    if (const std::optional<int> status = options.parse(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    // The name of the program's own data folder, where the results file is found.
    QCoreApplication::setApplicationName(QStringLiteral("velandoria"));

    // Must stay below the two lines above: applicationDirPath needs the application object, and
    // AppDataLocation is a path built from the application name.
    const QString file =
        StartupPaths::choose(QDir::currentPath(), QCoreApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), options.value(database))
            .databasePath;
    // An explicit --database is taken as a SQLite file and the stored setting is not read. Only
    // without the option can the setting lead to the server.
    const ResultsLocation location =
        options.isSet(database)
            ? ResultsLocation::sqliteFile(file)
            : ResultsLocation::choose(ResultsLocation::readSetting(), file,
                                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QTextStream errors(stderr);
    if (!location.problem.isEmpty()) {
        errors << "velandoria-azzera-pin: " << location.problem << '\n';
        return 1;
    }
    // The driver would create a missing file.
    if (!location.onServer() && !QFileInfo(location.file).isFile()) {
        errors << "velandoria-azzera-pin: non trovo l'archivio dei risultati " << location.file << '\n';
        return 1;
    }

    const QString connection = QStringLiteral("reset-pin");
    QString problem;
    {
        // The handle lives in this inner block so that it is destroyed before removeDatabase
        // below. Qt warns that a connection is still in use if a QSqlDatabase copy outlives that
        // point.
        QSqlDatabase db;
        bool opened = false;
        if (location.onServer()) {
            db = location.addServerConnection(connection);
            opened = ResultsLocation::openServer(db);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(location.file);
            // If another process holds a lock on the file, SQLite retries for up to 10000 ms, that
            // is ten seconds, before the statement fails as busy.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            opened = db.open();
        }
        // The first step that fails fills problem and the later ones are skipped, so the PIN is
        // never touched in an archive whose schema was refused. An empty problem after the chain
        // means success.
        if (!opened)
            problem = db.lastError().text();
        else if (const QString schema = SchemaCheck::problem(db); !schema.isEmpty())
            problem = schema;
        else
            problem = TeacherPin::reset(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!problem.isEmpty()) {
        errors << "velandoria-azzera-pin: " << location.shown() << ": " << problem << '\n';
        return 1;
    }
    QTextStream(stdout) << "Il PIN del registro è azzerato: alla prossima apertura il registro ne chiede uno nuovo.\n";
    return 0;
}
