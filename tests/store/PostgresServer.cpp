// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "PostgresServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The highest PostgreSQL that Debian installed.
QString serverBinaries()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Compared as numbers, because by name "9" would sort after "15". A folder whose name is no
    // number counts as 0 and goes to the front, so it is tried last.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // Goes down from the highest version and passes over folders without pg_ctl. An empty result
    // means that none has it.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        if (QFile::exists(versions.filePath(*it + QStringLiteral("/bin/pg_ctl"))))
            return versions.filePath(*it + QStringLiteral("/bin"));
    return {};
}

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back. The
// socket is closed before the port is used, so another process can take it in between; the
// constructor tries again with a new one. Returns 0 on failure.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Opening for writing empties an existing file, so a second call replaces the content. A partial
// write counts as failure.
bool writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.setPermissions(permissions);
}

} // namespace

// Each step that fails sets m_problem and returns with m_running still false, so callers check
// isRunning() before anything else.
PostgresServer::PostgresServer(bool durable) : m_durable(durable)
{
    m_bin = serverBinaries();
    if (m_bin.isEmpty()) {
        m_problem = QStringLiteral("PostgreSQL is not installed (/usr/lib/postgresql/*/bin)");
        return;
    }
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    m_cluster = m_dir.filePath(QStringLiteral("pg"));
    QDir().mkpath(m_cluster);
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(qPrintable(m_cluster), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_problem = QStringLiteral("cannot hand the cluster folder to nobody");
            return;
        }
        // QTemporaryDir makes its folder for the owner alone. Without these rights nobody could
        // not pass through it to reach the cluster folder, even though it owns that one.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // Put before every command by execute(); it stays empty when the tests do not run as root.
        m_runAs = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
    }
    // Thirty-two hexadecimal digits: no colon or backslash to escape in the pgpass file, and no
    // quote to escape in createRole().
    m_password = QUuid::createUuid().toString(QUuid::Id128);
    const QString passwordFile = m_cluster + QStringLiteral("/password");
    if (!writeFile(passwordFile, m_password.toLatin1(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther)) {
        m_problem = QStringLiteral("cannot write the password file");
        return;
    }
    QString output;
    // The data goes into a subfolder because initdb refuses a folder that is not empty, and
    // m_cluster already holds the password file. Connections over TCP must give the password.
    if (!execute({m_bin + QStringLiteral("/initdb"), QStringLiteral("-D"), m_cluster + QStringLiteral("/data"),
                  QStringLiteral("-U"), superuser, QStringLiteral("--auth-local=trust"),
                  QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--pwfile=") + passwordFile,
                  QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"), QStringLiteral("-N")},
                 &output)) {
        m_problem = QStringLiteral("initdb failed: ") + output.right(400);
        return;
    }
    QFile::remove(passwordFile);
    // Every attempt takes a new port and rewrites the pgpass file, whose line names the port. The
    // file is for its owner only, since libpq ignores one that group or others can access.
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt) {
        m_port = freePort();
        const QString pgpass = m_dir.filePath(QStringLiteral("pgpass"));
        if (!writeFile(pgpass, QStringLiteral("127.0.0.1:%1:*:*:%2\n").arg(m_port).arg(m_password).toLatin1(),
                       QFile::ReadOwner | QFile::WriteOwner)) {
            m_problem = QStringLiteral("cannot write the pgpass file");
            return;
        }
        // Set in the environment, so that child programs started from here on inherit it as well.
        qputenv("PGPASSFILE", QFile::encodeName(pgpass));
        start();
    }
    if (!m_running)
        return;
    // Should the tests die, the server follows within seconds: nothing is left running.
    QProcess::startDetached(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "while [ -d /proc/%1 ]; do sleep 1; done; %2 %3/pg_ctl -D %4/data stop -m immediate >/dev/null 2>&1")
             .arg(QCoreApplication::applicationPid())
             .arg(m_runAs.join(QLatin1Char(' ')), m_bin, m_cluster)});
}

PostgresServer::~PostgresServer()
{
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("postgres-server-")))
            QSqlDatabase::removeDatabase(name);
    // An immediate stop skips the final checkpoint, which is no loss as the cluster is thrown
    // away. It must happen here: m_dir deletes the folder only after this body has ended.
    if (m_running)
        execute({m_bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_cluster + QStringLiteral("/data"),
                 QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w")});
}

bool PostgresServer::execute(const QStringList& command, QString* output) const
{
    // The first word of the joined list is the program: runuser under root, otherwise the
    // PostgreSQL tool itself.
    QStringList arguments = m_runAs + command;
    const QString program = arguments.takeFirst();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setWorkingDirectory(m_cluster);
    process.start(program, arguments);
    // False also when the program could not be started. One still running after 60 seconds counts
    // as failed and is killed when the QProcess is destroyed.
    const bool finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PostgresServer::start()
{
    // Uses the port already chosen, so after stop() the server returns at the same address and the
    // pgpass line still fits. The socket goes into m_cluster, where the server's user can write.
    QStringList settings = {QStringLiteral("-p %1").arg(m_port), QStringLiteral("-k %1").arg(m_cluster),
                            QStringLiteral("-c listen_addresses=127.0.0.1"), QStringLiteral("-c max_connections=200")};
    if (!m_durable)
        settings << QStringLiteral("-c fsync=off") << QStringLiteral("-c full_page_writes=off");
    QString output;
    // With -w, pg_ctl returns once the server accepts connections or after 30 seconds, well inside
    // the limit of execute(). A success does not clear m_problem, which has meaning only while
    // m_running is false.
    m_running = execute({m_bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_cluster + QStringLiteral("/data"),
                         QStringLiteral("-l"), m_cluster + QStringLiteral("/log"), QStringLiteral("-o"),
                         settings.join(QLatin1Char(' ')), QStringLiteral("-w"), QStringLiteral("-t"),
                         QStringLiteral("30"), QStringLiteral("start")},
                        &output);
    if (!m_running)
        m_problem = QStringLiteral("pg_ctl start failed: ") + output.right(400);
    return m_running;
}

bool PostgresServer::stop()
{
    // Fast: the clients' connections are cut as a server going down cuts them.
    const bool stopped =
        execute({m_bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_cluster + QStringLiteral("/data"),
                 QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w")});
    // If pg_ctl fails, the flag keeps its value, so the destructor still tries to stop a server
    // that was running.
    m_running = m_running && !stopped;
    return stopped;
}

QString PostgresServer::address(const QString& database, const QString& user) const
{
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user).arg(m_port).arg(database);
}

bool PostgresServer::run(const QString& database, const QStringList& statements, QString* error) const
{
    const QString connection = QStringLiteral("postgres-server-") + QUuid::createUuid().toString(QUuid::Id128);
    bool done = true;
    {
        // The inner block ends the life of db before removeDatabase(), which warns of a connection
        // still in use while a copy exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setDatabaseName(database);
        db.setUserName(superuser);
        done = db.open();
        if (!done && error)
            *error = db.lastError().text();
        // When opening failed, the loop ends before its first statement. There is no transaction
        // around the list: statements before a failing one stay in effect, and CREATE DATABASE,
        // which PostgreSQL refuses inside a transaction, can run.
        for (const QString& statement : statements) {
            if (!done)
                break;
            QSqlQuery query(db);
            done = query.exec(statement);
            if (!done && error)
                *error = statement + QStringLiteral(": ") + query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

QString PostgresServer::createDatabase()
{
    // The first is scuola1. The counter advances even if the creation fails, and the caller then
    // gets an empty string.
    const QString name = QStringLiteral("scuola%1").arg(++m_databases);
    return run(QStringLiteral("postgres"), {QStringLiteral("CREATE DATABASE %1").arg(name)}) ? address(name)
                                                                                             : QString();
}

bool PostgresServer::createRole(const QString& role, QString* error)
{
    // The role name goes in unquoted, so it must be a plain identifier, and PostgreSQL folds it to
    // lower case.
    return run(QStringLiteral("postgres"), {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, m_password)},
               error);
}
