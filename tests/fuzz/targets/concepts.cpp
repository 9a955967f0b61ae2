// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "FuzzInput.h"
#include "concepts/ConceptCatalogue.h"

// Any catalogue and help text: reading them and asking for every text and overconcept never fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    const qsizetype cut = input.bytes.indexOf('\0');
    const ConceptCatalogue catalogue = ConceptCatalogue::fromFiles(input.bytes.left(cut < 0 ? input.bytes.size() : cut),
                                                                   cut < 0 ? QByteArray() : input.bytes.mid(cut + 1));
    for (int n = 0; n <= ConceptCatalogue::textCount + 1; ++n) {
        const ConceptText& text = catalogue.text(n);
        for (const QString& name : text.overconcepts)
            (void)catalogue.overconcept(name);
    }
    (void)catalogue.helpText();
    return 0;
}
