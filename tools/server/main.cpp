// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// velandoria-server: prepares the school's PostgreSQL server for the program and tells what a role may do.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

#include "commandline/CommandLine.h"
#include "store/QuestionBankSource.h"
#include "store/ResultsLocation.h"
#include "store/ServerError.h"
#include "store/ServerSetup.h"

namespace {

struct Subcommand {
    QString name;
    QString summary;
    // The options it takes, beyond the address.
    QList<const QCommandLineOption*> options;
    std::function<int(const CommandLine&, QSqlDatabase&, QTextStream& out, QTextStream& err)> run;
};

const QCommandLineOption pcRoleOption(QStringLiteral("utente-pc"),
                                      QStringLiteral("Con prepara: l'utente con cui si collegano i PC degli alunni "
                                                     "(creato senza password se manca)."),
                                      QStringLiteral("RUOLO"));

int prepare(const CommandLine& options, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const QString role = options.value(pcRoleOption);
    if (role.isEmpty())
        return options.refuse(QStringLiteral("prepara vuole --utente-pc RUOLO, l'utente dei PC degli alunni"));
    const QuestionBankSource bank = QuestionBankSource::readFolder(QStringLiteral(":/domande"));
    if (!bank.errors.isEmpty()) {
        err << "velandoria-server: le domande del programma sono danneggiate: " << bank.errors.constFirst() << '\n';
        return 1;
    }
    const ServerSetup::Report report = ServerSetup::prepare(db, bank.topics, role);
    for (const QString& line : report.lines)
        out << line << '\n';
    if (!report.ok) {
        err << "velandoria-server: " << report.error << "\nSul server non è cambiato nulla.\n";
        return 1;
    }
    out << "Fatto. Controlla l'utente dei PC con: velandoria-server controlla postgresql://" << role << "@…\n";
    return 0;
}

int check(const CommandLine&, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const ServerSetup::Report report = ServerSetup::check(db);
    for (const QString& line : report.lines)
        out << line << '\n';
    if (!report.error.isEmpty())
        err << "velandoria-server: " << report.error << '\n';
    return report.ok ? 0 : 1;
}

// The subcommands by name; a new one is one more entry here, with its options.
const std::vector<Subcommand>& subcommands()
{
    static const std::vector<Subcommand> all = {
        {QStringLiteral("prepara"),
         QStringLiteral("crea o aggiorna tabelle, domande, funzioni, storia e i permessi dell'utente dei PC; si può "
                        "ripetere, nessun risultato cambia"),
         {&pcRoleOption}, prepare},
        {QStringLiteral("controlla"),
         QStringLiteral("dice che cosa può fare l'utente con cui si collega: leggere i risultati, salvare "
                        "attraverso le funzioni, o di più (un avviso)"),
         {}, check},
    };
    return all;
}

QString description()
{
    QString text = QStringLiteral("Prepara e controlla il server PostgreSQL dei risultati della scuola. La password "
                                  "non va nell'indirizzo: libpq la legge da ~/.pgpass o da PGPASSWORD.");
    for (const Subcommand& command : subcommands())
        text += QStringLiteral("\n%1: %2.").arg(command.name, command.summary);
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    CommandLine options(QStringLiteral("velandoria-server"), QStringLiteral("COMANDO URI [--utente-pc RUOLO]"),
                        description());
    options.addPositionalArgument(QStringLiteral("COMANDO"), QStringLiteral("prepara o controlla"));
    options.addPositionalArgument(QStringLiteral("URI"), QStringLiteral("postgresql://UTENTE@SERVER:PORTA/DATABASE"));
    options.setPositionalCount(2, 2);
    for (const Subcommand& command : subcommands())
        for (const QCommandLineOption* option : command.options)
            options.addOption(*option);
    if (const std::optional<int> status = options.parse(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);

    const QString name = options.positionalArguments().constFirst();
    const auto found = std::find_if(subcommands().begin(), subcommands().end(),
                                    [&](const Subcommand& c) { return c.name == name; });
    if (found == subcommands().end())
        return options.refuse(QStringLiteral("comando sconosciuto «%1»").arg(name));
    for (const Subcommand& other : subcommands())
        for (const QCommandLineOption* option : other.options)
            if (options.isSet(*option) && !found->options.contains(option))
                return options.refuse(
                    QStringLiteral("%1 non vuole --%2").arg(found->name, option->names().constFirst()));

    const ResultsLocation location = ResultsLocation::choose(options.positionalArguments().at(1), {}, {});
    if (!location.problem.isEmpty() || !location.onServer())
        return options.refuse(location.problem.isEmpty() ? QStringLiteral("l'indirizzo non è postgresql://…")
                                                         : location.problem);
    out << "Server: " << location.shown() << '\n';
    out.flush();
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
