// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// velandoria-importa: carries the results of an old Jet results file into the program's database.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QTextStream>

#include "IsolatedJetFile.h"
#include "app/StartupPaths.h"
#include "commandline/CommandLine.h"
#include "store/DatabaseBuilder.h"
#include "store/QuestionBankSource.h"
#include "store/ResultsImport.h"
#include "store/ResultsLocation.h"
#include "store/SchemaCheck.h"
#include "store/ServerSetup.h"

namespace {

// Reads an old results file, checks it together with the program's own questions, and then brings
// the results into the archive and prints a report. main() first serves the run that reads the
// file as a child, then parses the options, and reads source and questions before it touches the
// archive, so that a bad source stops the run early. The archive is built or completed, opened,
// checked and only then written by ResultsImport::apply(). From the reading of the file on,
// failures end through refuse(), which writes to standard error and gives status 1.
int refuse(const QString& why)
{
    QTextStream(stderr) << "velandoria-importa: " << why << "\nNell'archivio dei risultati non è cambiato nulla.\n";
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The run that reads the old file for the importer, with limits the importer keeps.
    if (const std::optional<int> status = IsolatedJetFile::serveAsChild())
        return *status;
    // The child run must have left main() before this point: it is started with the program name
    // alone and would bring no FILE.mdb to the parser.
    CommandLine options(
        QStringLiteral("velandoria-importa"), QStringLiteral("[--database FILE] FILE.mdb"),
        QStringLiteral("Copia nell'archivio dei risultati della Velandoria i risultati degli alunni di un vecchio "
                       "file di Access (.mdb) e confronta le sue domande con quelle del programma. Un alunno che "
                       "l'archivio non ha viene aggiunto con "
                       "tutti i suoi risultati; per un alunno che c'è già, un risultato del file prende il posto di "
                       "quello salvato solo se è più recente. Tutto in una volta: se qualcosa va storto, l'archivio "
                       "resta com'era."));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("L'archivio in cui copiare (di solito quello che usa il programma)."), QStringLiteral("FILE"));
    options.addOption(database);
    options.addPositionalArgument(QStringLiteral("FILE.mdb"), QStringLiteral("Il vecchio file dei risultati."));
    // Exactly one file is asked for, which constFirst() below relies on.
    options.setPositionalCount(1, 1);
    // A status means that the parser has already settled the run, and nothing further is done.
    if (const std::optional<int> status = options.parse(argc, argv))
        return *status;
    if (options.isSet(database)) {
        // A relative name is judged from the folder the command was given in. The check comes
        // before the old file is read, which can take up to the reader's time limit.
        if (const QString problem = ResultsLocation::namedFileProblem(options.value(database), QDir::currentPath());
            !problem.isEmpty())
            return options.refuse(problem);
    }
    // applicationFilePath() below needs this object to exist: it gives the path of the program
    // that is started again as the reader.
    QCoreApplication app(argc, argv);
    // The name of the program's own data folder, where the results file is found.
    QCoreApplication::setApplicationName(QStringLiteral("velandoria"));

    const QString source = options.positionalArguments().constFirst();
    QString error;
    const std::unique_ptr<IsolatedJetFile> reader =
        IsolatedJetFile::read(source, &error, QCoreApplication::applicationFilePath());
    if (!reader)
        return refuse(error);
    // From here the work is on data in memory; the child has already ended.
    const ResultsImport::ReadResult read = ResultsImport::read(*reader);
    if (!read.data)
        return refuse(read.error);

    // The questions are needed twice: their topics go into the build of the archive, and at the
    // end the old file's questions are compared with them.
    const QuestionBankSource bank = QuestionBankSource::readFolder(QStringLiteral(":/domande"));
    if (!bank.errors.isEmpty())
        return refuse(QStringLiteral("Le domande del programma sono danneggiate: %1").arg(bank.errors.constFirst()));
    const ResultsLocation location = StartupPaths::programResults(options.isSet(database), options.value(database));
    if (!location.problem.isEmpty())
        return refuse(location.problem);
    const QString target = location.shown();
    // As the program does at every start: a missing archive is created, an old one gets its missing tables.
    const DatabaseBuilder::Result built = DatabaseBuilder::build(location, bank.topics);
    if (!built.ok)
        return refuse(built.message);
    // A build can be ok and still report the server as away; an import has nowhere to write then,
    // so it stops here too.
    if (built.serverAway)
        return refuse(QStringLiteral("%1: %2").arg(target, built.message));

    ResultsImport::Report report;
    {
        // The connection lives in its own block because QSqlDatabase::removeDatabase() wants no
        // QSqlDatabase object of that name left when it is called.
        QSqlDatabase db = location.openForTool(QStringLiteral("import"), false);
        // The checks run in order and the first that fails gives the message: connection open,
        // right to write on a server, tables as expected. apply() runs only when none of them
        // objects.
        if (!db.isOpen())
            report.error = db.lastError().text();
        else if (location.onServer() && !ServerSetup::mayPrepare(db))
            // The PCs' role saves one result at a time through the server's functions, and no more.
            report.error = QStringLiteral("sul server scrive un archivio intero solo il suo proprietario: ripeti con "
                                          "VELANDORIA_RISULTATI=postgresql://PROPRIETARIO@… velandoria-importa …");
        else if (const QString problem = SchemaCheck::problem(db); !problem.isEmpty())
            report.error = problem;
        else
            report = ResultsImport::apply(db, *read.data);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("import"));
    if (!report.ok)
        return refuse(QStringLiteral("%1: %2").arg(target, report.error));

    QTextStream out(stdout);
    out << QStringLiteral("Da %1 (%2) in %3:\n").arg(source, reader->version(), target);
    // The lines combine what was read, what apply() reported and the differences between the old
    // file's questions and the program's.
    for (const QString& line :
         ResultsImport::describe(*read.data, report, ResultsImport::bankDifferences(read.data->bank, bank.topics)))
        out << line << '\n';
    return 0;
}
