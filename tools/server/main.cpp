// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// velandoria-server: prepares the school's PostgreSQL server for the program and tells what a role may do.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <functional>

#include "store/QuestionBankSource.h"
#include "store/ResultsLocation.h"
#include "store/ServerError.h"
#include "store/ServerSetup.h"

namespace {

struct Subcommand {
    QString name;
    QString summary;
    // Adds its options to the parser; then runs on an open connection and returns the exit status.
    std::function<void(QCommandLineParser&)> addOptions;
    std::function<int(QCommandLineParser&, QSqlDatabase&, QTextStream& out, QTextStream& err)> run;
};

const QCommandLineOption pcRoleOption(QStringLiteral("utente-pc"),
                                      QStringLiteral("L'utente con cui si collegano i PC degli alunni (creato senza "
                                                     "password se manca)."),
                                      QStringLiteral("UTENTE"));

int prepare(QCommandLineParser& options, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const QString role = options.value(pcRoleOption);
    if (role.isEmpty()) {
        err << "velandoria-server prepara: manca --utente-pc UTENTE, l'utente dei PC degli alunni.\n";
        return 2;
    }
    const QuestionBankSource bank = QuestionBankSource::readFolder(QStringLiteral(":/domande"));
    if (!bank.errors.isEmpty()) {
        err << "velandoria-server prepara: le domande del programma sono danneggiate: " << bank.errors.constFirst()
            << '\n';
        return 1;
    }
    const ServerSetup::Report report = ServerSetup::prepare(db, bank.topics, role);
    for (const QString& line : report.lines)
        out << line << '\n';
    if (!report.ok) {
        err << "velandoria-server prepara: " << report.error << "\nSul server non è cambiato nulla.\n";
        return 1;
    }
    out << "Fatto. Controlla l'utente dei PC con: velandoria-server controlla postgresql://" << role << "@…\n";
    return 0;
}

int check(QCommandLineParser&, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const ServerSetup::Report report = ServerSetup::check(db);
    for (const QString& line : report.lines)
        out << line << '\n';
    if (!report.error.isEmpty())
        err << "velandoria-server controlla: " << report.error << '\n';
    return report.ok ? 0 : 1;
}

// The subcommands by name; a new one is one more line here.
const std::vector<Subcommand>& subcommands()
{
    static const std::vector<Subcommand> all = {
        {QStringLiteral("prepara"),
         QStringLiteral("crea o aggiorna tabelle, domande, funzioni e storia, e i permessi dell'utente dei PC "
                        "(si può ripetere: nessun risultato cambia)"),
         [](QCommandLineParser& p) { p.addOption(pcRoleOption); }, prepare},
        {QStringLiteral("controlla"),
         QStringLiteral("dice che cosa può fare l'utente con cui si collega: leggere i risultati, salvare attraverso "
                        "le funzioni, o di più (un avviso)"),
         [](QCommandLineParser&) {}, check},
    };
    return all;
}

QString usage()
{
    QString text = QStringLiteral("Uso: velandoria-server COMANDO postgresql://UTENTE@SERVER:PORTA/DATABASE [opzioni]\n\n"
                                  "Comandi:\n");
    for (const Subcommand& command : subcommands())
        text += QStringLiteral("  %1  %2\n").arg(command.name, -10).arg(command.summary);
    return text + QStringLiteral("\nLa password non va nell'indirizzo: libpq la legge da ~/.pgpass o da PGPASSWORD.\n");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velandoria-server"));
    QTextStream out(stdout), err(stderr);

    const QStringList arguments = app.arguments();
    const auto found = arguments.size() < 2 ? subcommands().end()
                                            : std::find_if(subcommands().begin(), subcommands().end(),
                                                           [&](const Subcommand& c) { return c.name == arguments[1]; });
    if (found == subcommands().end()) {
        (arguments.size() < 2 || arguments[1].startsWith(QLatin1Char('-')) ? out : err) << usage();
        return arguments.size() >= 2 && (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))
                   ? 0
                   : 2;
    }
    QCommandLineParser options;
    options.setApplicationDescription(found->summary);
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("INDIRIZZO"), QStringLiteral("postgresql://UTENTE@SERVER:PORTA/DATABASE"));
    found->addOptions(options);
    QStringList ownArguments = arguments;
    ownArguments.removeAt(1);
    options.process(ownArguments);
    if (options.positionalArguments().size() != 1) {
        err << usage();
        return 2;
    }

    const ResultsLocation location = ResultsLocation::choose(options.positionalArguments().constFirst(), {}, {});
    if (!location.problem.isEmpty() || !location.onServer()) {
        err << "velandoria-server: " << (location.problem.isEmpty() ? usage() : location.problem) << '\n';
        return 2;
    }
    out << "Server: " << location.shown() << '\n';
    int status = 1;
    {
        QSqlDatabase db = location.addServerConnection(QStringLiteral("velandoria-server"));
        if (!ResultsLocation::openServer(db)) {
            const QSqlError error = db.lastError();
            err << "velandoria-server: non riesco a collegarmi al server: "
                << (ServerError::classify(error) == ServerError::Kind::Permanent ? ServerError::advice(error, location)
                                                                                 : error.text())
                << '\n';
        } else {
            status = found->run(options, db, out, err);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("velandoria-server"));
    return status;
}
