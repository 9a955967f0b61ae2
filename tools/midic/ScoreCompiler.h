// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include "Score.h"

// Reads the note language described in tools/midic/README.md.
class ScoreCompiler final {
public:
    struct Result {
        Score score;
        QString error; // "riga N: ..." for the first fault found; empty on success
        bool ok() const { return error.isEmpty(); }
    };

    static Result compile(const QString& source);
};
