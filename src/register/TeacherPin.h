// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "store/ServerSetup.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The teacher's PIN that guards the register, kept in the results database as a salted PBKDF2 hash only.
// The wrong tries are counted there too, so that neither a restart nor another PC resets them.
namespace TeacherPin {

inline constexpr int minDigits = 4;
inline constexpr int maxDigits = 8;
inline constexpr int triesBeforeLock = ServerSetup::pinTriesBeforeLock;
inline constexpr qint64 lockMilliseconds = ServerSetup::pinLockMilliseconds;
inline constexpr int iterations = 200000;

// What is wrong with a PIN the teacher chooses, in Italian; empty when it will do.
QString formProblem(const QString& pin);
// PBKDF2 with HMAC-SHA-256; empty when the library fails.
QByteArray derive(const QString& pin, const QByteArray& salt, int iterations);

struct State {
    QString error; // the database could not be read
    bool chosen = false;
    int wrongTries = 0;
    qint64 lockedUntil = 0; // milliseconds since 1970, UTC; 0 when not locked
};

State read(const QSqlDatabase& db);
// Keeps a new PIN (a fresh salt, no wrong tries). Returns the error, empty when kept.
QString choose(const QSqlDatabase& db, const QString& pin);

enum class Verdict { Right, Wrong, Locked, NotChosen, Failed };
struct Check {
    Verdict verdict = Verdict::Failed;
    int triesLeft = 0;
    qint64 lockedUntil = 0;
    QString error;
};
// While the PIN is locked the typed one is not even compared.
Check check(const QSqlDatabase& db, const QString& pin, qint64 nowMilliseconds);

// Forgets the PIN: the next opening of the register asks for a new one. For whoever may open the file.
QString reset(const QSqlDatabase& db);

} // namespace TeacherPin
