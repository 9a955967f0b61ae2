// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/Identity.h"

#include "store/PupilName.h"
#include "store/Schema.h"

namespace {
// A letter typed as base plus combining accent must give the same row as the precomposed letter, and an
// invisible character or a doubled blank must not make a second pupil who looks the same.
QString normalised(const QString& part)
{
    return PupilName::cleaned(part).normalized(QString::NormalizationForm_C).toUpper();
}
} // namespace

Identity buildIdentity(const QString& nome, const QString& cognome)
{
    const QString first = normalised(nome);
    const QString last = normalised(cognome);
    Identity identity{last + QLatin1Char(' ') + first, !first.isEmpty() && !last.isEmpty()};
    identity.tooLong = identity.text.size() > Schema::maxNomeLength;
    identity.valid = identity.valid && !identity.tooLong;
    return identity;
}
