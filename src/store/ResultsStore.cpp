// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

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
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

ResultsStore::OpenResult ResultsStore::open(const QString& path, const QStringList& bankTitles)
{
    close();
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    const auto refuse = [&](const QString& why) {
        close();
        return OpenResult{false, QStringLiteral("Non riesco ad aprire l'archivio dei risultati\n%1\n\n%2").arg(shown, why)};
    };

    // The driver would create a missing file: check first, so nothing is made in its place.
    if (!info.exists())
        return refuse(QStringLiteral("Il file non esiste."));
    if (!info.isFile() || !info.isReadable())
        return refuse(QStringLiteral("Il file non si può leggere."));
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return refuse(QStringLiteral("Il file è di sola lettura: i risultati non si potrebbero salvare."));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open())
        return refuse(QStringLiteral("Errore del database: %1").arg(db.lastError().text()));

    if (const QString problem = SchemaCheck::usableProblem(db, bankTitles); !problem.isEmpty())
        return refuse(problem);
    m_path = info.absoluteFilePath();
    return {true, {}};
}

void ResultsStore::close()
{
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

bool ResultsStore::fail(const QString& what, const QString& detail)
{
    m_lastError = detail;
    if (m_reporter)
        m_reporter(QStringLiteral("%1\n\n%2\n\nI risultati salvati prima sono al sicuro.").arg(what, detail));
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
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (?)")
                       .arg(Schema::quoted(table.name), Schema::quoted(table.keyField)));
    insert.addBindValue(key);
    if (insert.exec())
        return true;
    *error = insert.lastError().text();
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
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        fail(what, QStringLiteral("L'archivio dei risultati è chiuso."));
        return std::nullopt;
    }
    QString error;
    {
        Transaction transaction(db);
        if (!transaction.started() || !insertKeyIfMissing(db, Schema::results(tableId), nome, &error) ||
            !transaction.commit())
            error = error.isEmpty() ? db.lastError().text() : error;
    }
    if (!error.isEmpty()) {
        fail(what, error);
        return std::nullopt;
    }
    return PupilRow{tableId, nome};
}

bool ResultsStore::save(const PupilRow& row, const FieldValues& values)
{
    static const QString what = QStringLiteral("Non è stato possibile salvare i risultati.");
    const Schema::Table& table = Schema::results(row.table);
    if (const QString problem = validateKey(row.nome); !problem.isEmpty())
        return fail(what, problem);

    QStringList assignments;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        const std::optional<Schema::Field> field = table.field(name);
        if (!field || field->name == table.keyField)
            return fail(what, QStringLiteral("Il campo «%1» non esiste nella tabella %2.").arg(name, table.name));
        const std::optional<QVariant> stored = storedValue(field->kind, value);
        if (!stored)
            return fail(what, QStringLiteral("Il valore «%1» non va bene per il campo «%2».").arg(value.toString(), name));
        assignments << Schema::quoted(field->name) + QStringLiteral(" = ?");
        bound << *stored;
    }
    // The transaction is over before the pupil reads the message: a box waiting for OK holds no lock.
    if (const QString error = writeRow(table, row.nome, assignments, bound); !error.isEmpty())
        return fail(what, error);
    return true;
}

QString ResultsStore::writeRow(const Schema::Table& table, const QString& nome, const QStringList& assignments,
                               const QVariantList& bound)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return QStringLiteral("L'archivio dei risultati è chiuso.");
    Transaction transaction(db);
    if (!transaction.started())
        return db.lastError().text();
    QString error;
    if (!insertKeyIfMissing(db, table, nome, &error))
        return error;
    if (!assignments.isEmpty()) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                           .arg(Schema::quoted(table.name), assignments.join(QStringLiteral(", ")),
                                Schema::quoted(table.keyField)));
        for (const QVariant& v : bound)
            update.addBindValue(v);
        update.addBindValue(nome);
        if (!update.exec())
            return update.lastError().text();
    }
    if (!transaction.commit())
        return db.lastError().text();
    return {};
}

ResultsStore::RowLookup ResultsStore::selectRow(const Schema::Table& table, const QString& key) const
{
    using Status = RowLookup::Status;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return {Status::ReadFailed, std::nullopt, QStringLiteral("L'archivio dei risultati è chiuso.")};
    QStringList columns;
    for (const Schema::Field& f : table.fields)
        columns << Schema::quoted(f.name);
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
    return selectRow(Schema::results(table), nome);
}

ResultsStore::RowLookup ResultsStore::questionBankRow(const QString& argomento) const
{
    return selectRow(Schema::questionBank(), argomento);
}
