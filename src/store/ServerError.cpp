// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ServerError.h"

namespace ServerError {

namespace {

// Turns a failed database call into a cause, from which both the choice between waiting and giving
// up and the Italian advice follow. classify() and advice() both go through causeOf(), so an error
// with a recognised cause is Permanent and has a sentence of its own. An error without one is
// split into Temporary or Refused by its SQLSTATE. Nothing is kept between calls: texts and code
// are read afresh from the error each time.
enum class Cause { None, Password, NoDatabase, NoRole, Refused, Rights, NotPrepared };

// libpq reports a failed connection in text only, with no SQLSTATE; after the connection the server's
// SQLSTATE says it.
Cause causeOf(const QSqlError& error)
{
    // The phrases looked for are the English wording of libpq and the server; a message in another
    // language is recognised only through its SQLSTATE.
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    const auto says = [&text](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
    const QString state = error.nativeErrorCode();
    if (says("password authentication failed") || says("no password supplied") || state == QLatin1String("28P01"))
        return Cause::Password;
    if ((says("database \"") && says("does not exist")) || state == QLatin1String("3D000"))
        return Cause::NoDatabase;
    // 28000 covers both an unknown role and a pg_hba.conf refusal, so the text decides: "no
    // pg_hba.conf entry for host" with 28000 gives Refused, not NoRole.
    if ((says("role \"") && says("does not exist")) || state == QLatin1String("28000"))
        return says("pg_hba.conf") ? Cause::Refused : Cause::NoRole;
    if (says("pg_hba.conf") || says("not permitted to log in") || says("permission denied for database"))
        return Cause::Refused;
    if (state == QLatin1String("42501"))
        return Cause::Rights;
    // A function or a table the server's set-up makes.
    if (state == QLatin1String("42883") || state == QLatin1String("42P01") || state == QLatin1String("42703"))
        return Cause::NotPrepared;
    return Cause::None;
}

} // namespace

Kind classify(const QSqlError& error)
{
    // Must come before the test for an empty SQLSTATE: a wrong password met while connecting has
    // no code either, and would otherwise count as Temporary.
    if (causeOf(error) != Cause::None)
        return Kind::Permanent;
    // No answer at all is a connection lost; a statement cut short by its time limit or a lock held by
    // someone else, a server shutting down or short of resources pass by themselves.
    const QString state = error.nativeErrorCode();
    static const QStringList passing = {QStringLiteral("57014"), QStringLiteral("55P03"), QStringLiteral("40001"),
                                        QStringLiteral("40P01"), QStringLiteral("25P03")};
    // The prefixes take in whole families: 53300 passes by "53" and 57P01 by "57P". 57014 does not
    // begin with "57P", so it has to stand in the list.
    if (state.isEmpty() || passing.contains(state) || state.startsWith(QLatin1String("08")) ||
        state.startsWith(QLatin1String("53")) || state.startsWith(QLatin1String("57P")))
        return Kind::Temporary;
    // The server did answer, with a code that is not a passing one: the 22023 that
    // velandoria_salva raises for a bad value ends here.
    return Kind::Refused;
}

QString advice(const QSqlError& error, const ResultsLocation& location)
{
    const QString setting =
        QStringLiteral(
            "l'impostazione «%1» (in /etc/xdg/velandoria/velandoria.conf, ~/.config/velandoria/velandoria.conf "
            "o %2)")
            .arg(ResultsLocation::settingKey, ResultsLocation::environmentVariable);
    switch (causeOf(error)) {
    case Cause::Password:
        // The two-argument arg() fills every marker in one pass, so a "%" in a user name is not
        // read as a marker. User "pc" and database "scuola" give the line
        // server:porta:scuola:pc:password.
        return QStringLiteral("Il server non accetta la password dell'utente «%1», o non la trova. Correggila in "
                              "~/.pgpass dell'utente che usa il programma (una riga server:porta:%2:%1:password, "
                              "permessi 600) o in PGPASSWORD.")
            .arg(location.user, location.database);
    case Cause::NoDatabase:
        return QStringLiteral("Sul server non c'è il database «%1». Correggi il nome del database nel%2.")
            .arg(location.database, setting.mid(1));
    case Cause::NoRole:
        return QStringLiteral(
                   "Sul server non c'è l'utente «%1». Correggi l'utente nel%2, oppure chi gestisce il server "
                   "lo crei con «velandoria-server prepara … --utente-pc %1».")
            .arg(location.user, setting.mid(1));
    case Cause::Refused:
        return QStringLiteral(
                   "Il server non lascia entrare l'utente «%1» nel database «%2». Chi gestisce il server gli "
                   "dia il permesso (pg_hba.conf, LOGIN) oppure correggi l'utente nel%3.")
            .arg(location.user, location.database, setting.mid(1));
    case Cause::Rights:
        return QStringLiteral("Sul server l'utente «%1» non ha i permessi per salvare. Chi gestisce il server esegua "
                              "«velandoria-server prepara … --utente-pc %1».")
            .arg(location.user);
    case Cause::NotPrepared:
        return QStringLiteral("Il server non è preparato per questa versione del programma. Chi gestisce il server "
                              "esegua «velandoria-server prepara».");
    case Cause::None:
        break;
    }
    // No cause was recognised, so the error's own text is returned without any advice.
    return error.text();
}

} // namespace ServerError
