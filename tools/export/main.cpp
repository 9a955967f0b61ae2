// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// velandoria-esporta: every pupil's results as one CSV on standard output, for a spreadsheet.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

#include "app/StartupPaths.h"
#include "commandline/CommandLine.h"
#include "store/ResultsExport.h"
#include "store/ResultsLocation.h"
#include "store/SchemaCheck.h"

// Finds the results archive, checks it, builds the whole CSV in memory and only then writes it to
// standard output. Messages go to standard error, so a failure while reading leaves the output
// empty instead of half written. The options are parsed before the application object exists, and
// the application name must be set before the archive is looked up. The status is 0 only once the
// output has been flushed.
int main(int argc, char* argv[])
{
    CommandLine options(QStringLiteral("velandoria-esporta"), QStringLiteral("[--database FILE]"),
                        QStringLiteral("Scrive sull'uscita standard i risultati di tutti gli alunni in un file CSV da "
                                       "aprire con un foglio di calcolo: una riga per alunno, campi separati da "
                                       "«;», date come 21/12/2026 09:05. Legge soltanto: l'archivio dei risultati "
                                       "resta com'è. Legge lo stesso archivio del "
                                       "programma: il file di questo computer o il server della scuola "
                                       "dell'impostazione «risultati».\nEsempio: velandoria-esporta > risultati.csv"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("L'archivio da leggere (di solito quello che usa il programma)."),
                                      QStringLiteral("FILE"));
    options.addOption(database);
    // The optional itself is tested, not its number: a status of 0 also ends the program here, and
    // only an empty one lets it go on.
    if (const std::optional<int> status = options.parse(argc, argv))
        return *status;
    if (options.isSet(database)) {
        if (const QString problem = ResultsLocation::namedFileProblem(options.value(database), QDir::currentPath());
            !problem.isEmpty())
            return options.refuse(problem);
    }
    QCoreApplication app(argc, argv);
    // The name of the program's own data folder, where the results file is found.
    QCoreApplication::setApplicationName(QStringLiteral("velandoria"));

    const ResultsLocation location = StartupPaths::programResults(options.isSet(database), options.value(database));
    QTextStream errors(stderr);
    if (!location.problem.isEmpty()) {
        errors << "velandoria-esporta: " << location.problem << '\n';
        return 1;
    }
    // On standard error, so that the CSV stays clean: which archive this is.
    errors << "velandoria-esporta: legge " << location.shown() << '\n';
    // The stream is buffered; flushing shows which archive is being read before the work on it
    // begins.
    errors.flush();
    // The driver would create a missing file, even in read-only mode on some versions.
    if (!location.onServer() && !QFileInfo(location.file).isFile()) {
        errors << "velandoria-esporta: non trovo l'archivio dei risultati " << location.shown() << '\n';
        return 1;
    }

    // Declared outside the block so that it outlives the connection. The failure branches below
    // set only the error text and count on ok being false in a new Result.
    ResultsExport::Result result;
    {
        QSqlDatabase db = location.openForTool(QStringLiteral("export"), true);
        if (!db.isOpen())
            result.error = db.lastError().text();
        else if (const QString problem = SchemaCheck::problem(db); !problem.isEmpty())
            result.error = problem;
        else
            result = ResultsExport::write(db);
        db.close();
    }
    // Qt wants no QSqlDatabase object still using a connection when it is removed, so db lives in
    // the block above. The name must be the one given to openForTool.
    QSqlDatabase::removeDatabase(QStringLiteral("export"));
    if (!result.ok) {
        errors << "velandoria-esporta: " << location.shown() << ": " << result.error << '\n';
        return 1;
    }
    QFile out;
    // A short write counts as a failure, and so does a failed flush, because buffered bytes may be
    // refused only at that point.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(result.csv) != result.csv.size() || !out.flush()) {
        errors << "velandoria-esporta: non riesco a scrivere il risultato\n";
        return 1;
    }
    return 0;
}
