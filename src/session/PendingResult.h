// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include "store/Answer.h"
#include "store/Schema.h"

// A result as it was earned: the pupil who earned it, its table, its fields and the answers behind them. It
// goes under that pupil whoever is at the screen when it is finally stored.
struct PendingResult {
    QString identity;
    Schema::ResultsTable table;
    Schema::FieldValues fields;
    Answers answers;
};
