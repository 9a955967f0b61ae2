// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

struct Identity {
    QString text;
    bool valid = false;
};

// COGNOME, one blank, NOME: each stripped of outer blanks and upper-cased, inner blanks kept. Valid when
// both parts are non-empty. The archive search uses the same rule.
Identity buildIdentity(const QString& nome, const QString& cognome);
