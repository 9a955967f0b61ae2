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
#include "register/ResultsDeletion.h"
#include "store/QuestionBankSource.h"
#include "store/ResultsLocation.h"
#include "store/ServerError.h"
#include "store/ServerSetup.h"

namespace {

// Runs one of three subcommands on the school's PostgreSQL server. The table in subcommands()
// drives everything: it supplies the help text, the options given to the parser and the function
// to call. main looks the name up there, refuses options that belong to another subcommand,
// connects, and passes the open connection to the entry's function, whose result becomes the exit
// status. Options are shared by address between the table and the functions, so they must outlive
// both.
struct Subcommand {
    QString name;
    QString summary;
    // The options it takes, beyond the address.
    QList<const QCommandLineOption*> options;
    std::function<int(const CommandLine&, QSqlDatabase&, QTextStream& out, QTextStream& err)> run;
};

// Kept at namespace level because the table stores its address and main tells options apart by
// that address; an equal copy would not match.
const QCommandLineOption pcRoleOption(QStringLiteral("utente-pc"),
                                      QStringLiteral("Con prepara: l'utente con cui si collegano i PC degli alunni "
                                                     "(creato senza password se manca)."),
                                      QStringLiteral("RUOLO"));

int prepare(const CommandLine& options, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const QString role = options.value(pcRoleOption);
    // The parser cannot demand this option, since the other subcommands do not take it. An option
    // given with an empty value is refused like a missing one.
    if (role.isEmpty())
        return options.refuse(QStringLiteral("prepara vuole --utente-pc RUOLO, l'utente dei PC degli alunni"));
    // The path starting with ":/" is a Qt resource, so the questions come from inside the
    // executable. They are read before prepare is called, so a damaged set stops the run before
    // this function changes anything on the server.
    const QuestionBankSource bank = QuestionBankSource::readFolder(QStringLiteral(":/domande"));
    if (!bank.errors.isEmpty()) {
        err << "velandoria-server: le domande del programma sono danneggiate: " << bank.errors.constFirst() << '\n';
        return 1;
    }
    const ServerSetup::Report report = ServerSetup::prepare(db, bank.topics, role);
    // The lines are printed before ok is looked at, so a failed run still shows what was reported.
    for (const QString& line : report.lines)
        out << line << '\n';
    if (!report.ok) {
        // This text promises that nothing changed, so ServerSetup::prepare has to leave the server
        // as it was whenever ok is false.
        err << "velandoria-server: " << report.error << "\nSul server non è cambiato nulla.\n";
        return 1;
    }
    out << "Fatto. Controlla l'utente dei PC con: velandoria-server controlla postgresql://" << role << "@…\n";
    return 0;
}

const QCommandLineOption pupilOption(QStringLiteral("alunno"),
                                     QStringLiteral("Con cancella: l'alunno come lo scrive il registro, COGNOME NOME "
                                                    "(si può ripetere)."),
                                     QStringLiteral("ALUNNO"));
const QCommandLineOption classOption(QStringLiteral("classe"),
                                     QStringLiteral("Con cancella: tutti gli alunni della classe, per esempio 2B."),
                                     QStringLiteral("CLASSE"));

// The end of the year on the school's server: the PCs may not delete, its owner does it here.
int erase(const CommandLine& options, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const QStringList pupils = options.values(pupilOption);
    const QString classe = options.value(classOption);
    // Equal answers mean that both options are empty or both are given, and either case is
    // refused. With only --classe 2B the test compares true with false and the work goes on.
    if (pupils.isEmpty() == classe.isEmpty())
        return options.refuse(
            QStringLiteral("cancella vuole --alunno ALUNNO (anche più volte) oppure --classe CLASSE"));
    // simplified trims the ends and reduces inner runs of spaces to one, so " rossi  anna "
    // becomes "ROSSI ANNA", the form in which the register writes a pupil.
    QStringList nomi;
    for (const QString& pupil : pupils)
        nomi << pupil.simplified().toUpper();
    const ResultsDeletion::Outcome outcome =
        classe.isEmpty() ? ResultsDeletion::deletePupils(db, nomi) : ResultsDeletion::deleteClass(db, classe);
    if (!outcome.error.isEmpty()) {
        err << "velandoria-server: " << outcome.error << '\n';
        return 1;
    }
    out << "Cancellati i risultati di "
        << (classe.isEmpty() ? nomi.join(QStringLiteral(", ")) : QStringLiteral("classe ") + classe.toUpper()) << ": "
        << outcome.removedRows << " righe.\n";
    return 0;
}

int check(const CommandLine&, QSqlDatabase& db, QTextStream& out, QTextStream& err)
{
    const ServerSetup::Report report = ServerSetup::check(db);
    for (const QString& line : report.lines)
        out << line << '\n';
    if (!report.error.isEmpty())
        err << "velandoria-server: " << report.error << '\n';
    // The status follows ok alone, while the error text above has its own condition.
    return report.ok ? 0 : 1;
}

// The subcommands by name; a new one is one more entry here, with its options.
const std::vector<Subcommand>& subcommands()
{
    // Built once, at the first call. Since callers get a reference to this one vector, the begin
    // and end iterators of separate calls in main belong together, and the entry found stays valid
    // until the end.
    static const std::vector<Subcommand> all = {
        {QStringLiteral("prepara"),
         QStringLiteral("crea o aggiorna tabelle, domande, funzioni, storia e i permessi dell'utente dei PC; si può "
                        "ripetere, nessun risultato cambia"),
         {&pcRoleOption},
         prepare},
        {QStringLiteral("controlla"),
         QStringLiteral("dice che cosa può fare l'utente con cui si collega: leggere i risultati, salvare "
                        "attraverso le funzioni, o di più (un avviso)"),
         {},
         check},
        {QStringLiteral("cancella"),
         QStringLiteral("cancella in una volta tutti i risultati, le risposte, la classe e la storia degli alunni "
                        "indicati o di una classe; solo per il proprietario del database"),
         {&pupilOption, &classOption},
         erase},
    };
    return all;
}

QString description()
{
    QString text = QStringLiteral("Prepara e controlla il server PostgreSQL dei risultati della scuola. La password "
                                  "non va nell'indirizzo: libpq la legge da ~/.pgpass o da PGPASSWORD.");
    // The two-argument arg replaces both markers in one pass, so a percent sign inside a name or
    // summary would not be taken for a marker.
    for (const Subcommand& command : subcommands())
        text += QStringLiteral("\n%1: %2.").arg(command.name, command.summary);
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    CommandLine options(QStringLiteral("velandoria-server"),
                        QStringLiteral("COMANDO URI [--utente-pc RUOLO | --alunno ALUNNO… | --classe CLASSE]"),
                        description());
    options.addPositionalArgument(QStringLiteral("COMANDO"), QStringLiteral("prepara, controlla o cancella"));
    options.addPositionalArgument(QStringLiteral("URI"), QStringLiteral("postgresql://UTENTE@SERVER:PORTA/DATABASE"));
    // The later constFirst and at(1) rely on parse letting through exactly two positional
    // arguments.
    options.setPositionalCount(2, 2);
    // One parser gets the options of all subcommands, so it accepts any of them with any command;
    // the loop after the lookup sorts that out.
    for (const Subcommand& command : subcommands())
        for (const QCommandLineOption* option : command.options)
            options.addOption(*option);
    if (const std::optional<int> status = options.parse(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);

    const QString name = options.positionalArguments().constFirst();
    const auto found =
        std::find_if(subcommands().begin(), subcommands().end(), [&](const Subcommand& c) { return c.name == name; });
    if (found == subcommands().end())
        return options.refuse(QStringLiteral("comando sconosciuto «%1»").arg(name));
    // For example, "controlla URI --classe 2B" gets past the parser, but classOption is set and is
    // not in the list of controlla, so the run is refused before any connection is opened.
    for (const Subcommand& other : subcommands())
        for (const QCommandLineOption* option : other.options)
            if (options.isSet(*option) && !found->options.contains(option))
                return options.refuse(
                    QStringLiteral("%1 non vuole --%2").arg(found->name, option->names().constFirst()));

    // The file and folder arguments are left empty because only the address from the command line
    // counts here. A result that is not a server is refused just below.
    const ResultsLocation location = ResultsLocation::choose(options.positionalArguments().at(1), {}, {});
    if (!location.problem.isEmpty() || !location.onServer())
        return options.refuse(location.problem.isEmpty() ? QStringLiteral("l'indirizzo non è postgresql://…")
                                                         : location.problem);
    out << "Server: " << location.shown() << '\n';
    // QTextStream buffers its output; flushing shows the address before a connection attempt that
    // may take a while, and ahead of any error on stderr.
    out.flush();
    // Starts as failure, so the branch where the connection does not open needs no assignment of
    // its own.
    int status = 1;
    {
        // Declared in an inner block so that this handle is gone when removeDatabase runs. The
        // subcommands receive it by reference and must not keep a copy.
        QSqlDatabase db = location.addServerConnection(QStringLiteral("velandoria-server"));
        if (!ResultsLocation::openServer(db)) {
            const QSqlError error = db.lastError();
            // An error classed as Permanent is replaced by advice that takes the location into
            // account; any other kind shows the driver's own text.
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
