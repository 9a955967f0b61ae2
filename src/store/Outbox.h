// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

#include "store/Schema.h"

// Results that could not reach the school's server, kept on this PC until it answers again. Every entry
// is committed to the local SQLite file before the save returns, so a PC switched off keeps it; each has
// an id that the server records, so an entry sent twice is written once.
class Outbox final {
public:
    struct Entry {
        qint64 number = 0; // the order the saves were made in
        QString id;
        qint64 moment = 0; // when the save was made, in milliseconds since 1970 on the server's clock
        Schema::ResultsTable table{};
        QString nome;
        Schema::FieldValues values; // none: only the row was asked for
    };

    explicit Outbox(const QString& connectionName);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Opens the file the builder made, adding the table of waiting results when it is missing; an
    // Italian reason when it cannot be used.
    QString open(const QString& file, const QStringList& bankTitles);
    void close();
    QSqlDatabase database() const;

    // Empty on success, else why the entry could not be kept.
    QString add(const QString& destination, const Entry& entry);
    bool holdsRow(const QString& destination, Schema::ResultsTable table, const QString& nome) const;
    // Entries still to send to destination, oldest first; those the server refused are left out.
    std::vector<Entry> waiting(const QString& destination);
    int waitingCount(const QString& destination) const;
    bool remove(qint64 number);
    // Kept in the file for the technician, never sent again.
    bool setRefused(qint64 number, const QString& why);

private:
    QString m_connectionName;
};
