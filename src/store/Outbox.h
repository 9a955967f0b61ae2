// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "store/Answer.h"
#include "store/Schema.h"

// Results that could not reach the school's server, kept on this PC until it answers again. Every entry
// is committed to the local SQLite file before the save returns, so a PC switched off keeps it; each has
// an id that the server records, so an entry sent twice is written once.
class Outbox final {
public:
    // This PC's two clocks, read at one moment.
    struct Clocks {
        qint64 wall = 0;      // milliseconds since 1970
        qint64 monotonic = 0; // milliseconds since the system started
        static Clocks read();
    };

    // When the save was made, on this PC's two clocks: the wall clock may be a day wrong, the monotonic
    // clock only counts time since the PC started (boot), so it measures the wait exactly until a restart.
    struct Entry {
        qint64 number = 0; // the order the saves were made in
        QString id;
        qint64 wallClock = 0; // milliseconds since 1970 on this PC's clock
        qint64 monotonic = 0; // milliseconds on this PC's monotonic clock
        QString boot;         // which run of the PC's system the monotonic clock belongs to
        Schema::ResultsTable table{};
        QString nome;
        Schema::FieldValues values; // none: only the row was asked for
        Answers answers;            // of the check the values come from

        // A save made now, with a new id.
        static Entry now(Schema::ResultsTable table, const QString& nome, const Schema::FieldValues& values,
                         const Answers& answers = {});
        // Milliseconds between the save and now, and the rule that measured them (ServerSetup::OrderingRule).
        qint64 elapsed(const Clocks& now, QString* rule) const;
    };

    explicit Outbox(const QString& connectionName);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    struct Opened {
        QString problem; // Italian: the outbox cannot be used at all
        QString movedTo; // a damaged outbox was moved aside to this file, and an empty one made
    };
    // Opens the file the builder made, adding the table of waiting results when it is missing. A file
    // that is damaged is never deleted: it is moved aside with the date in its name and the builder makes a
    // new one.
    Opened open(const QString& file, const QStringList& bankTitles,
                const std::function<bool(const QString& file)>& rebuild = {});
    void close();
    // The values of a save as the outbox and the server's functions take them.
    static QByteArray encoded(const Schema::FieldValues& values);
    static QByteArray encoded(const Answers& answers);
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
    QString openFile(const QString& file, const QStringList& bankTitles, bool* damaged);

    QString m_connectionName;
};
