// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

// The address's own keywords pass to libpq as they are; a password is refused, so none is kept here.
const QStringList allowedKeywords = {
    QStringLiteral("application_name"),
    QStringLiteral("connect_timeout"),
    QStringLiteral("gssencmode"),
    QStringLiteral("keepalives"),
    QStringLiteral("keepalives_count"),
    QStringLiteral("keepalives_idle"),
    QStringLiteral("keepalives_interval"),
    QStringLiteral("krbsrvname"),
    QStringLiteral("passfile"),
    QStringLiteral("service"),
    QStringLiteral("sslcert"),
    QStringLiteral("sslcrl"),
    QStringLiteral("sslkey"),
    QStringLiteral("sslmode"),
    QStringLiteral("sslrootcert"),
    QStringLiteral("target_session_attrs"),
    QStringLiteral("tcp_user_timeout"),
};

// A dropped network must make a save fail within seconds, not hang the screen: a short wait for the
// server to answer, and keepalives that notice a connection that died silently.
const QStringList defaultOptions = {
    QStringLiteral("connect_timeout=3"),           QStringLiteral("keepalives=1"),
    QStringLiteral("keepalives_idle=5"),           QStringLiteral("keepalives_interval=2"),
    QStringLiteral("keepalives_count=2"),          QStringLiteral("tcp_user_timeout=8000"),
    QStringLiteral("application_name=velandoria"),
};

// "connect_timeout=3" gives "connect_timeout".
QString keywordOf(const QString& option)
{
    return option.section(QLatin1Char('='), 0, 0);
}

// Checks the address piece by piece and stops at the first fault. A refused location comes back
// with problem set and only the parts read so far, so problem has to be looked at before
// connecting.
ResultsLocation serverLocation(const QString& setting, const QString& outboxFolder)
{
    ResultsLocation location;
    location.engine = Schema::Engine::Postgres;
    // Set before the address is checked, so even a refused location names its outbox file.
    location.file = QDir::cleanPath(QDir(outboxFolder).absoluteFilePath(ResultsLocation::outboxFileName));
    const auto refuse = [&location](const QString& why) {
        location.problem = why;
        return location;
    };
    // StrictMode makes a malformed address invalid, where QUrl's tolerant mode would try to mend
    // it.
    const QUrl url(setting, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        return refuse(
            QStringLiteral("L'impostazione «%1» non è un indirizzo postgresql://utente@server:porta/database.")
                .arg(ResultsLocation::settingKey));
    if (!url.password().isEmpty())
        return refuse(QStringLiteral("L'indirizzo del server contiene una password: toglila e scrivila in ~/.pgpass "
                                     "dell'utente che usa il programma."));
    location.host = url.host(QUrl::FullyDecoded);
    // -1 is QUrl's own mark for no port, and shown hands it back to QUrl unchanged.
    location.port = url.port(-1);
    location.user = url.userName(QUrl::FullyDecoded);
    // The path "/scuola" gives "scuola". It is decoded first, so a slash written as %2F is also
    // seen and refused by the next test.
    location.database = url.path(QUrl::FullyDecoded).mid(1);
    if (location.database.isEmpty() || location.database.contains(QLatin1Char('/')))
        return refuse(QStringLiteral("L'indirizzo del server non dice quale database usare (…/nome del database)."));

    // libpq reads the options as one line of keyword=value pairs: a value may hold no blank and no quote.
    static const QRegularExpression plainValue(QStringLiteral("^[A-Za-z0-9_.,:/@+-]+$"));
    QStringList given;
    for (const auto& [keyword, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // The list of keywords would refuse it too, but only as an unknown option; here the user
        // is told where the password belongs.
        if (keyword == QLatin1String("password"))
            return refuse(QStringLiteral("L'indirizzo del server contiene una password: toglila e scrivila in "
                                         "~/.pgpass dell'utente che usa il programma."));
        if (!allowedKeywords.contains(keyword))
            return refuse(QStringLiteral("Nell'indirizzo del server «%1» non è un'opzione conosciuta.").arg(keyword));
        // An empty value does not match either, nor does one with a semicolon, which
        // addServerConnection uses to separate the options.
        if (!plainValue.match(value).hasMatch())
            return refuse(
                QStringLiteral("Nell'indirizzo del server l'opzione «%1» ha un valore non valido.").arg(keyword));
        given << keyword + QLatin1Char('=') + value;
    }
    // A default is added only when the address does not set the same keyword: with
    // connect_timeout=10 in the address, connect_timeout=3 is left out and the other six defaults
    // stay.
    for (const QString& option : defaultOptions)
        if (std::none_of(given.begin(), given.end(),
                         [&option](const QString& g) { return keywordOf(g) == keywordOf(option); }))
            location.options << option;
    location.options << given;
    return location;
}

} // namespace

ResultsLocation ResultsLocation::sqliteFile(const QString& path)
{
    ResultsLocation location;
    location.file = path;
    return location;
}

// A blank setting means the SQLite file. A faulty address does not fall back to it: the location
// returned carries the problem, so results do not quietly go to another place.
ResultsLocation ResultsLocation::choose(const QString& setting, const QString& sqliteFile, const QString& outboxFolder)
{
    const QString trimmed = setting.trimmed();
    return trimmed.isEmpty() ? ResultsLocation::sqliteFile(sqliteFile) : serverLocation(trimmed, outboxFolder);
}

// With a named file the setting is not even read, so a faulty server address cannot get in its
// way.
ResultsLocation ResultsLocation::ofProgram(bool fileNamed, const QString& file, const QString& outboxFolder)
{
    // A file named on the command line wins over the school's server.
    return fileNamed ? sqliteFile(file) : choose(readSetting(), file, outboxFolder);
}

QString ResultsLocation::readSetting()
{
    // A variable that is set but empty still counts: the settings file is not read, and choose
    // then takes the SQLite file. That allows the server to be switched off for one run.
    if (qEnvironmentVariableIsSet(qPrintable(environmentVariable)))
        return qEnvironmentVariable(qPrintable(environmentVariable));
    // The user's file comes first; a key it does not have is read from the system's.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velandoria"),
                             QStringLiteral("velandoria"));
    const QVariant value = settings.value(settingKey);
    // An unquoted comma makes a list of the value.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
}

// Looks at the folder only, because the file itself may not exist yet. A relative name is taken
// from workingFolder, not from the process's current directory.
QString ResultsLocation::namedFileProblem(const QString& value, const QString& workingFolder)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("Dopo --database manca il nome del file dei risultati.\n\nScrivi per esempio "
                              "--database risultati.db, oppure togli --database per usare l'archivio di sempre.");
    const QFileInfo file(QDir(workingFolder).absoluteFilePath(value));
    if (!QFileInfo(file.absolutePath()).isDir())
        return QStringLiteral("La cartella %1, in cui --database chiede di tenere i risultati, non esiste.\n\n"
                              "Controlla il nome, oppure crea prima la cartella.")
            .arg(QDir::toNativeSeparators(file.absolutePath()));
    return {};
}

QString ResultsLocation::shown() const
{
    if (!onServer())
        return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    // Built anew from the parts, so the connection options do not appear. serverLocation refuses
    // an address with a password, so there is none to show.
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    // Puts back the slash that serverLocation cut off; with a host set, a path without it would
    // make the URL invalid.
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

// Only registers and fills in the connection; openServer opens it. Qt replaces an existing
// connection of the same name, so the name must not be one still in use.
QSqlDatabase ResultsLocation::addServerConnection(const QString& connectionName) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(Schema::driverName(Schema::Engine::Postgres), connectionName);
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setConnectOptions(options.join(QLatin1Char(';')));
    return db;
}

// Returns the connection whether or not it opened, so the caller has to check isOpen. readOnly
// affects the SQLite file only; a server connection is made the same way in both cases.
QSqlDatabase ResultsLocation::openForTool(const QString& connectionName, bool readOnly) const
{
    if (onServer()) {
        QSqlDatabase db = addServerConnection(connectionName);
        openServer(db);
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(Schema::driverName(Schema::Engine::Sqlite), connectionName);
    db.setDatabaseName(file);
    // Must be set before open, which is when the driver reads them. With the read-only option a
    // missing file makes the opening fail instead of being created. The timeout is in
    // milliseconds: a locked file is waited for up to ten seconds.
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    db.open();
    return db;
}

// SET lasts for the session, so these limits have to be given again after every opening. The
// return value tells only whether the connection opened.
bool ResultsLocation::openServer(QSqlDatabase& db)
{
    if (!db.open())
        return false;
    QSqlQuery settings(db);
    settings.exec(QStringLiteral("SET client_min_messages = error"));
    // A statement that waits on a lock or on a busy server ends within seconds, and the result waits in
    // the outbox instead; the server's set-up gives the PCs' role the same limits.
    settings.exec(QStringLiteral("SET statement_timeout = 2500"));
    // Both limits are in milliseconds. This one is the shorter, so a statement stuck on a lock
    // from its start ends with the lock's own error at 2000, before the general limit at 2500.
    settings.exec(QStringLiteral("SET lock_timeout = 2000"));
    return true;
}
