// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsStore.h"

#include <QDir>
#include <QHash>
#include <QUuid>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

#include "store/PupilName.h"
#include "store/SchemaCheck.h"

ResultsStore::ResultsStore(const QString& connectionName) : m_connectionName(connectionName) {}

ResultsStore::~ResultsStore()
{
    close();
}

QSqlDatabase ResultsStore::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool ResultsStore::isOpen() const
{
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
    return onServer() ? m_outbox->waitingCount(m_location.shown()) : 0;
}

ResultsStore::OpenResult ResultsStore::open(const QString& path, const QStringList& bankTitles)
{
    return openFile(path, bankTitles);
}

ResultsStore::OpenResult ResultsStore::open(const ResultsLocation& location, const QStringList& bankTitles)
{
    close();
    const auto refuse = [&](QString why) {
        close();
        return OpenResult{false, QStringLiteral("Non riesco ad aprire l'archivio dei risultati\n%1\n\n%2")
                                     .arg(location.shown(), why)};
    };
    if (!location.problem.isEmpty())
        return refuse(location.problem);
    if (!location.onServer())
        return openFile(location.file, bankTitles);
    if (!QSqlDatabase::isDriverAvailable(Schema::driverName(Schema::Engine::Postgres)))
        return refuse(QStringLiteral("Manca il modulo per PostgreSQL (il pacchetto libqt6sql6-psql)."));

    m_outbox = std::make_unique<Outbox>(m_connectionName + QStringLiteral(" in attesa"));
    if (const QString problem = m_outbox->open(location.file, bankTitles); !problem.isEmpty())
        return refuse(problem);
    m_location = location;
    m_bankTitles = bankTitles;
    m_path = location.shown();
    location.addServerConnection(m_connectionName);
    switch (connectServer()) {
    case Contact::Unusable:
        return refuse(m_awayReason);
    case Contact::Away:
        m_toldAway = true;
        tell(QStringLiteral("Il server dei risultati della scuola non risponde.\n\nPuoi lavorare lo stesso: i risultati "
                            "restano su questo computer e arriveranno al server da soli appena risponde.\n\n%1\n%2")
                 .arg(m_path, m_awayReason));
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
        return OpenResult{false, QStringLiteral("Non riesco ad aprire l'archivio dei risultati\n%1\n\n%2").arg(shown, why)};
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
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open())
        return refuse(ResultsFileFault::explain(info.absoluteFilePath(), db.lastError().text()).text);

    if (const QString problem = SchemaCheck::usableProblem(db, bankTitles); !problem.isEmpty())
        return refuse(problem);
    m_path = info.absoluteFilePath();
    m_opened = ResultsFileFault::Identity::of(m_path);
    return {true, {}};
}

void ResultsStore::close()
{
    m_outbox.reset();
    m_location = {};
    m_opened = {};
    m_online = m_serverChecked = m_toldAway = false;
    m_awayReason.clear();
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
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

bool ResultsStore::fail(const QString& what, const QString& detail)
{
    m_lastError = detail;
    if (m_reporter)
        m_reporter(QStringLiteral("%1\n\n%2\n\nI risultati salvati prima sono al sicuro.").arg(what, inItalian(detail)));
    return false;
}

bool ResultsStore::failWriting(const QString& what, const QString& engineText)
{
    if (onServer())
        return fail(what, engineText);
    m_lastError = engineText;
    const ResultsFileFault::Explanation fault = ResultsFileFault::explain(m_path, engineText, m_opened);
    if (m_reporter)
        m_reporter(fault.earlierSafe
                       ? QStringLiteral("%1\n\n%2\n\nI risultati salvati prima sono al sicuro.").arg(what, fault.text)
                       : QStringLiteral("%1\n\n%2").arg(what, fault.text));
    return false;
}

QString ResultsStore::timestamp(const QDateTime& moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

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
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?) ON CONFLICT DO NOTHING")
                       .arg(Schema::quoted(table.name), Schema::quoted(table.keyField)));
    insert.addBindValue(key);
    if (insert.exec())
        return true;
    *error = insert.lastError().text();
    return false;
}

bool updateFields(QSqlDatabase& db, const Schema::Table& table, const QString& nome, const Schema::FieldValues& values,
                  QString* error)
{
    if (values.empty())
        return true;
    QStringList assignments;
    for (const auto& value : values)
        assignments << Schema::quoted(value.first) + QStringLiteral(" = ?");
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(Schema::quoted(table.name), assignments.join(QStringLiteral(", ")),
                            Schema::quoted(table.keyField)));
    for (const auto& value : values)
        update.addBindValue(value.second);
    update.addBindValue(nome);
    if (update.exec())
        return true;
    *error = update.lastError().text();
    return false;
}

// On the server, when each written field got its value: an entry of an outbox is not written over a
// later result.
bool recordMoments(QSqlDatabase& db, const Schema::Table& table, const QString& nome, const Schema::FieldValues& values,
                   qint64 moment, QString* error)
{
    if (values.empty())
        return true;
    const Schema::Table& moments = Schema::writeMoments();
    QStringList columns, keys, rows;
    for (const Schema::Field& f : moments.fields)
        columns << Schema::quoted(f.name);
    for (const QString& key : moments.keyFields())
        keys << Schema::quoted(key);
    for (std::size_t i = 0; i < values.size(); ++i)
        rows << QStringLiteral("(?, ?, ?, ?)");
    const QString momento = Schema::quoted(QStringLiteral("momento"));
    QSqlQuery upsert(db);
    upsert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT (%4) DO UPDATE SET %5 = GREATEST(%1.%5, EXCLUDED.%5)")
                       .arg(Schema::quoted(moments.name), columns.join(", "), rows.join(", "), keys.join(", "), momento));
    for (const auto& value : values) {
        upsert.addBindValue(nome);
        upsert.addBindValue(table.name);
        upsert.addBindValue(value.first);
        upsert.addBindValue(double(moment));
    }
    if (upsert.exec())
        return true;
    *error = upsert.lastError().text();
    return false;
}

// The value as its field stores it, or nothing when it is not of the field's kind: "sette" is no count.
std::optional<QVariant> storedValue(Schema::FieldKind kind, const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    bool converted = false;
    switch (kind) {
    case Schema::FieldKind::Count: {
        const qlonglong count = value.toLongLong(&converted);
        // Counts are two-byte whole numbers; 2.5 is no count either.
        if (!converted || count < -32768 || count > 32767 || value.toDouble() != double(count))
            return std::nullopt;
        return int(count);
    }
    case Schema::FieldKind::Measure: {
        const double measure = value.toDouble(&converted);
        if (!converted || !std::isfinite(measure))
            return std::nullopt;
        return measure;
    }
    case Schema::FieldKind::Timestamp: {
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? std::optional<QVariant>(ResultsStore::timestamp(value.toDateTime()))
                                                : std::nullopt;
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
        return m_outbox->holdsRow(m_location.shown(), tableId, nome) || keepForLater(tableId, nome, {}, nextMoment());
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
    if (onServer() && connectionLost()) {
        goOffline(error);
        if (keep())
            return row;
    }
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
    {
        Transaction transaction(db);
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

    FieldValues stored;
    for (const auto& [name, value] : values) {
        const std::optional<Schema::Field> field = table.field(name);
        if (!field || field->name == table.keyField)
            return fail(what, QStringLiteral("Il campo «%1» non esiste nella tabella %2.").arg(name, table.name));
        const std::optional<QVariant> converted = storedValue(field->kind, value);
        if (!converted)
            return fail(what, QStringLiteral("Il valore «%1» non va bene per il campo «%2».").arg(value.toString(), name));
        stored.emplace_back(field->name, *converted);
    }
    const qint64 moment = onServer() ? nextMoment() : 0;
    if (onServer() && !reachServer())
        return keepForLater(row.table, row.nome, stored, moment) || fail(what, m_lastError);
    // The transaction is over before the pupil reads the message: a box waiting for OK holds no lock.
    if (const QString error = writeRow(table, row.nome, stored, moment, answers); !error.isEmpty()) {
        // The server may have taken the save before the line dropped; sent again, it is written once.
        if (onServer() && connectionLost()) {
            goOffline(error);
            if (keepForLater(row.table, row.nome, stored, moment))
                return true;
        }
        return failWriting(what, error);
    }
    return true;
}

QString ResultsStore::writeRow(const Schema::Table& table, const QString& nome, const FieldValues& values, qint64 moment,
                               const Answers& answers)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("L'archivio dei risultati è chiuso.");
    Transaction transaction(db);
    if (!transaction.started())
        return db.lastError().text();
    QString error;
    if (!insertKeyIfMissing(db, table, nome, &error) || !updateFields(db, table, nome, values, &error) ||
        (onServer() && !recordMoments(db, table, nome, values, moment, &error)) ||
        !AnswerRecords::write(db, table.name, nome, answers, timestamp(QDateTime::currentDateTime()), &error))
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
    const bool server = Schema::engineOf(db) == Schema::Engine::Postgres;
    QStringList columns;
    for (const Schema::Field& f : table.fields) {
        // Dates read as the file gives them, whatever the time zone of the server.
        if (server && f.kind == Schema::FieldKind::Timestamp)
            columns << QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS') AS %1").arg(Schema::quoted(f.name));
        else
            columns << Schema::quoted(f.name);
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(columns.join(QStringLiteral(", ")), Schema::quoted(table.name),
                           Schema::quoted(table.keyField)));
    query.addBindValue(key);
    if (!query.exec())
        return {Status::ReadFailed, std::nullopt, query.lastError().text()};
    if (!query.next())
        return query.lastError().isValid() ? RowLookup{Status::ReadFailed, std::nullopt, query.lastError().text()}
                                           : RowLookup{Status::NoRow};
    return {Status::Found, StoredRow(query.record())};
}

ResultsStore::RowLookup ResultsStore::lookup(ResultsTable table, const QString& nome) const
{
    if (!onServer())
        return selectRow(database(), Schema::results(table), nome);
    if (!reachServer())
        return {RowLookup::Status::ReadFailed, std::nullopt,
                QStringLiteral("Il server dei risultati non risponde: %1").arg(m_awayReason)};
    RowLookup found = selectRow(database(), Schema::results(table), nome);
    if (found.readFailed() && connectionLost())
        goOffline(found.error());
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
        if (!found.readFailed() || !connectionLost())
            return found;
        goOffline(found.error());
    }
    // Without the server, the copy the builder put in the outbox file at start.
    return selectRow(onServer() ? m_outbox->database() : database(), Schema::questionBank(), argomento);
}

qint64 ResultsStore::nextMoment()
{
    // Strictly increasing: two saves of one field from this PC keep their order on the server.
    m_lastMoment = std::max(QDateTime::currentMSecsSinceEpoch() + m_clockOffset, m_lastMoment + 1);
    return m_lastMoment;
}

bool ResultsStore::keepForLater(ResultsTable table, const QString& nome, const FieldValues& values, qint64 moment)
{
    Outbox::Entry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.moment = moment;
    entry.table = table;
    entry.nome = nome;
    entry.values = values;
    if (const QString error = m_outbox->add(m_location.shown(), entry); !error.isEmpty()) {
        m_lastError = QStringLiteral("Il server non risponde (%1) e il risultato non si può tenere su questo computer (%2).")
                          .arg(m_awayReason, error);
        return false;
    }
    if (!m_toldAway) {
        m_toldAway = true;
        tell(QStringLiteral("Il server dei risultati della scuola non risponde più.\n\nIl tuo risultato è salvato su questo "
                            "computer e arriverà al server da solo appena risponde: puoi continuare a lavorare.\n\n%1\n%2")
                 .arg(m_path, m_awayReason));
    }
    return true;
}

bool ResultsStore::reachServer() const
{
    if (m_online)
        return true;
    // After an attempt that kept the pupil waiting (a network that does not answer at all), the next one
    // waits a while; a server that refuses at once is asked at every operation.
    constexpr qint64 slowAttempt = 1000, pause = 30000;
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
        m_awayReason = db.lastError().databaseText().simplified();
        if (m_awayReason.isEmpty())
            m_awayReason = db.lastError().text();
        return Contact::Away;
    }
    // A run that started without the server checks it at the first contact.
    if (!m_serverChecked) {
        if (const QString problem = SchemaCheck::usableProblem(db, m_bankTitles); !problem.isEmpty()) {
            m_awayReason = problem;
            db.close();
            return Contact::Unusable;
        }
        m_serverChecked = true;
    }
    QSqlQuery clock(db);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    if (clock.exec(QStringLiteral("SELECT (extract(epoch FROM clock_timestamp()) * 1000)::bigint")) && clock.next())
        m_clockOffset = clock.value(0).toLongLong() - (before + QDateTime::currentMSecsSinceEpoch()) / 2;
    m_online = true;
    m_toldAway = false;
    // What waited goes first, so that the server has this PC's results in the order they were made.
    return sendAll() ? Contact::Reached : Contact::Away;
}

bool ResultsStore::sendWaiting()
{
    if (!onServer())
        return true;
    if (!m_online && connectServer() != Contact::Reached)
        return false;
    return sendAll();
}

bool ResultsStore::sendAll() const
{
    for (const Outbox::Entry& entry : m_outbox->waiting(m_location.shown())) {
        QString error;
        switch (deliver(entry, &error)) {
        case Outcome::Done:
            m_outbox->remove(entry.number);
            break;
        case Outcome::Refused:
            m_outbox->setRefused(entry.number, error);
            tell(QStringLiteral("Il server non ha accettato un risultato rimasto su questo computer (%1, %2): resta nel "
                                "file %3.\n\n%4")
                     .arg(Schema::results(entry.table).name, entry.nome, m_location.file, error));
            break;
        case Outcome::Lost:
            goOffline(error);
            return false;
        }
    }
    return true;
}

namespace {

// One outbox entry in one transaction; *alreadyThere when the server had it from an earlier attempt.
QString deliverEntry(QSqlDatabase& db, const Outbox::Entry& entry, const Schema::FieldValues& values, bool* alreadyThere)
{
    const Schema::Table& table = Schema::results(entry.table);
    Transaction transaction(db);
    if (!transaction.started())
        return db.lastError().text();
    QSqlQuery query(db);
    const Schema::Table& deliveries = Schema::deliveries();
    query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?) ON CONFLICT DO NOTHING")
                      .arg(Schema::quoted(deliveries.name), Schema::quoted(deliveries.fields[0].name),
                           Schema::quoted(deliveries.fields[1].name)));
    query.addBindValue(entry.id);
    query.addBindValue(double(entry.moment));
    if (!query.exec())
        return query.lastError().text();
    if (query.numRowsAffected() == 0) {
        *alreadyThere = true;
        return {};
    }
    QString error;
    if (!insertKeyIfMissing(db, table, entry.nome, &error))
        return error;
    // Held until the commit: a save of another PC to this row waits, and then writes after this one.
    query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE")
                      .arg(Schema::quoted(table.name), Schema::quoted(table.keyField)));
    query.addBindValue(entry.nome);
    if (!query.exec())
        return query.lastError().text();
    const Schema::Table& moments = Schema::writeMoments();
    query.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?")
                      .arg(Schema::quoted(moments.fields[2].name), Schema::quoted(moments.fields[3].name),
                           Schema::quoted(moments.name), Schema::quoted(moments.fields[0].name),
                           Schema::quoted(moments.fields[1].name)));
    query.addBindValue(entry.nome);
    query.addBindValue(table.name);
    if (!query.exec())
        return query.lastError().text();
    QHash<QString, double> written;
    while (query.next())
        written.insert(query.value(0).toString(), query.value(1).toDouble());
    Schema::FieldValues newer;
    for (const auto& value : values)
        if (!written.contains(value.first) || written.value(value.first) < double(entry.moment))
            newer.push_back(value);
    if (!updateFields(db, table, entry.nome, newer, &error) ||
        !recordMoments(db, table, entry.nome, newer, entry.moment, &error))
        return error;
    return transaction.commit() ? QString() : db.lastError().text();
}

} // namespace

ResultsStore::Outcome ResultsStore::deliver(const Outbox::Entry& entry, QString* error) const
{
    const Schema::Table& table = Schema::results(entry.table);
    FieldValues values;
    for (const auto& [name, value] : entry.values) {
        const std::optional<Schema::Field> field = table.field(name);
        const std::optional<QVariant> converted =
            field && field->name != table.keyField ? storedValue(field->kind, value) : std::nullopt;
        if (!converted) {
            *error = QStringLiteral("Il valore «%1» del campo «%2» non va bene.").arg(value.toString(), name);
            return Outcome::Refused;
        }
        values.emplace_back(name, *converted);
    }
    QSqlDatabase db = database();
    bool alreadyThere = false;
    *error = deliverEntry(db, entry, values, &alreadyThere);
    if (error->isEmpty())
        return Outcome::Done;
    return connectionLost() ? Outcome::Lost : Outcome::Refused;
}

bool ResultsStore::connectionLost() const
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return true;
    QSqlQuery probe(db);
    return !probe.exec(QStringLiteral("SELECT 1"));
}

void ResultsStore::goOffline(const QString& why) const
{
    m_online = false;
    m_awayReason = why.simplified();
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

QString ResultsStore::withConnection(const std::function<QString(QSqlDatabase&)>& work) const
{
    if (onServer() && !reachServer())
        return QStringLiteral("Il server dei risultati della scuola non risponde: %1").arg(m_awayReason);
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("L'archivio dei risultati è chiuso.");
    const QString error = work(db);
    if (!error.isEmpty() && onServer() && connectionLost())
        goOffline(error);
    return error;
}
