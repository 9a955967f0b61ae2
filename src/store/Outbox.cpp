// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/Outbox.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

#include "store/SchemaCheck.h"

namespace {

// Writes the fields as an array of pairs, such as [["a",1],["b",null]]. A JSON object would sort
// the names and keep only one of two equal ones; the array keeps order and repeats.
QByteArray encoded(const Schema::FieldValues& values)
{
    QJsonArray pairs;
    for (const auto& [name, value] : values)
        pairs.append(QJsonArray{name, value.isNull() ? QJsonValue() : QJsonValue::fromVariant(value)});
    return QJsonDocument(pairs).toJson(QJsonDocument::Compact);
}

// The way back from encoded(). One malformed pair rejects the whole text, so that half an entry is
// never returned. An empty array is valid and gives no fields, the entry that asks only for the
// row.
std::optional<Schema::FieldValues> decoded(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    Schema::FieldValues values;
    for (const QJsonValue& pair : document.array()) {
        // toArray() gives an empty array for anything that is not one, and the size test then
        // rejects it.
        const QJsonArray item = pair.toArray();
        if (item.size() != 2 || !item.at(0).isString())
            return std::nullopt;
        values.emplace_back(item.at(0).toString(), item.at(1).isNull() ? QVariant() : item.at(1).toVariant());
    }
    return values;
}

} // namespace

Outbox::Outbox(const QString& connectionName) : m_connectionName(connectionName) {}

// Qt keeps the connection in a global list under its name, so it would outlive this object if it
// were not removed here.
Outbox::~Outbox()
{
    close();
}

// The false keeps the lookup from opening the file by itself, so add() can tell that the outbox is
// closed.
QSqlDatabase Outbox::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// Closes the former connection first, so it can be called again, with the same file or another.
QString Outbox::open(const QString& file, const QStringList& bankTitles)
{
    close();
    // The driver would create a missing file; the builder makes it whole, with the question bank.
    if (!QFileInfo(file).isFile())
        return QStringLiteral("Manca il file dei risultati in attesa %1.").arg(file);
    QSqlDatabase db = QSqlDatabase::addDatabase(Schema::driverName(Schema::Engine::Sqlite), m_connectionName);
    db.setDatabaseName(file);
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QString problem;
    if (!db.open())
        problem = db.lastError().text();
    else if (problem = SchemaCheck::usableProblem(db, bankTitles); problem.isEmpty()) {
        QSqlQuery query(db);
        // The table is added only to a file that has passed the schema check. AUTOINCREMENT never
        // gives a number twice, so the order by numero stays the order of the saves even after
        // entries are removed. The unique id keeps the same entry from being queued twice.
        if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS uscita ("
                                       "numero INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
                                       "destinazione TEXT NOT NULL, momento INTEGER NOT NULL, tabella TEXT NOT NULL, "
                                       "nome TEXT NOT NULL, valori TEXT NOT NULL, rifiuto TEXT)")))
            problem = query.lastError().text();
    }
    if (!problem.isEmpty()) {
        close();
        return QStringLiteral("Il file dei risultati in attesa %1 non si può usare: %2").arg(file, problem);
    }
    return {};
}

void Outbox::close()
{
    // Makes close() harmless before the first open() and when called twice, as open() and the
    // destructor both rely on it.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The handle must be gone before removeDatabase(), hence the inner block.
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

// entry.number is ignored: SQLite assigns numero. The column rifiuto is left out and so stays
// NULL, which marks the entry as still to send.
QString Outbox::add(const QString& destination, const Entry& entry)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("Il file dei risultati in attesa è chiuso.");
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO uscita (id, destinazione, momento, tabella, nome, valori) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(entry.id);
    insert.addBindValue(destination);
    insert.addBindValue(entry.moment);
    // The table goes in by name, and waiting() turns the name back with resultsTableNamed().
    insert.addBindValue(Schema::results(entry.table).name);
    insert.addBindValue(entry.nome);
    insert.addBindValue(QString::fromUtf8(encoded(entry.values)));
    // One statement outside a transaction is committed, with synchronous FULL, before exec returns.
    return insert.exec() ? QString() : insert.lastError().text();
}

// Refused entries do not count. A query that fails gives false, just as when no entry is there.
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

// Reading takes nothing out: an entry stays until remove() or setRefused() is called with its
// number, so a failed sending loses nothing. The list is also empty when the query fails.
std::vector<Outbox::Entry> Outbox::waiting(const QString& destination)
{
    std::vector<Entry> entries;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT numero, id, momento, tabella, nome, valori FROM uscita "
                                 "WHERE destinazione = ? AND rifiuto IS NULL ORDER BY numero"));
    query.addBindValue(destination);
    if (!query.exec())
        return entries;
    while (query.next()) {
        Entry entry;
        entry.number = query.value(0).toLongLong();
        entry.id = query.value(1).toString();
        entry.moment = query.value(2).toLongLong();
        const std::optional<Schema::ResultsTable> table = Schema::resultsTableNamed(query.value(3).toString());
        std::optional<Schema::FieldValues> values = decoded(query.value(5).toString().toUtf8());
        entry.nome = query.value(4).toString();
        if (!table || !values) {
            // Not one this program wrote: set it aside rather than send half of it.
            setRefused(entry.number, QStringLiteral("voce illeggibile"));
            continue;
        }
        entry.table = *table;
        entry.values = std::move(*values);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Counts with the condition of waiting(), so an unreadable entry is included until waiting() has
// come across it and set it aside. A failed query counts as 0.
int Outbox::waitingCount(const QString& destination) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT count(*) FROM uscita WHERE destinazione = ? AND rifiuto IS NULL"));
    query.addBindValue(destination);
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

// True means that the statement ran: a number no longer in the file gives true as well.
bool Outbox::remove(qint64 number)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM uscita WHERE numero = ?"));
    query.addBindValue(number);
    return query.exec();
}

// Filling rifiuto is what takes the entry out of waiting(), waitingCount() and holdsRow(), as all
// three ask for NULL there.
bool Outbox::setRefused(qint64 number, const QString& why)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE uscita SET rifiuto = ? WHERE numero = ?"));
    query.addBindValue(why);
    query.addBindValue(number);
    return query.exec();
}
