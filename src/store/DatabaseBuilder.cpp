// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/DatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

#include <sys/stat.h>

#include "store/DatabaseMark.h"
#include "store/ResultsFileFault.h"
#include "store/Schema.h"
#include "store/SchemaCheck.h"
#include "store/ServerSetup.h"

namespace DatabaseBuilder {

namespace {

// Brings a results database up to the current tables, question bank and version, creating the
// SQLite file first when it is missing. build() chooses between one file and the school's server;
// with a server, this PC's own file is built first, and the server is contacted only if that
// worked. New and existing files both go through withDatabase(), which owns the connection, into
// fillDatabase(), which refuses foreign databases and then makes its changes in one transaction. A
// Failure carries the reason back, and build() turns it into the message of the Result.
QStringList bankColumns()
{
    QStringList columns;
    for (const Schema::Field& f : Schema::questionBank().fields)
        columns << Schema::quoted(f.name);
    return columns;
}

// The bank's rows as the builder writes them: number, title, the statements, then their keys as 0 or 1.
QVariantList bankRow(int numero, const QuestionBankTopic& topic)
{
    // The order must follow the fields of Schema::questionBank(), because the same list is bound
    // to the INSERT and compared column by column. A third topic whose last two keys are true and
    // false starts with 3 and ends with 1, 0.
    QVariantList row{numero, topic.argomento};
    for (const QString& statement : topic.statements)
        row << statement;
    for (bool isTrue : topic.isTrue)
        row << (isTrue ? 1 : 0);
    return row;
}

// Walks the stored rows and the topics in step, numbering topics from 1 as writeBank() does. A
// failed query counts as different, so the caller goes on to rewrite the bank.
bool storedBankEquals(const QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics)
{
    const QStringList columns = bankColumns();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                        .arg(columns.join(", "), Schema::quoted(Schema::questionBank().name))))
        return false;
    int numero = 0;
    for (const QuestionBankTopic& topic : topics) {
        if (!query.next())
            return false;
        const QVariantList expected = bankRow(++numero, topic);
        // Guards the loop below, which indexes both lists by column: a topic with fewer values
        // would be read past its end.
        if (expected.size() != columns.size())
            return false;
        for (int i = 0; i < columns.size(); ++i) {
            // A NULL converts to 0, so without the null test below an empty key would pass for a
            // false one.
            const QVariant stored = query.value(i);
            // Numbers compare as numbers: a server may hand back another integer type.
            const bool same = expected[i].typeId() == QMetaType::Int
                                  ? stored.toLongLong() == expected[i].toInt() && !stored.isNull()
                                  : stored.toString() == expected[i].toString();
            if (!same)
                return false;
        }
    }
    // A row left over means the stored bank is longer than the topics, so it does not match.
    return !query.next();
}

// True only for exactly one row that holds the current number. No row, a NULL or a second row
// gives false, and fillDatabase() then clears meta and inserts a single row.
bool storedVersionIsCurrent(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT version FROM meta")) || !query.next())
        return false;
    const bool current = !query.value(0).isNull() && query.value(0).toLongLong() == Schema::version;
    return current && !query.next();
}

// Returns an empty text on success, otherwise the failed step with the engine's words. Rows are
// deleted before the new ones go in, so it relies on the caller's transaction: a rollback brings
// the old bank back if an insert fails.
QString writeBank(QSqlQuery& query, const std::vector<QuestionBankTopic>& topics)
{
    const Schema::Table& bank = Schema::questionBank();
    if (!query.exec(QStringLiteral("DELETE FROM %1").arg(Schema::quoted(bank.name))))
        return QStringLiteral("svuotare le domande: %1").arg(query.lastError().text());
    const QStringList columns = bankColumns();
    // One placeholder for each column: three columns would give "?, ?, ?". The values are bound by
    // position, in bankRow()'s order.
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Schema::quoted(bank.name), columns.join(", "),
                           QStringList(columns.size(), QStringLiteral("?")).join(", ")));
    int numero = 0;
    for (const QuestionBankTopic& topic : topics) {
        for (const QVariant& value : bankRow(++numero, topic))
            query.addBindValue(value);
        if (!query.exec())
            return QStringLiteral("domande di «%1»: %2").arg(topic.argomento, query.lastError().text());
    }
    return {};
}

// What went wrong: a sentence for the teacher, or else the engine's own words, which the caller explains.
struct Failure {
    // Both texts can be set at once, as for a file that is not a database; callers then show the
    // Italian one. Success is both being empty.
    QString italian;
    QString engine;

    bool isEmpty() const { return italian.isEmpty() && engine.isEmpty(); }
};

Failure fillDatabase(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics, const QString& shownName)
{
    const Schema::Engine engine = Schema::engineOf(db);
    const bool server = engine == Schema::Engine::Postgres;
    QSqlQuery query(db);
    // Reads the query's last error at the moment it is called, so it has to be called before the
    // same query runs anything else.
    const auto failed = [&query](const QString& step) {
        return Failure{{}, QStringLiteral("%1: %2").arg(step, query.lastError().text())};
    };
    // SQLite does not read the file when it opens it, so this first query is what brings out a
    // file that is not a database.
    if (!server && !query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return {QStringLiteral("%1 non è un database: il programma l'ha lasciato com'era.\n\nIndica un altro file "
                               "con --database, oppure chiedi al tecnico quale archivio usare.")
                    .arg(shownName),
                query.lastError().text()};
    // Another program's database is refused before anything is written, so it stays byte for byte as it was.
    DatabaseMark::Reading mark;
    if (!server) {
        mark = DatabaseMark::read(db);
        if (const QString refusal = DatabaseMark::refusal(mark, shownName); !refusal.isEmpty())
            return {refusal, {}};
    }
    if (!db.transaction())
        return {{}, QStringLiteral("impossibile iniziare la transazione: %1").arg(db.lastError().text())};

    // Every failure after the transaction has begun leaves through here. The argument is built
    // before the rollback runs, so the error text is taken while it still belongs to the failed
    // step.
    const auto abandon = [&db](Failure why) {
        db.rollback();
        return why;
    };
    // Two PCs refreshing the question bank at once would each insert the eight rows.
    if (server && !query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(serverLock)))
        return abandon(failed(QStringLiteral("attesa degli altri PC")));
    // On the server the mark is read only once the lock is held, since the PC that had it before
    // may just have created the tables and marked them. The lock belongs to the transaction, so
    // commit or rollback releases it.
    if (server) {
        mark = DatabaseMark::read(db);
        if (const QString refusal = DatabaseMark::refusal(mark, shownName); !refusal.isEmpty())
            return abandon({refusal, {}});
    }
    // The PCs may reach a server whose tables are made as a user that may only read and write rows.
    const bool madeAlready = server && SchemaCheck::problem(db).isEmpty() && SchemaCheck::historyProblem(db).isEmpty();
    // When the server's tables already pass both checks, this loop and the next run over empty
    // lists, so no right to create or drop is needed. The drop comes before the create statements,
    // which then make the index again.
    for (const Schema::Table* table : madeAlready ? std::vector<const Schema::Table*>() : Schema::tablesOf(engine)) {
        // An index of our name that no longer keeps keys unique is replaced; CREATE IF NOT EXISTS would
        // leave it as it is.
        if (!SchemaCheck::hasUniqueKeyIndex(db, *table) &&
            !query.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(Schema::quoted(table->indexName()))))
            return abandon(failed(QStringLiteral("indice di %1").arg(table->name)));
    }
    for (const QString& statement : madeAlready ? QStringList() : Schema::createStatements(engine))
        if (!query.exec(statement)) {
            // The case is recognised by the statement's opening words, so it depends on how
            // Schema::createStatements() spells them. The engine's text is added because it can
            // tell which value is repeated.
            if (statement.startsWith(QStringLiteral("CREATE UNIQUE INDEX")))
                return abandon({QStringLiteral("in una tabella lo stesso nome compare in più righe, e non si può "
                                               "tenere una sola riga per alunno: %1")
                                    .arg(query.lastError().databaseText()),
                                {}});
            return abandon(failed(statement));
        }
    // Covers new, unmarked and older databases. A file that cannot be marked is abandoned, while
    // on the server the work goes on: DatabaseMark::write() undoes only its own step there, and
    // the transaction stays usable.
    if (!DatabaseMark::isCurrent(mark)) {
        if (const QString why = DatabaseMark::write(db); !why.isEmpty()) {
            if (!server)
                return abandon({{}, why});
            QTextStream(stderr) << "velandoria: il segno dell'archivio sul server resta da mettere: " << why << '\n';
        }
    }
    // Checked after the create statements, because CREATE IF NOT EXISTS accepts an existing table
    // of the same name whatever its columns are. A problem found here still rolls everything back.
    if (const QString problem = SchemaCheck::problem(db); !problem.isEmpty())
        return abandon({problem, {}});

    // An unchanged bank and version are left alone: a start then writes nothing and waits for no disk.
    if (!storedBankEquals(db, topics)) {
        if (const QString problem = writeBank(query, topics); !problem.isEmpty())
            return abandon({{}, problem});
    }
    if (!storedVersionIsCurrent(db)) {
        if (!query.exec(QStringLiteral("DELETE FROM meta")))
            return abandon(failed(QStringLiteral("meta")));
        query.prepare(QStringLiteral("INSERT INTO meta (version) VALUES (?)"));
        query.addBindValue(Schema::version);
        if (!query.exec())
            return abandon(failed(QStringLiteral("meta")));
    }
    if (!db.commit())
        return abandon({{}, QStringLiteral("impossibile confermare la transazione: %1").arg(db.lastError().text())});
    return {};
}

// Opens the file under a connection name of its own, so it cannot collide with another connection
// of the program.
Failure withDatabase(const QString& file, const std::vector<QuestionBankTopic>& topics, const QString& shownName)
{
    const QString connection = QStringLiteral("builder-") + QUuid::createUuid().toString(QUuid::Id128);
    Failure problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        problem = db.open() ? fillDatabase(db, topics, shownName) : Failure{{}, db.lastError().text()};
        db.close();
    }
    // Has to come after the inner block: Qt wants no QSqlDatabase or query of a connection left
    // alive when it is removed.
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

// The server's database exists (the technician made it with createdb): only its tables are added.
Result buildOnServer(const ResultsLocation& location, const std::vector<QuestionBankTopic>& topics)
{
    const QString connection = QStringLiteral("builder-") + QUuid::createUuid().toString(QUuid::Id128);
    Result result;
    {
        QSqlDatabase db = location.addServerConnection(connection);
        if (!ResultsLocation::openServer(db)) {
            // Still ok, with serverAway set: the local file was built before this, so the PC can
            // work on without the server.
            result = {true, false, QStringLiteral("il server non risponde: %1").arg(db.lastError().text()), true};
        } else if (!ServerSetup::mayPrepare(db)) {
            // A user who may not prepare the server is no failure either: nothing is changed
            // there, and the result only says it was reached.
            result = {true, false, QStringLiteral("server raggiunto")};
        } else {
            const ServerSetup::Report prepared = ServerSetup::prepare(db, topics);
            result = {prepared.ok, false,
                      prepared.ok ? QStringLiteral("domande aggiornate sul server") : prepared.error};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// A school's shared folder keeps the rights the school gave it.
const QString sharedFolderName = QStringLiteral("PerVeland");

bool isShared(const QFileInfo& info)
{
    return info.absoluteDir().dirName() == sharedFolderName;
}

// Results name pupils: a user's own results file is for that user alone.
void keepPrivate(const QFileInfo& info)
{
    if (isShared(info))
        return;
    // Acts only when every user may read the file: 0644 becomes 0600, while 0640 is left as it is.
    // If the rights cannot be read or changed, the file is still used and nothing is printed.
    struct stat status {};
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    if (::stat(name.constData(), &status) != 0 || !(status.st_mode & S_IROTH))
        return;
    if (::chmod(name.constData(), status.st_mode & ~mode_t(S_IRWXG | S_IRWXO)) == 0)
        QTextStream(stderr)
            << "velandoria: " << QDir::toNativeSeparators(info.absoluteFilePath())
            << " era leggibile da ogni utente del computer: ora può leggerlo solo il suo proprietario.\n";
}

// Each missing folder on the way is made for its owner alone.
QString makePrivateFolder(const QString& folder)
{
    // Climbs from the wanted folder to the first one that exists, putting each missing one in
    // front, so parents are made before children. With only /a present, /a/b/c gives /a/b, then
    // /a/b/c. The root is its own parent, hence the break.
    QStringList missing;
    for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at); at = QFileInfo(at).absolutePath()) {
        missing.prepend(at);
        if (QFileInfo(at).absolutePath() == at)
            break;
    }
    // A failed mkdir is accepted when the folder is there by now, for instance because another
    // process made it in the meantime. Otherwise the parent is examined, since that is where the
    // creation was refused.
    for (const QString& at : missing)
        if (::mkdir(QFile::encodeName(at).constData(), S_IRWXU) != 0 && !QFileInfo(at).isDir()) {
            const QString why = ResultsFileFault::folderProblem(QFileInfo(at).absolutePath());
            return QStringLiteral("Non riesco a creare la cartella dei risultati %1.\n\n%2")
                .arg(QDir::toNativeSeparators(at),
                     why.isEmpty() ? QStringLiteral("Chiedi al tecnico di controllare il disco e i permessi.") : why);
        }
    // Also reached when nothing was missing, so an existing folder is checked too.
    return ResultsFileFault::folderProblem(folder);
}

} // namespace

QString fill(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics, const QString& shownName)
{
    const Failure problem = fillDatabase(db, topics, shownName);
    return problem.italian.isEmpty() ? problem.engine : problem.italian;
}

// The order matters: a missing driver is reported before any file is made, and a failure of the
// local file ends the start before the server is tried.
Result build(const ResultsLocation& location, const std::vector<QuestionBankTopic>& topics)
{
    if (!location.problem.isEmpty())
        return {false, false, location.problem};
    if (!location.onServer())
        return build(location.file, topics);
    if (!QSqlDatabase::isDriverAvailable(Schema::driverName(Schema::Engine::Postgres)))
        return {false, false, QStringLiteral("Manca il modulo per PostgreSQL (il pacchetto libqt6sql6-psql).")};
    // The outbox is a results file of its own: while the server is away it gives the question bank.
    if (const Result local = build(location.file, topics); !local.ok)
        return local;
    return buildOnServer(location, topics);
}

Result build(const QString& path, const std::vector<QuestionBankTopic>& topics)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.exists()) {
        if (!info.isFile())
            return {false, false,
                    QStringLiteral("%1 non è un file: il programma l'ha lasciato com'era.\n\nIndica un file con "
                                   "--database.")
                        .arg(shown)};
        // An existing file is changed in place, and the transaction in fillDatabase() is what
        // protects its rows if a step fails.
        const Failure problem = withDatabase(info.absoluteFilePath(), topics, shown);
        if (problem.isEmpty()) {
            // Only once it is known to be a results file: another program's is left as it was.
            keepPrivate(info);
            return {true, false, QStringLiteral("domande aggiornate in %1").arg(path)};
        }
        return {false, false,
                problem.italian.isEmpty() ? ResultsFileFault::explain(info.absoluteFilePath(), problem.engine).text +
                                                QStringLiteral("\n\nIl file è rimasto com'era.")
                                          : problem.italian};
    }

    if (const QString problem = makePrivateFolder(info.absolutePath()); !problem.isEmpty())
        return {false, false, problem};
    // Built under another name in the same folder, so a half-made database never stands at the
    // final path. A leftover from an interrupted run is removed first, because NewOnly below
    // refuses an existing file.
    const QString fresh = info.absoluteFilePath() + QStringLiteral(".nuovo");
    QFile::remove(fresh);
    // Removes the unfinished file and explains the problem with the final path, the name the user
    // knows.
    const auto notMade = [&](const Failure& problem) {
        QFile::remove(fresh);
        return Result{false, false,
                      problem.italian.isEmpty()
                          ? ResultsFileFault::explain(info.absoluteFilePath(), problem.engine).text
                          : problem.italian};
    };
    // Made empty first, with the rights of its owner alone (in a school's folder, with the rights the school
    // gives its files); SQLite then fills it.
    QFile file(fresh);
    const bool opened = isShared(info) ? file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                                       : file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!opened)
        return notMade({{}, file.errorString()});
    file.close();
    // SQLite takes a file of zero bytes as an empty database, so it is read as Kind::Empty and
    // gets all its tables.
    if (const Failure problem = withDatabase(fresh, topics, shown); !problem.isEmpty())
        return notMade(problem);
    // QFile::rename does not overwrite: if a file has appeared at the final path meanwhile, it
    // stays and the new one is discarded.
    if (!QFile::rename(fresh, info.absoluteFilePath()))
        return notMade({{}, QStringLiteral("impossibile rinominare il file nuovo")});
    return {true, true, QStringLiteral("%1 creato").arg(path)};
}

} // namespace DatabaseBuilder
