// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlError>
#include <QString>

#include "store/ResultsLocation.h"

// What a failure of the school's server means for the results. A temporary one (no route, refused, a
// timeout, a stalled or restarting server) passes by itself: the results wait in the outbox. A permanent
// one (a wrong password, no such database or role, missing rights, a server not prepared) lasts until
// someone changes a setting, and says which. Any other refusal (a bad value, a read-only server) is the
// save's own: it is refused with a message, and does not wait.
namespace ServerError {

enum class Kind { Temporary, Permanent, Refused };

Kind classify(const QSqlError& error);
// For a permanent error: what is wrong and which setting to fix, in Italian.
QString advice(const QSqlError& error, const ResultsLocation& location);

} // namespace ServerError
