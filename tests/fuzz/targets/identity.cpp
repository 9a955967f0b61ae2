// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <cstdlib>

#include "FuzzInput.h"
#include "app/Identity.h"
#include "store/Schema.h"

// Whatever is typed into NOME and COGNOME, a valid identity fits the key of a results row, has no outer
// blanks, and is the same for the same name typed again with other outer blanks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    const QString nome = input.field(0);
    const QString cognome = input.field(1);
    const Identity identity = buildIdentity(nome, cognome);
    if (identity.valid) {
        if (identity.text.size() > Schema::maxNomeLength || identity.text != identity.text.trimmed() ||
            identity.tooLong)
            std::abort();
        if (buildIdentity(QStringLiteral("  ") + nome + u' ', cognome + u' ').text != identity.text)
            std::abort();
    }
    return 0;
}
