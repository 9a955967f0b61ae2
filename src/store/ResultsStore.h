// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "store/AnswerRecords.h"
#include "store/Outbox.h"
#include "store/ResultsFileFault.h"
#include "store/ResultsLocation.h"
#include "store/Schema.h"
#include "store/ServerWatch.h"
#include "store/StoredRow.h"

// The one open connection to the results database and the operations every screen uses. Every change is
// one transaction with bound parameters; identifiers come only from the fixed schema.
//
// On the school's server many PCs write at once: a row is made with one insert that does nothing when
// another PC made it first, and a save sets only its own fields. When the server cannot be reached the
// results wait in this PC's outbox, and go to the server, oldest first, as soon as it answers again; there
// a result is not written over one that another PC saved later.
class ResultsStore final {
public:
    using ResultsTable = Schema::ResultsTable;
    using FieldValues = Schema::FieldValues;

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
    // The file, or the server: a server that does not answer is told once to the failure reporter, and
    // the store works on with the outbox the builder made.
    OpenResult open(const ResultsLocation& location, const QStringList& bankTitles = {});
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }

    // The pupil's row in a results table, inserted and committed at once when it is missing.
    std::optional<PupilRow> findOrCreate(ResultsTable table, const QString& nome);
    // Writes the named fields of the pupil's row in one transaction, creating the row if it went missing.
    // Fields not named keep their values; a value that is not of its field's kind is refused. On failure
    // nothing changes, the transaction is over, and then the failure reporter is told once.
    // The answers of the check go in the same transaction, beside the results tables.
    bool save(const PupilRow& row, const FieldValues& values, const Answers& answers = {});
    RowLookup lookup(ResultsTable table, const QString& nome) const;
    RowLookup questionBankRow(const QString& argomento) const;
    // What the pupils given (everyone when none is) get wrong in an exercise, by their latest answers.
    std::optional<std::vector<AnswerRecords::ItemMistakes>> mistakes(ResultsTable exercise,
                                                                     const QStringList& pupils = {}) const;

    // Whether the results live on the school's server rather than in a file on this PC.
    bool onSchoolServer() const { return onServer(); }
    // Runs work on the connection the results are read from: the file, or the server when it answers.
    // Returns what went wrong, empty when work succeeded; a server lost on the way counts as away.
    QString withConnection(const std::function<QString(QSqlDatabase&)>& work) const;

    // Screens show failures to the pupil through this; the store itself shows nothing.
    void setFailureReporter(std::function<void(const QString& message)> reporter);
    QString lastError() const { return m_lastError; }

    static QString timestamp(const QDateTime& moment);
    // A failure of the engine as the pupil is told it.
    static QString inItalian(const QString& detail);
    static QString validateKey(const QString& nome);

private:
    // The tests look at the contact with the server through this, and nothing else does.
    friend struct ResultsStoreProbe;
    // Whether the server answered when it was last asked; always true for a file.
    bool isOnline() const;
    // Results in the outbox that the server has not yet had.
    int waitingResults() const;
    // Asks the server now and sends it what waits in the outbox; true when nothing waits any more.
    bool sendWaiting();

    enum class Outcome { Done, Refused, Lost };
    enum class Contact { Reached, Away, Unusable };

    QSqlDatabase database() const;
    bool onServer() const { return m_outbox != nullptr; }
    OpenResult openFile(const QString& path, const QStringList& bankTitles);
    bool fail(const QString& what, const QString& detail);
    // A write the engine refused, explained from the state of the file.
    bool failWriting(const QString& what, const QString& engineText);
    void tell(const QString& message) const;
    RowLookup selectRow(const QSqlDatabase& db, const Schema::Table& table, const QString& key) const;
    QString writeRow(const Outbox::Entry& entry);
    QString insertRow(ResultsTable table, const QString& nome);

    // Reads may meet the server back too and then send the outbox first: the state of the contact
    // changes under const operations, what they read does not.
    bool reachServer() const;
    Contact connectServer() const;
    // After a failed exchange with the server: true when the result should wait in the outbox.
    bool serverFailed() const;
    void noteServerError(const QSqlError& error) const;
    void goOffline(const QSqlError& error) const;
    QString awayMessage(const QString& passing) const;
    bool sendAll() const;
    Outcome deliver(const Outbox::Entry& entry, const Outbox::Clocks& now, QString* error) const;
    bool keepForLater(const Outbox::Entry& entry);

    QString m_connectionName;
    QString m_path;
    ResultsFileFault::Identity m_opened; // the file as it was opened, to tell one deleted or replaced since
    QString m_lastError;
    std::function<void(const QString&)> m_reporter;

    ResultsLocation m_location;
    QStringList m_bankTitles;
    std::unique_ptr<Outbox> m_outbox; // only with a server
    mutable bool m_online = false;
    mutable bool m_serverChecked = false;
    mutable bool m_toldAway = false;
    mutable QString m_awayReason;
    mutable bool m_permanent = false;     // the server turns this PC away until a setting is mended
    mutable QSqlError m_serverError;      // of the last exchange with the server that failed
    std::unique_ptr<ServerWatch> m_watch; // only with a server
    mutable QElapsedTimer m_sinceAttempt;
    mutable qint64 m_lastAttemptCost = 0;
};
