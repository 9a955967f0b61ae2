// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "store/Schema.h"
#include "store/StoredRow.h"

// The one open connection to the results database and the operations every screen uses. Every change is
// one transaction with bound parameters; identifiers come only from the fixed schema.
class ResultsStore final {
public:
    using ResultsTable = Schema::ResultsTable;
    using FieldValues = std::vector<std::pair<QString, QVariant>>;

    struct PupilRow {
        ResultsTable table;
        QString nome;
    };

    struct OpenResult {
        bool ok = false;
        QString reason; // Italian, names the file
    };

    // A row looked up: found, no such row, or the database could not be read.
    class RowLookup {
    public:
        enum class Status { Found, NoRow, ReadFailed };
        RowLookup(Status status, std::optional<StoredRow> row = std::nullopt, QString error = {})
            : m_status(status), m_row(std::move(row)), m_error(std::move(error))
        {
        }
        Status status() const { return m_status; }
        bool readFailed() const { return m_status == Status::ReadFailed; }
        QString error() const { return m_error; }
        explicit operator bool() const { return m_row.has_value(); }
        const StoredRow& operator*() const { return *m_row; }
        const StoredRow* operator->() const { return &*m_row; }
        operator std::optional<StoredRow>() const { return m_row; }

    private:
        Status m_status;
        std::optional<StoredRow> m_row;
        QString m_error;
    };

    explicit ResultsStore(const QString& connectionName = QStringLiteral("velandoria"));
    ~ResultsStore();
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Opens an existing database; never creates one in place of a missing or broken file. The question
    // bank must hold a complete row for each of bankTitles.
    OpenResult open(const QString& path, const QStringList& bankTitles = {});
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }

    // The pupil's row in a results table, inserted and committed at once when it is missing.
    std::optional<PupilRow> findOrCreate(ResultsTable table, const QString& nome);
    // Writes the named fields of the pupil's row in one transaction, creating the row if it went missing.
    // Fields not named keep their values; a value that is not of its field's kind is refused. On failure
    // nothing changes, the transaction is over, and then the failure reporter is told once.
    bool save(const PupilRow& row, const FieldValues& values);
    RowLookup lookup(ResultsTable table, const QString& nome) const;
    RowLookup questionBankRow(const QString& argomento) const;

    // Screens show failures to the pupil through this; the store itself shows nothing.
    void setFailureReporter(std::function<void(const QString& message)> reporter);
    QString lastError() const { return m_lastError; }

    static QString timestamp(const QDateTime& moment);
    static QString validateKey(const QString& nome);

private:
    QSqlDatabase database() const;
    bool fail(const QString& what, const QString& detail);
    RowLookup selectRow(const Schema::Table& table, const QString& key) const;
    QString writeRow(const Schema::Table& table, const QString& nome, const QStringList& assignments,
                     const QVariantList& bound);

    QString m_connectionName;
    QString m_path;
    QString m_lastError;
    std::function<void(const QString&)> m_reporter;
};
