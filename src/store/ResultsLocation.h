// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "store/Schema.h"

// Where the results are kept: the file on this PC, or the school's PostgreSQL server that one setting
// names for every PC. The server's password never passes through here: libpq finds it in ~/.pgpass or
// PGPASSWORD, so no file of the program ever holds it.
struct ResultsLocation {
    static inline const QString settingKey = QStringLiteral("risultati");
    static inline const QString environmentVariable = QStringLiteral("VELANDORIA_RISULTATI");
    static inline const QString outboxFileName = QStringLiteral("risultati-in-attesa.db");

    Schema::Engine engine = Schema::Engine::Sqlite;
    QString file;  // the results file; with a server, the outbox where results wait while it is away
    QString host;  // empty: libpq's local socket
    int port = -1; // -1: libpq's default
    QString database;
    QString user;
    QStringList options; // libpq "keyword=value" pairs
    QString problem;     // Italian; set when the setting names no usable server

    static ResultsLocation sqliteFile(const QString& path);
    // setting: empty for the file, else a postgresql://user@host:port/dbname address; the outbox is kept
    // in outboxFolder.
    static ResultsLocation choose(const QString& setting, const QString& sqliteFile, const QString& outboxFolder);
    // Where the program and the teacher's tools keep the results: the file named on their command line
    // (fileNamed), else the school's setting, else the file.
    static ResultsLocation ofProgram(bool fileNamed, const QString& file, const QString& outboxFolder);
    // VELANDORIA_RISULTATI when it is set, else the key `risultati` of the user's velandoria.conf, else
    // of the system's (/etc/xdg/velandoria/velandoria.conf).
    static QString readSetting();
    // A file named with --database, relative to workingFolder: empty when it may be used, else an Italian
    // message. The file may be missing, to be made; its folder may not, as a mistyped name would make one.
    static QString namedFileProblem(const QString& value, const QString& workingFolder);

    bool onServer() const { return engine == Schema::Engine::Postgres; }
    // For messages: the file, or the server's address without any password.
    QString shown() const;
    // A connection to the server, not yet open; connectionName must not be in use.
    QSqlDatabase addServerConnection(const QString& connectionName) const;
    // The file, or the server, opened for the teacher's tools; check isOpen() and lastError().
    QSqlDatabase openForTool(const QString& connectionName, bool readOnly) const;
    // Opens it; the server's notices ("already exists, skipping") stay on the server.
    static bool openServer(QSqlDatabase& db);
};
