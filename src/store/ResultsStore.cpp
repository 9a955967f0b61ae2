// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <cmath>

#include "store/DatabaseBuilder.h"
#include "store/PupilName.h"
#include "store/QuestionBankSource.h"
#include "store/SchemaCheck.h"
#include "store/ServerError.h"
#include "store/ServerSetup.h"

// Keeps pupils' results either in one SQLite file or on a PostgreSQL server backed by a local
// outbox file. A save is checked field by field, turned into an entry with an id and written at
// once; if the server is away or fails, the same entry goes to the outbox and is sent at a later
// contact. open() must succeed before rows are made, saved or read. The methods share a connection
// found by name, the online flag, the last server error and the reason for being away, which the
// const readers update too.
ResultsStore::ResultsStore(const QString& connectionName) : m_connectionName(connectionName) {}

ResultsStore::~ResultsStore()
{
    close();
}

QSqlDatabase ResultsStore::database() const
{
    // The false keeps Qt from opening the connection here. Opening the server belongs to
    // connectServer(), which also times the attempt, checks the schema and sends what waited.
    return QSqlDatabase::database(m_connectionName, false);
}

bool ResultsStore::isOpen() const
{
    // With a server, open means that the outbox is open: results can be kept even while the server
    // is away. isOnline() answers the other question.
    if (onServer())
        return m_outbox->database().isOpen();
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

bool ResultsStore::isOnline() const
{
    return !onServer() || m_online;
}

int ResultsStore::waitingResults() const
{
    // The outbox is asked by server address, so entries kept for another address are not counted
    // here.
    return onServer() ? m_outbox->waitingCount(m_location.shown()) : 0;
}

ResultsStore::OpenResult ResultsStore::open(const QString& path, const QStringList& bankTitles)
{
    return openFile(path, bankTitles);
}

ResultsStore::OpenResult ResultsStore::open(const ResultsLocation& location, const QStringList& bankTitles)
{
    close();
    // The reason is taken by value: close() clears m_awayReason, which is itself one of the texts
    // passed in below, and the message is built after that.
    const auto refuse = [&](QString why) {
        close();
        return OpenResult{
            false,
            QStringLiteral("Non riesco ad aprire l'archivio dei risultati\n%1\n\n%2").arg(location.shown(), why)};
    };
    if (!location.problem.isEmpty())
        return refuse(location.problem);
    if (!location.onServer())
        return openFile(location.file, bankTitles);
    // Asked before the outbox is made: without the driver no later attempt could succeed, so the
    // store refuses to open instead of starting as if the server were merely away.
    if (!QSqlDatabase::isDriverAvailable(Schema::driverName(Schema::Engine::Postgres)))
        return refuse(QStringLiteral("Manca il modulo per PostgreSQL (il pacchetto libqt6sql6-psql)."));

    m_outbox = std::make_unique<Outbox>(m_connectionName + QStringLiteral(" in attesa"));
    // The outbox receives a function that builds its file from the questions in the program's
    // resources. This gives questionBankRow() a local copy of the question bank to read while the
    // server is away.
    const Outbox::Opened outbox = m_outbox->open(location.file, bankTitles, [](const QString& file) {
        return DatabaseBuilder::build(file, QuestionBankSource::readFolder(QStringLiteral(":/domande")).topics).ok;
    });
    if (!outbox.problem.isEmpty())
        return refuse(outbox.problem);
    // A damaged outbox that was moved aside does not stop the opening; the new file serves from
    // here on and the user is told where the old one went.
    if (!outbox.movedTo.isEmpty())
        tell(QStringLiteral(
                 "Il file dei risultati in attesa di questo computer era danneggiato: non è stato cancellato, "
                 "ma spostato in\n%1\n\nIl programma continua con un file nuovo. Se in quel file c'erano "
                 "risultati non ancora arrivati al server, mostralo a chi gestisce i computer.")
                 .arg(QDir::toNativeSeparators(outbox.movedTo)));
    m_watch = std::make_unique<ServerWatch>();
    m_location = location;
    m_bankTitles = bankTitles;
    m_path = location.shown();
    location.addServerConnection(m_connectionName);
    // connectServer() finds the connection by name and ends by sending the outbox, so the
    // connection, m_outbox, m_watch, m_location and m_bankTitles must all be in place first. Away
    // still counts as a successful opening, while a schema that does not fit refuses it.
    switch (connectServer()) {
    case Contact::Unusable:
        return refuse(m_awayReason);
    case Contact::Away:
        // Marks this outage as announced, so that the first save kept in the outbox does not bring
        // up a second message about it.
        m_toldAway = true;
        tell(awayMessage(
            QStringLiteral("Il server dei risultati della scuola non risponde.\n\nPuoi lavorare lo stesso: i "
                           "risultati restano su questo computer e arriveranno al server da soli appena "
                           "risponde.")));
        break;
    case Contact::Reached:
        break;
    }
    return {true, {}};
}

ResultsStore::OpenResult ResultsStore::openFile(const QString& path, const QStringList& bankTitles)
{
    close();
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    const auto refuse = [&](QString why) {
        close();
        return OpenResult{false,
                          QStringLiteral("Non riesco ad aprire l'archivio dei risultati\n%1\n\n%2").arg(shown, why)};
    };

    // The driver would create a missing file: check first, so nothing is made in its place.
    if (!info.exists())
        return refuse(QStringLiteral("Il file non esiste."));
    if (!info.isFile() || !info.isReadable())
        return refuse(QStringLiteral("Il file non si può leggere."));
    // SQLite writes a journal beside the file: a read-only folder is as bad as a read-only file.
    if (const QString folder = ResultsFileFault::folderProblem(info.absolutePath()); !folder.isEmpty())
        return refuse(folder);
    if (const QString file = ResultsFileFault::readOnlyFileProblem(info.absoluteFilePath()); !file.isEmpty())
        return refuse(file);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(info.absoluteFilePath());
    // The timeout is in milliseconds: when another program holds the lock, SQLite tries for up to
    // three seconds before it reports that the database is locked.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open())
        return refuse(ResultsFileFault::explain(info.absoluteFilePath(), db.lastError().text()).text);

    if (const QString problem = SchemaCheck::usableProblem(db, bankTitles); !problem.isEmpty())
        return refuse(problem);
    m_path = info.absoluteFilePath();
    // Remembers which file was opened. failWriting() hands this to ResultsFileFault::explain()
    // together with the path, which alone would not show that another file had taken its place.
    m_opened = ResultsFileFault::Identity::of(m_path);
    return {true, {}};
}

// Drops the outbox, the watch and the server state, then the connection itself. Both ways of
// opening begin with it and their refusals end with it, so a failed opening leaves no half-open
// store and a new one inherits no flag from the last server.
void ResultsStore::close()
{
    m_outbox.reset();
    m_watch.reset();
    m_location = {};
    m_opened = {};
    m_online = m_serverChecked = m_toldAway = m_permanent = false;
    m_awayReason.clear();
    Schema::removeConnection(m_connectionName);
}

void ResultsStore::setFailureReporter(std::function<void(const QString&)> reporter)
{
    m_reporter = std::move(reporter);
}

void ResultsStore::tell(const QString& message) const
{
    if (m_reporter)
        m_reporter(message);
}

// Looks for a known English phrase anywhere in the engine's text, ignoring case. "attempt to write
// a readonly database" contains "readonly database" and gets that sentence. Text without a match
// comes back unchanged, which also lets the messages already in Italian pass through.
QString ResultsStore::inItalian(const QString& detail)
{
    // The engines speak English; the faults a pupil can meet get a sentence a pupil or a teacher understands.
    static const std::pair<const char*, const char*> known[] = {
        {"database or disk is full", "Il disco è pieno: i risultati nuovi non ci stanno. Chiedi all'insegnante di "
                                     "liberare un po' di spazio."},
        {"readonly database", "Il file dei risultati si può solo leggere: i risultati nuovi non si possono salvare."},
        {"database is locked", "Il file dei risultati è in uso da un altro programma: riprova tra poco."},
        {"disk I/O error", "Il disco non risponde: i risultati nuovi non si possono salvare."},
        {"unable to open database file", "Il file dei risultati non si apre più: forse la sua cartella è stata "
                                         "spostata o cancellata."},
    };
    for (const auto& [english, italian] : known)
        if (detail.contains(QLatin1String(english), Qt::CaseInsensitive))
            return QString::fromUtf8(italian);
    return detail;
}

// Keeps the raw detail in m_lastError and gives the reporter the Italian wording. It returns false
// in every case, so a caller can report and give up in one statement.
bool ResultsStore::fail(const QString& what, const QString& detail)
{
    m_lastError = detail;
    if (m_reporter)
        m_reporter(
            QStringLiteral("%1\n\n%2\n\nI risultati salvati prima sono al sicuro.").arg(what, inItalian(detail)));
    return false;
}

bool ResultsStore::failWriting(const QString& what, const QString& engineText)
{
    if (onServer())
        return fail(what, engineText);
    m_lastError = engineText;
    // For a file the cause is worked out from the path, the engine's text and the identity taken
    // at opening. The sentence that earlier results are safe is added when the explanation
    // confirms it, since a damaged or replaced file would make it untrue.
    const ResultsFileFault::Explanation fault = ResultsFileFault::explain(m_path, engineText, m_opened);
    if (m_reporter)
        m_reporter(fault.earlierSafe
                       ? QStringLiteral("%1\n\n%2\n\nI risultati salvati prima sono al sicuro.").arg(what, fault.text)
                       : QStringLiteral("%1\n\n%2").arg(what, fault.text));
    return false;
}

QString ResultsStore::timestamp(const QDateTime& moment)
{
    // Local time without a zone, to the second, as in "2026-03-05 09:07:02". storedValue() parses
    // the same pattern, so the two formats must change together.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// An empty answer means that the name is usable. Trimming serves the emptiness test alone: a name
// with spaces around it passes and is used as typed, so both forms would be different keys.
QString ResultsStore::validateKey(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Il nome è vuoto.");
    if (PupilName::holdsInvisible(nome))
        return QStringLiteral("Il nome contiene caratteri invisibili: scrivilo di nuovo con la tastiera.");
    // Upper case can make a name longer: "ß" becomes "SS".
    if (nome.size() > Schema::maxNomeLength || nome.toUpper().size() > Schema::maxNomeLength)
        return QStringLiteral("Il nome è troppo lungo: al massimo %1 caratteri.").arg(Schema::maxNomeLength);
    return {};
}

namespace {

// Rolls back when it goes out of scope unless commit() succeeded, so every early return between
// the two undoes the whole write. If the transaction never started there is nothing to undo and
// the destructor does nothing.
class Transaction final {
public:
    explicit Transaction(QSqlDatabase db) : m_db(std::move(db)) { m_active = m_db.transaction(); }
    ~Transaction()
    {
        if (m_active)
            m_db.rollback();
    }
    bool started() const { return m_active; }
    bool commit()
    {
        // A failed commit leaves m_active true, so the destructor still rolls back and the file's
        // lock is not held by a transaction nobody will end.
        m_active = !m_db.commit();
        return !m_active;
    }

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

bool insertKeyIfMissing(QSqlDatabase& db, const Schema::Table& table, const QString& key, QString* error)
{
    // Another PC making the same row at the same instant makes this insert do nothing, never a second row.
    QSqlQuery insert(db);
    // Table and field names cannot be bound as parameters, so they are quoted into the text; the
    // pupil's name is bound. A row that already exists counts as success.
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?) ON CONFLICT DO NOTHING")
                       .arg(Schema::quoted(table.name), Schema::quoted(table.keyField)));
    insert.addBindValue(key);
    if (insert.exec())
        return true;
    *error = insert.lastError().text();
    return false;
}

// An UPDATE that matches no row is not an error to the engine and would return true here, so
// insertKeyIfMissing() has to run first in the same transaction.
bool updateFields(QSqlDatabase& db, const Schema::Table& table, const QString& nome, const Schema::FieldValues& values,
                  QString* error)
{
    // A save without fields is valid, for example one that carries answers alone, but an UPDATE
    // with an empty SET list would be a syntax error.
    if (values.empty())
        return true;
    QStringList assignments;
    for (const auto& value : values)
        assignments << Schema::quoted(value.first) + QStringLiteral(" = ?");
    QSqlQuery update(db);
    update.prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(Schema::quoted(table.name), assignments.join(QStringLiteral(", ")), Schema::quoted(table.keyField)));
    // The placeholders are positional: the values must be bound in the order in which the
    // assignments were joined, with the key last for the WHERE.
    for (const auto& value : values)
        update.addBindValue(value.second);
    update.addBindValue(nome);
    if (update.exec())
        return true;
    *error = update.lastError().text();
    return false;
}

// What the file keeps of every save: the history of each result.
bool appendHistory(QSqlDatabase& db, const Schema::Table& table, const QString& nome, const Schema::FieldValues& values,
                   QString* error)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (nome, tabella, campo, valore, quando, pc, utente, regola, scritto) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)")
                       .arg(Schema::quoted(Schema::historyTable)));
    // Read once before the loop, so that all the fields of one save carry the same moment in the
    // history.
    const QString when = ResultsStore::timestamp(QDateTime::currentDateTime());
    // One history row for each field: a save of three fields adds three rows, and a save without
    // fields adds none.
    for (const auto& [field, value] : values) {
        int position = 0;
        // The same prepared insert runs again for each field, so positions restart at 0 and must
        // follow the column list. A null value is bound as NULL, not as empty text, which keeps a
        // cleared field apart from an empty one.
        for (const QVariant& bound :
             {QVariant(nome), QVariant(table.name), QVariant(field),
              value.isNull() ? QVariant() : QVariant(value.toString()), QVariant(when),
              QVariant(QSysInfo::machineHostName()), QVariant(qEnvironmentVariable("USER", QStringLiteral("-"))),
              QVariant(ServerSetup::OrderingRule::onFile)})
            insert.bindValue(position++, bound);
        if (!insert.exec()) {
            *error = insert.lastError().text();
            return false;
        }
    }
    return true;
}

// One save through the server's function; *alreadyThere when the server had it from an earlier attempt.
QSqlError callSave(QSqlDatabase& db, const QString& id, const Schema::Table& table, const QString& nome,
                   const Schema::FieldValues& values, const Answers& answers, qint64 elapsed, const QString& rule)
{
    QSqlQuery query(db);
    // The function is called through a SELECT, and the values and answers travel as JSON text that
    // the server casts. An invalid QSqlError returned from here means success, which is what the
    // callers test.
    query.prepare(QStringLiteral("SELECT velandoria_salva(?, ?, ?, CAST(? AS jsonb), CAST(? AS jsonb), ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(table.name);
    query.addBindValue(nome);
    query.addBindValue(QString::fromUtf8(Outbox::encoded(values)));
    query.addBindValue(QString::fromUtf8(Outbox::encoded(answers)));
    query.addBindValue(elapsed);
    query.addBindValue(rule);
    if (!query.exec() || !query.next())
        return query.lastError();
    return {};
}

// The value as its field stores it, or nothing when it is not of the field's kind: "sette" is no count.
std::optional<QVariant> storedValue(Schema::FieldKind kind, const QVariant& value)
{
    // Null is accepted for every kind and clears the field. The result is then an optional holding
    // a null QVariant, unlike the empty optional that means refusal, so callers must test the
    // optional and not the value inside.
    if (value.isNull())
        return QVariant();
    bool converted = false;
    switch (kind) {
    case Schema::FieldKind::Count: {
        // The text "7" is stored as the number 7. 40000 converts without trouble but is refused
        // for being above 32767, and 2.5 is refused because the whole number it converts to is not
        // equal to it.
        const qlonglong count = value.toLongLong(&converted);
        // Counts are two-byte whole numbers; 2.5 is no count either.
        if (!converted || count < -32768 || count > 32767 || value.toDouble() != double(count))
            return std::nullopt;
        return int(count);
    }
    case Schema::FieldKind::Measure: {
        const double measure = value.toDouble(&converted);
        // Qt converts the texts "nan" and "inf" without complaint, so a successful conversion is
        // not enough; isfinite() turns them away.
        if (!converted || !std::isfinite(measure))
            return std::nullopt;
        return measure;
    }
    case Schema::FieldKind::Timestamp: {
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? std::optional<QVariant>(ResultsStore::timestamp(value.toDateTime()))
                                                : std::nullopt;
        // A text must match the stored pattern and be a real date: "2026-02-30 10:00:00" is
        // refused. An accepted text is stored as it came, while a QDateTime is first written out
        // by timestamp().
        const QDateTime parsed = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!parsed.isValid())
            return std::nullopt;
        return value.toString();
    }
    case Schema::FieldKind::Text:
        break;
    }
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

} // namespace

// Returns a handle made of table and name, not the row's contents. With a server the handle may
// come back before the row exists there, because an entry waiting in the outbox is enough to go on
// working.
std::optional<ResultsStore::PupilRow> ResultsStore::findOrCreate(ResultsTable tableId, const QString& nome)
{
    static const QString what = QStringLiteral("Non è stato possibile preparare la tua riga nell'archivio.");
    if (const QString problem = validateKey(nome); !problem.isEmpty()) {
        fail(what, problem);
        return std::nullopt;
    }
    if (!isOpen()) {
        fail(what, QStringLiteral("L'archivio dei risultati è chiuso."));
        return std::nullopt;
    }
    const PupilRow row{tableId, nome};
    // The row is made on the server when the outbox reaches it; one entry is enough.
    const auto keep = [&] {
        return m_outbox->holdsRow(m_location.shown(), tableId, nome) ||
               keepForLater(Outbox::Entry::now(tableId, nome, {}));
    };
    if (onServer() && !reachServer()) {
        if (keep())
            return row;
        fail(what, m_lastError);
        return std::nullopt;
    }
    const QString error = insertRow(tableId, nome);
    if (error.isEmpty())
        return row;
    // The order matters: serverFailed() first tells an outage from a refusal and records why the
    // server is away, and keepForLater() uses that reason in its messages. A refusal is reported
    // at once, since waiting would not change it.
    if (serverFailed() && keep())
        return row;
    failWriting(what, error);
    return std::nullopt;
}

QString ResultsStore::insertRow(ResultsTable tableId, const QString& nome)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("L'archivio dei risultati è chiuso.");
    const Schema::Table& table = Schema::results(tableId);
    QString error;
    if (onServer()) {
        // The guard covers the call to the server. If the call fails, goOffline() asks the same
        // watch whether the time ran out.
        const ServerWatch::Guard guard(*m_watch, db);
        QSqlQuery make(db);
        make.prepare(QStringLiteral("SELECT velandoria_riga(?, ?)"));
        make.addBindValue(table.name);
        make.addBindValue(nome);
        if (!make.exec()) {
            // Kept whole because serverFailed() classifies the QSqlError; the text returned to the
            // caller is not enough for that.
            m_serverError = make.lastError();
            return m_serverError.text();
        }
        return {};
    } else {
        Transaction transaction(db);
        // insertKeyIfMissing() is the one step that fills error. If it is still empty, the start
        // or the commit failed, and the connection holds the reason.
        if (!transaction.started() || !insertKeyIfMissing(db, table, nome, &error) || !transaction.commit())
            return error.isEmpty() ? db.lastError().text() : error;
    }
    // Read back: the row is there, whichever PC made it.
    QSqlQuery check(db);
    check.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                      .arg(Schema::quoted(table.name), Schema::quoted(table.keyField)));
    check.addBindValue(nome);
    if (!check.exec())
        return check.lastError().text();
    return check.next() ? QString() : QStringLiteral("La riga appena fatta non si ritrova.");
}

bool ResultsStore::save(const PupilRow& row, const FieldValues& values, const Answers& answers)
{
    static const QString what = QStringLiteral("Non è stato possibile salvare i risultati.");
    const Schema::Table& table = Schema::results(row.table);
    if (const QString problem = validateKey(row.nome); !problem.isEmpty())
        return fail(what, problem);

    // All values are checked and converted before anything is written, so one bad field refuses
    // the whole save and leaves the row untouched.
    FieldValues stored;
    for (const auto& [name, value] : values) {
        const std::optional<Schema::Field> field = table.field(name);
        // The key field is refused like an unknown one: writing to it would move the row to
        // another name.
        if (!field || field->name == table.keyField)
            return fail(what, QStringLiteral("Il campo «%1» non esiste nella tabella %2.").arg(name, table.name));
        const std::optional<QVariant> converted = storedValue(field->kind, value);
        if (!converted)
            return fail(what,
                        QStringLiteral("Il valore «%1» non va bene per il campo «%2».").arg(value.toString(), name));
        stored.emplace_back(field->name, *converted);
    }
    // The entry is made before the first attempt, so the direct write and a copy kept in the
    // outbox carry the same id. That is how the server can recognise a save it had already taken
    // when the line dropped.
    const Outbox::Entry entry = Outbox::Entry::now(row.table, row.nome, stored, answers);
    // Keeping the entry on this PC counts as a successful save: true does not promise that the
    // server has it yet.
    if (onServer() && !reachServer())
        return keepForLater(entry) || fail(what, m_lastError);
    // The transaction is over before the pupil reads the message: a box waiting for OK holds no lock.
    if (const QString error = writeRow(entry); !error.isEmpty()) {
        // The server may have taken the save before the line dropped; sent again, it is written once.
        if (serverFailed() && keepForLater(entry))
            return true;
        return failWriting(what, error);
    }
    return true;
}

QString ResultsStore::writeRow(const Outbox::Entry& entry)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("L'archivio dei risultati è chiuso.");
    const Schema::Table& table = Schema::results(entry.table);
    if (onServer()) {
        const ServerWatch::Guard guard(*m_watch, db);
        // A live save passes zero elapsed time and the live rule. deliver() makes the same call
        // with the time the entry has waited and the rule that goes with it.
        m_serverError =
            callSave(db, entry.id, table, entry.nome, entry.values, entry.answers, 0, ServerSetup::OrderingRule::live);
        return m_serverError.isValid() ? m_serverError.text() : QString();
    }
    Transaction transaction(db);
    if (!transaction.started())
        return db.lastError().text();
    QString error;
    // The steps run in order and stop at the first failure: the row must exist before it is
    // updated, and history and answers belong to the same transaction. An early return rolls all
    // of them back, so the history never shows a save the row does not have.
    if (!insertKeyIfMissing(db, table, entry.nome, &error) ||
        !updateFields(db, table, entry.nome, entry.values, &error) ||
        !appendHistory(db, table, entry.nome, entry.values, &error) ||
        !AnswerRecords::write(db, table.name, entry.nome, entry.answers, timestamp(QDateTime::currentDateTime()),
                              &error))
        return error;
    if (!transaction.commit())
        return db.lastError().text();
    return {};
}

ResultsStore::RowLookup ResultsStore::selectRow(const QSqlDatabase& db, const Schema::Table& table,
                                                const QString& key) const
{
    using Status = RowLookup::Status;
    if (!db.isOpen())
        return {Status::ReadFailed, std::nullopt, QStringLiteral("L'archivio dei risultati è chiuso.")};
    // The engine is asked of the connection, not of the store: with a server, questionBankRow()
    // also passes the outbox, which is SQLite and has no to_char.
    const bool server = Schema::engineOf(db) == Schema::Engine::Postgres;
    QStringList columns;
    for (const Schema::Field& f : table.fields) {
        // Dates read as the file gives them, whatever the time zone of the server.
        if (server && f.kind == Schema::FieldKind::Timestamp)
            columns << QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS') AS %1").arg(Schema::quoted(f.name));
        else
            columns << Schema::quoted(f.name);
    }
    // Declared outside the if so that the guard lives until the method returns and covers the
    // query below; for a file it stays empty.
    std::optional<ServerWatch::Guard> guard;
    if (server && m_watch)
        guard.emplace(*m_watch, db);
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(columns.join(QStringLiteral(", ")), Schema::quoted(table.name), Schema::quoted(table.keyField)));
    query.addBindValue(key);
    if (query.exec() && query.next())
        return {Status::Found, StoredRow(query.record())};
    // No row and no error means that the key is absent. Callers must keep this apart from
    // ReadFailed, which says nothing about whether the row exists.
    if (!query.lastError().isValid())
        return {Status::NoRow};
    if (server)
        m_serverError = query.lastError();
    return {Status::ReadFailed, std::nullopt, query.lastError().text()};
}

bool ResultsStore::serverFailed() const
{
    // A refusal is this save's own; an outage, a stall or a setting to mend is the server's, and the result
    // waits for it.
    if (!onServer() || ServerError::classify(m_serverError) == ServerError::Kind::Refused)
        return false;
    // The answer has a side effect: the store goes offline and the connection is closed. Callers
    // must have just set m_serverError, because the decision rests on it.
    goOffline(m_serverError);
    return true;
}

ResultsStore::RowLookup ResultsStore::lookup(ResultsTable table, const QString& nome) const
{
    if (!onServer())
        return selectRow(database(), Schema::results(table), nome);
    if (!reachServer())
        return {RowLookup::Status::ReadFailed, std::nullopt,
                QStringLiteral("Il server dei risultati non risponde: %1").arg(m_awayReason)};
    RowLookup found = selectRow(database(), Schema::results(table), nome);
    // Called for its effect: after an outage the store is marked offline, so the next operation
    // connects again. The caller still receives the failed read.
    if (found.readFailed())
        serverFailed();
    return found;
}

std::optional<std::vector<AnswerRecords::ItemMistakes>> ResultsStore::mistakes(ResultsTable exercise,
                                                                               const QStringList& pupils) const
{
    if (onServer() && !reachServer())
        return std::nullopt;
    return AnswerRecords::rank(database(), Schema::results(exercise).name, pupils, nullptr);
}

ResultsStore::RowLookup ResultsStore::questionBankRow(const QString& argomento) const
{
    if (onServer() && reachServer()) {
        RowLookup found = selectRow(database(), Schema::questionBank(), argomento);
        // A row, a plain absence or a refusal by the server is the final answer. The local copy
        // below is used when the read failed because the server did, or when the server could not
        // be reached at all.
        if (!found.readFailed() || !serverFailed())
            return found;
    }
    // Without the server, the copy the builder put in the outbox file at start.
    return selectRow(onServer() ? m_outbox->database() : database(), Schema::questionBank(), argomento);
}

bool ResultsStore::keepForLater(const Outbox::Entry& entry)
{
    if (const QString error = m_outbox->add(m_location.shown(), entry); !error.isEmpty()) {
        m_lastError =
            QStringLiteral("Il server non risponde (%1) e il risultato non si può tenere su questo computer (%2).")
                .arg(m_awayReason, error);
        return false;
    }
    // The message comes after the entry is safely in the outbox and once per outage;
    // connectServer() clears the flag at the next contact, so a later outage is announced again.
    if (!m_toldAway) {
        m_toldAway = true;
        tell(awayMessage(QStringLiteral("Il server dei risultati della scuola non risponde più.\n\nIl tuo risultato è "
                                        "salvato su questo computer e arriverà al server da solo appena risponde: puoi "
                                        "continuare a lavorare.")));
    }
    return true;
}

QString ResultsStore::awayMessage(const QString& passing) const
{
    if (!m_permanent)
        return QStringLiteral("%1\n\n%2\n%3").arg(passing, m_path, m_awayReason);
    // Nothing will change by itself: said at every start until someone mends the setting.
    return QStringLiteral("Il programma non può usare il server dei risultati della scuola.\n\n%1\n\nPuoi lavorare lo "
                          "stesso: i risultati restano su questo computer e arriveranno al server quando il problema "
                          "sarà risolto. Avvisa chi gestisce i computer.\n\n%2")
        .arg(m_awayReason, m_path);
}

bool ResultsStore::reachServer() const
{
    if (m_online)
        return true;
    // After an attempt that kept the pupil waiting (a network that does not answer at all), the next one
    // waits a while; a server that refuses at once is asked at every operation.
    constexpr qint64 slowAttempt = 1000, pause = 30000;
    // An attempt that took 4000 ms and ended 12 seconds ago gives false at once; after 30 seconds
    // a new one is made. One that failed in 50 ms is under the limit, so the next operation tries
    // again immediately.
    if (m_lastAttemptCost > slowAttempt && m_sinceAttempt.isValid() && m_sinceAttempt.elapsed() < pause)
        return false;
    return connectServer() == Contact::Reached;
}

ResultsStore::Contact ResultsStore::connectServer() const
{
    QSqlDatabase db = database();
    QElapsedTimer attempt;
    attempt.start();
    const bool opened = ResultsLocation::openServer(db);
    m_lastAttemptCost = attempt.elapsed();
    m_sinceAttempt.start();
    if (!opened) {
        noteServerError(db.lastError());
        return Contact::Away;
    }
    // A run that started without the server checks it at the first contact.
    if (!m_serverChecked) {
        // Runs until it succeeds once, then is skipped for the rest of this opening. On a problem
        // the connection is closed and the store stays offline, so nothing is written to a
        // database that does not fit.
        if (const QString problem = SchemaCheck::usableProblem(db, m_bankTitles); !problem.isEmpty()) {
            m_awayReason = problem;
            db.close();
            return Contact::Unusable;
        }
        m_serverChecked = true;
    }
    // Set before sendAll(), which goes offline again if the line drops while sending. Setting it
    // afterwards would hide that failure.
    m_online = true;
    m_toldAway = m_permanent = false;
    // What waited goes first, so that the server has this PC's results in the order they were made.
    return sendAll() ? Contact::Reached : Contact::Away;
}

bool ResultsStore::sendWaiting()
{
    if (!onServer())
        return true;
    // Goes straight to connectServer(), so a caller who asks for sending does not meet the pause
    // that reachServer() keeps after a slow attempt.
    if (!m_online && connectServer() != Contact::Reached)
        return false;
    return sendAll();
}

bool ResultsStore::sendAll() const
{
    const std::vector<Outbox::Entry> entries = m_outbox->waiting(m_location.shown());
    if (entries.empty())
        return true;
    QSqlDatabase db = database();
    // One transaction, in which the server's clock stands still: the entries keep the order and the spacing
    // they were saved with, measured against one reading of this PC's clocks.
    if (!db.transaction()) {
        goOffline(db.lastError());
        return false;
    }
    const Outbox::Clocks now = Outbox::Clocks::read();
    std::vector<qint64> delivered;
    for (const Outbox::Entry& entry : entries) {
        QString error;
        switch (deliver(entry, now, &error)) {
        case Outcome::Done:
            delivered.push_back(entry.number);
            break;
        case Outcome::Refused:
            // A refused entry is marked and reported but does not stop the others: the loop goes
            // on, and sendAll() can still return true.
            m_outbox->setRefused(entry.number, error);
            tell(
                QStringLiteral("Il server non ha accettato un risultato rimasto su questo computer (%1, %2): resta nel "
                               "file %3.\n\n%4")
                    .arg(Schema::results(entry.table).name, entry.nome, m_location.file, error));
            break;
        case Outcome::Lost:
            // One lost call gives up the whole batch. Nothing has been removed from the outbox, so
            // the entries already delivered in this transaction are sent again next time.
            db.rollback();
            goOffline(m_serverError);
            return false;
        }
    }
    if (!db.commit()) {
        // A commit can fail after the server has carried it out. The entries stay in the outbox,
        // and their ids keep a second delivery from being written twice.
        m_serverError = db.lastError();
        db.rollback();
        goOffline(m_serverError);
        return false;
    }
    // Entries leave the outbox after the commit and not during the loop; removed earlier, they
    // would be lost if the commit failed.
    for (const qint64 number : delivered)
        m_outbox->remove(number);
    return true;
}

ResultsStore::Outcome ResultsStore::deliver(const Outbox::Entry& entry, const Outbox::Clocks& now, QString* error) const
{
    const Schema::Table& table = Schema::results(entry.table);
    FieldValues values;
    for (const auto& [name, value] : entry.values) {
        const std::optional<Schema::Field> field = table.field(name);
        // Values read back from the outbox pass the same checks as in save(), so an entry that
        // does not fit the table is refused before anything is sent.
        const std::optional<QVariant> converted =
            field && field->name != table.keyField ? storedValue(field->kind, value) : std::nullopt;
        if (!converted) {
            *error = QStringLiteral("Il valore «%1» del campo «%2» non va bene.").arg(value.toString(), name);
            return Outcome::Refused;
        }
        values.emplace_back(name, *converted);
    }
    QSqlDatabase db = database();
    const ServerWatch::Guard guard(*m_watch, db);
    QSqlQuery savepoint(db);
    // In PostgreSQL a failed statement blocks the rest of its transaction. A savepoint around each
    // entry lets a refused one be undone alone while the entries before and after it go through.
    if (!savepoint.exec(QStringLiteral("SAVEPOINT voce"))) {
        m_serverError = savepoint.lastError();
        return Outcome::Lost;
    }
    QString rule;
    const qint64 elapsed = entry.elapsed(now, &rule);
    m_serverError = callSave(db, entry.id, table, entry.nome, values, entry.answers, elapsed, rule);
    if (!m_serverError.isValid())
        return savepoint.exec(QStringLiteral("RELEASE SAVEPOINT voce")) ? Outcome::Done : Outcome::Lost;
    *error = m_serverError.databaseText();
    // Only an entry the server refuses is set aside; the rest waits until the server takes it.
    if (ServerError::classify(m_serverError) != ServerError::Kind::Refused)
        return Outcome::Lost;
    // Going back to the savepoint makes the transaction usable for the next entry. If even that
    // fails, the batch cannot go on and counts as lost.
    return savepoint.exec(QStringLiteral("ROLLBACK TO SAVEPOINT voce")) ? Outcome::Refused : Outcome::Lost;
}

void ResultsStore::noteServerError(const QSqlError& error) const
{
    // A permanent fault gets advice for whoever manages the PCs; a passing one keeps the server's
    // own words on one line. When the chosen text is empty, the general error text below takes its
    // place, so messages have a reason to show.
    m_permanent = ServerError::classify(error) == ServerError::Kind::Permanent;
    m_awayReason = m_permanent ? ServerError::advice(error, m_location) : error.databaseText().simplified();
    if (m_awayReason.isEmpty())
        m_awayReason = error.text().simplified();
}

void ResultsStore::goOffline(const QSqlError& error) const
{
    m_online = false;
    noteServerError(error);
    if (m_watch && m_watch->expired()) {
        // A server that stalls is not asked again at once: the next screens would wait on it too.
        m_lastAttemptCost = ServerWatch::limit.count();
        m_sinceAttempt.start();
    }
    // A connection that failed may still look open to Qt. Closing it makes the next contact start
    // from a fresh one; the handle shares the named connection, so this holds for every user of
    // it.
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

// Lends the connection to outside work, which returns an empty text for success. Work that begins
// a transaction must end it before returning, because PostgreSQL refuses even the probe's SELECT 1
// inside a failed one, and that would look like a lost server.
QString ResultsStore::withConnection(const std::function<QString(QSqlDatabase&)>& work) const
{
    if (onServer() && !reachServer())
        return QStringLiteral("Il server dei risultati della scuola non risponde: %1").arg(m_awayReason);
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("L'archivio dei risultati è chiuso.");
    std::optional<ServerWatch::Guard> guard;
    if (onServer())
        guard.emplace(*m_watch, db);
    const QString error = work(db);
    if (!error.isEmpty() && onServer()) {
        // The work says only what failed: a probe tells a lost server from a refusal.
        QSqlQuery probe(db);
        // If the probe is answered, the server is there and the error was the work's own, so the
        // store stays online; the error goes back to the caller either way.
        if (!probe.exec(QStringLiteral("SELECT 1")))
            goOffline(probe.lastError());
    }
    return error;
}
