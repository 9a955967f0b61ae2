// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// What the pupil is told when a part of the name is missing, on the panel and in the archive's search.
inline const QString incompleteNameMessage = QStringLiteral("Il tuo nome non è completo..");

struct Identity {
    QString text;
    bool valid = false;
    // Longer than the key of a results row can be, counted after upper-casing.
    bool tooLong = false;
};

// COGNOME, one blank, NOME: each upper-cased, without invisible characters, with every run of blanks made one
// and outer blanks stripped. Valid when
// both parts are non-empty and the whole fits the key of a results row. The archive search uses the same
// rule.
Identity buildIdentity(const QString& nome, const QString& cognome);
