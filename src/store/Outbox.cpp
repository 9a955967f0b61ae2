// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/Outbox.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <chrono>

#include "store/SchemaCheck.h"
#include "store/ServerSetup.h"

namespace {

// Read once per process and kept in a function-local static. The id is empty when the file cannot
// be opened, and Entry::elapsed then measures by the wall clock.
QString bootId()
{
    // A new one at every start of the PC's system, when its monotonic clock starts again from zero.
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
    }();
    return id;
}

// The PC's monotonic clock (CLOCK_MONOTONIC), which no change of the wall clock moves.
qint64 monotonicNow()
{
    // The count means nothing by itself: only the difference of two readings from the same run of
    // the system is a length of time.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// An array of [name, value] pairs rather than a JSON object, so the order of the fields is kept.
// An empty list gives [], which decoded() accepts as a save without values.
QByteArray Outbox::encoded(const Schema::FieldValues& values)
{
    QJsonArray pairs;
    // The null test comes before the conversion, so an absent value is written as JSON null and
    // decoded() gives back an empty QVariant, not a zero or an empty text.
    for (const auto& [name, value] : values)
        pairs.append(QJsonArray{name, value.isNull() ? QJsonValue() : QJsonValue::fromVariant(value)});
    return QJsonDocument(pairs).toJson(QJsonDocument::Compact);
}

// Each answer becomes four elements told apart only by their position: subject, item, given,
// right. decodedAnswers() reads them by the same positions, so both must change together.
QByteArray Outbox::encoded(const Answers& answers)
{
    QJsonArray items;
    for (const Answer& answer : answers)
        items.append(QJsonArray{answer.subject, answer.item, answer.given, answer.right});
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

namespace {

// All or nothing: one malformed item makes the whole list unreadable, so waiting() never hands on
// part of a check.
std::optional<Answers> decodedAnswers(const QByteArray& text)
{
    // The column risposte may be NULL, as in rows older than the column, and NULL arrives here as
    // empty text. That means no answers were kept, not a broken entry.
    if (text.isEmpty())
        return Answers();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    Answers answers;
    for (const QJsonValue& value : document.array()) {
        const QJsonArray item = value.toArray();
        // toArray() turns anything that is not an array into an empty one, so the size test
        // refuses that case too.
        if (item.size() != 4 || !item.at(0).isString() || !item.at(1).isString() || !item.at(2).isString() ||
            !item.at(3).isBool())
            return std::nullopt;
        answers.push_back({item.at(0).toString(), item.at(1).toString(), item.at(2).toString(), item.at(3).toBool()});
    }
    return answers;
}

// Unlike decodedAnswers(), empty text is an error here: the column valori is NOT NULL and
// encoded() writes at least [].
std::optional<Schema::FieldValues> decoded(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    Schema::FieldValues values;
    for (const QJsonValue& pair : document.array()) {
        const QJsonArray item = pair.toArray();
        if (item.size() != 2 || !item.at(0).isString())
            return std::nullopt;
        values.emplace_back(item.at(0).toString(), item.at(1).isNull() ? QVariant() : item.at(1).toVariant());
    }
    return values;
}

} // namespace

Outbox::Outbox(const QString& connectionName) : m_connectionName(connectionName) {}

Outbox::~Outbox()
{
    close();
}

QSqlDatabase Outbox::database() const
{
    // The false keeps Qt from opening the connection as a side effect of asking for it. After
    // close() the name is unknown, the handle is invalid, and add() sees that as a closed outbox.
    return QSqlDatabase::database(m_connectionName, false);
}

// Returns an empty text when the file is usable, else the first problem met. Only open() acts on
// *damaged, which decides whether the file may be moved aside.
QString Outbox::openFile(const QString& file, const QStringList& bankTitles, bool* damaged)
{
    close();
    *damaged = false;
    // The driver would create a missing file; the builder makes it whole, with the question bank.
    if (!QFileInfo(file).isFile())
        return QStringLiteral("manca il file");
    QSqlDatabase db = QSqlDatabase::addDatabase(Schema::driverName(Schema::Engine::Sqlite), m_connectionName);
    db.setDatabaseName(file);
    // A lock held by another program is waited for up to 5000 ms before a statement fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QString problem;
    if (!db.open())
        problem = db.lastError().text();
    else if (problem = SchemaCheck::usableProblem(db, bankTitles); problem.isEmpty()) {
        // Each later step runs only while problem is empty, so the first failure is the one
        // reported. The SELECT with LIMIT 0 reads no row: it fails when the column is missing, and
        // only then does ALTER TABLE run.
        QSqlQuery query(db);
        // AUTOINCREMENT never gives a deleted row's number to a new one, so the order of numero is
        // the order of saving and a number held by a caller cannot come to mean another entry. A
        // NULL in rifiuto marks an entry still to send.
        if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS uscita ("
                                       "numero INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
                                       "destinazione TEXT NOT NULL, momento INTEGER NOT NULL, tabella TEXT NOT NULL, "
                                       "nome TEXT NOT NULL, valori TEXT NOT NULL, rifiuto TEXT, "
                                       "monotono INTEGER, avvio TEXT, risposte TEXT)")))
            problem = query.lastError().text();
        // An outbox of an earlier version has no monotonic clock: its entries follow the PC's wall clock.
        for (const char* column : {"monotono INTEGER", "avvio TEXT", "risposte TEXT"})
            if (problem.isEmpty() &&
                !query.exec(QStringLiteral("SELECT %1 FROM uscita LIMIT 0")
                                .arg(QString::fromLatin1(column).section(' ', 0, 0))) &&
                !query.exec(QStringLiteral("ALTER TABLE uscita ADD COLUMN %1").arg(QString::fromLatin1(column))))
                problem = query.lastError().text();
        // The check answers with a single row "ok" or with rows that describe faults, so the first
        // row is enough.
        if (problem.isEmpty() && (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
                                  query.value(0).toString() != QLatin1String("ok")))
            problem = QStringLiteral("il file è danneggiato");
    }
    if (!problem.isEmpty()) {
        // Another copy of the program writing, or a file made read-only, is no damage: it is left alone.
        QSqlQuery probe(db);
        // SQLite may report an extended code, whose low byte is the primary one: 261, busy during
        // recovery, gives 261 & 0xFF = 5, plain busy. A probe that succeeds gives 0, so a file
        // that reads well but failed a check above counts as damaged.
        const int code = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))
                             ? 0
                             : probe.lastError().nativeErrorCode().toInt() & 0xFF;
        constexpr int busy = 5, locked = 6, readOnly = 8, cannotOpen = 14;
        *damaged = db.isOpen() && code != busy && code != locked && code != readOnly && code != cannotOpen;
        db = QSqlDatabase();
        close();
    }
    return problem;
}

// Tries the file once. Only if it is damaged and a rebuild function was given does it move the
// file aside, have a new one built and try again. An empty problem in the result means the outbox
// is open.
Outbox::Opened Outbox::open(const QString& file, const QStringList& bankTitles,
                            const std::function<bool(const QString&)>& rebuild)
{
    bool damaged = false;
    const QString problem = openFile(file, bankTitles, &damaged);
    if (problem.isEmpty())
        return {};
    const QString unusable = QStringLiteral("Il file dei risultati in attesa %1 non si può usare: %2").arg(file);
    if (!rebuild || !damaged)
        return {unusable.arg(problem), {}};
    // Whatever waits in it may still be read by a technician: the file is kept, under another name.
    const QString aside = QStringLiteral("%1.danneggiato-%2")
                              .arg(file, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    // SQLite's side files move with the database under the same suffix: the -wal file may hold
    // committed entries not yet in the main file, and one left behind would lie beside the new
    // database. QFile::rename does not overwrite, so an older file set aside stays.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (QFileInfo::exists(file + suffix) && !QFile::rename(file + suffix, aside + suffix))
            return {unusable.arg(problem) + QStringLiteral(" (e non si può spostare da parte)"), {}};
    if (!rebuild(file))
        return {unusable.arg(problem) + QStringLiteral(" (spostato in %1; uno nuovo non si può creare)").arg(aside),
                {}};
    // The new file passes the same checks as the old one. A second failure is reported and not
    // repaired again, so there is no loop.
    if (const QString again = openFile(file, bankTitles, &damaged); !again.isEmpty())
        return {unusable.arg(again), {}};
    return {{}, aside};
}

void Outbox::close()
{
    Schema::removeConnection(m_connectionName);
}

// Stores the entry as waiting: rifiuto is left out and stays NULL. entry.number is ignored, since
// SQLite assigns numero.
QString Outbox::add(const QString& destination, const Entry& entry)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("Il file dei risultati in attesa è chiuso.");
    QSqlQuery insert(db);
    // The placeholders are positional: the nine values bound below must keep the order of this
    // column list.
    insert.prepare(QStringLiteral("INSERT INTO uscita (id, destinazione, momento, monotono, avvio, tabella, nome, "
                                  "valori, risposte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(entry.id);
    insert.addBindValue(destination);
    insert.addBindValue(entry.wallClock);
    insert.addBindValue(entry.monotonic);
    insert.addBindValue(entry.boot);
    // The table is stored by name, not by its enum value, and waiting() turns the name back with
    // resultsTableNamed().
    insert.addBindValue(Schema::results(entry.table).name);
    insert.addBindValue(entry.nome);
    // Bound as a QString so that SQLite stores text; a QByteArray would be stored as a blob.
    insert.addBindValue(QString::fromUtf8(encoded(entry.values)));
    insert.addBindValue(QString::fromUtf8(encoded(entry.answers)));
    // One statement outside a transaction is committed, with synchronous FULL, before exec returns.
    return insert.exec() ? QString() : insert.lastError().text();
}

// Entries that were refused do not count. False also stands for a query that failed, as when the
// outbox is closed.
bool Outbox::holdsRow(const QString& destination, Schema::ResultsTable table, const QString& nome) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT 1 FROM uscita WHERE destinazione = ? AND tabella = ? AND nome = ? "
                                 "AND rifiuto IS NULL LIMIT 1"));
    query.addBindValue(destination);
    query.addBindValue(Schema::results(table).name);
    query.addBindValue(nome);
    return query.exec() && query.next();
}

// Not const, because it marks the entries it cannot read. A failed query gives an empty list, the
// same as nothing waiting.
std::vector<Outbox::Entry> Outbox::waiting(const QString& destination)
{
    std::vector<Entry> entries;
    QSqlQuery query(database());
    query.prepare(
        QStringLiteral("SELECT numero, id, momento, tabella, nome, valori, monotono, avvio, risposte FROM uscita "
                       "WHERE destinazione = ? AND rifiuto IS NULL ORDER BY numero"));
    query.addBindValue(destination);
    if (!query.exec())
        return entries;
    while (query.next()) {
        Entry entry;
        entry.number = query.value(0).toLongLong();
        entry.id = query.value(1).toString();
        entry.wallClock = query.value(2).toLongLong();
        // In a row older than these columns both are NULL and read as 0 and an empty text; the
        // empty boot makes elapsed() ignore the 0.
        entry.monotonic = query.value(6).toLongLong();
        entry.boot = query.value(7).toString();
        const std::optional<Schema::ResultsTable> table = Schema::resultsTableNamed(query.value(3).toString());
        std::optional<Schema::FieldValues> values = decoded(query.value(5).toString().toUtf8());
        std::optional<Answers> answers = decodedAnswers(query.value(8).toString().toUtf8());
        entry.nome = query.value(4).toString();
        if (!table || !values || !answers) {
            // Not one this program wrote: set it aside rather than send half of it.
            setRefused(entry.number, QStringLiteral("voce illeggibile"));
            // The mark keeps the entry out of the next call's query. If marking failed, the entry
            // is still skipped now and met again next time.
            continue;
        }
        entry.table = *table;
        entry.values = std::move(*values);
        entry.answers = std::move(*answers);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Counts without decoding, so it may exceed the size of waiting()'s list while an unreadable entry
// is not yet marked. A failed query counts as 0.
int Outbox::waitingCount(const QString& destination) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT count(*) FROM uscita WHERE destinazione = ? AND rifiuto IS NULL"));
    query.addBindValue(destination);
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

// True means the statement ran: a number that no row has is also a success.
bool Outbox::remove(qint64 number)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM uscita WHERE numero = ?"));
    query.addBindValue(number);
    return query.exec();
}

// The reason itself is the mark, as the other queries take only rows where rifiuto is NULL.
bool Outbox::setRefused(qint64 number, const QString& why)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE uscita SET rifiuto = ? WHERE numero = ?"));
    query.addBindValue(why);
    query.addBindValue(number);
    return query.exec();
}

// The clocks and the boot id are taken here, so this must be called when the save is made, not
// when it is sent. number stays 0 until the entry is read back from the file.
Outbox::Entry Outbox::Entry::now(Schema::ResultsTable table, const QString& nome, const Schema::FieldValues& values,
                                 const Answers& answers)
{
    Entry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Clocks clocks = Clocks::read();
    entry.wallClock = clocks.wall;
    entry.monotonic = clocks.monotonic;
    entry.boot = bootId();
    entry.table = table;
    entry.nome = nome;
    entry.values = values;
    entry.answers = answers;
    return entry;
}

Outbox::Clocks Outbox::Clocks::read()
{
    return {QDateTime::currentMSecsSinceEpoch(), monotonicNow()};
}

// An empty boot must not match: two unreadable ids would compare equal and join monotonic readings
// from different runs. rule is written in both cases and must not be null.
qint64 Outbox::Entry::elapsed(const Clocks& now, QString* rule) const
{
    // The same run of the system: its monotonic clock measured the wait, whatever the wall clock says.
    if (!boot.isEmpty() && boot == bootId()) {
        *rule = ServerSetup::OrderingRule::elapsed;
        // Saved at 60000 and read at 90000, the wait is 30000 ms even if the wall clock was set a
        // day back meanwhile.
        return std::max<qint64>(0, now.monotonic - monotonic);
    }
    // Restarted since: the wall clock, whose error the server's clock corrects as the save arrives.
    *rule = ServerSetup::OrderingRule::pcClock;
    // A wall clock set back after the save would give a negative wait, which becomes 0: saved at
    // 5000, read at 4000, the result is 0 and not -1000.
    return std::max<qint64>(0, now.wall - wallClock);
}
