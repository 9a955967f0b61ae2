// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

#include "store/QuestionBankSource.h"

// The school's server as its owner prepares it. The PCs' role reads the results and the question bank and
// writes only through two functions that run with the owner's rights: `velandoria_riga` makes a pupil's
// row, `velandoria_salva` takes one save of one pupil, checks every value against its field's kind, stamps
// the save's moment on the server's clock, keeps the later result of each field, appends the save to the
// history `storia` and keeps the answers of the check. The bookkeeping tables and the history are out of the PCs'
// reach.
namespace ServerSetup {

inline const QString saveFunction = QStringLiteral("velandoria_salva(text, text, text, jsonb, jsonb, bigint, text)");
inline const QString rowFunction = QStringLiteral("velandoria_riga(text, text)");
// The teacher's PIN locks for a minute after five wrong tries, on the file and on the server alike.
inline constexpr int pinTriesBeforeLock = 5;
inline constexpr qint64 pinLockMilliseconds = 60 * 1000;
// The register's writes: a pupil's class, and the teacher's PIN, whose stored key no PC ever reads.
inline const QString classFunction = QStringLiteral("velandoria_classe(text, text)");
inline const QString pinStateFunction = QStringLiteral("velandoria_pin_stato()");
inline const QString pinChooseFunction = QStringLiteral("velandoria_pin_scegli(text, text, integer)");
inline const QString pinTryFunction = QStringLiteral("velandoria_pin_prova(text)");
// Which field of which table a save may name, with its kind: the functions take their identifiers only
// from here, so a name a PC sends can never become SQL of its own.
inline const QString catalogueTable = QStringLiteral("campi");

// How a save's moment on the server's clock was found, as the history shows it.
namespace OrderingRule {
inline const QString live = QStringLiteral("in linea");
inline const QString elapsed = QStringLiteral("tempo trascorso sul PC");
inline const QString pcClock = QStringLiteral("orologio del PC corretto");
inline const QString onFile = QStringLiteral("salvato nel file");
} // namespace OrderingRule

struct Report {
    bool ok = false;
    QStringList lines; // Italian, what was done or found
    QString error;     // Italian, why it stopped
};

// Empty when name may be a role's name; otherwise why not.
QString roleNameProblem(const QString& name);

// On a connection as the database's owner: the tables (only the missing ones), the question bank, the
// functions, the history and, with a pcRole, the role (made without a password when missing) and its rights.
// Safe to run again; no stored result changes.
Report prepare(QSqlDatabase& db, const std::vector<QuestionBankTopic>& topics, const QString& pcRole = {});
// Whether the role logged in may create the program's objects, as the owner may.
bool mayPrepare(const QSqlDatabase& db);
// What the role logged in may do: read results, save through the functions, and anything more (warnings).
Report check(const QSqlDatabase& db);

} // namespace ServerSetup
