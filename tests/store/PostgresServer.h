// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL server of the tests' own: a new cluster in a temporary folder, listening on a free port of
// 127.0.0.1 only, with a password that clients find in the pgpass file it writes (PGPASSFILE is pointed at
// it). Root may not run postgres, so under root the server runs as nobody. It stops with this object, and
// by itself soon after when the process that started it dies.
class PostgresServer final {
public:
    static inline const QString superuser = QStringLiteral("velandoria");

    // durable: the server syncs its writes as a school's would; the tests' own need not.
    explicit PostgresServer(bool durable = false);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool isRunning() const { return m_running; }
    QString problem() const { return m_problem; } // why it could not be started
    int port() const { return m_port; }

    bool stop();
    bool start();
    // A new empty database, as the technician's createdb makes it; its address for the setting.
    QString createDatabase();
    QString address(const QString& database, const QString& user = superuser) const;
    // Runs statements as the superuser on a database; false (with the error in *error) at the first that fails.
    bool run(const QString& database, const QStringList& statements, QString* error = nullptr) const;
    // The one password of every role the tests make, which the pgpass file holds.
    QString password() const { return m_password; }
    // A login role with the same password, which the pgpass file covers too.
    bool createRole(const QString& role, QString* error = nullptr);

private:
    bool execute(const QStringList& command, QString* output = nullptr) const;

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_cluster;
    QStringList m_runAs;
    QString m_password;
    bool m_durable = false;
    int m_port = 0;
    int m_databases = 0;
    bool m_running = false;
    QString m_problem;
};
