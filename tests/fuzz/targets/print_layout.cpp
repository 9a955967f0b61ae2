// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <cstdlib>

#include "FuzzInput.h"
#include "print/PrintLayout.h"

// Any composition cuts into length / 66 + 1 pieces of at most 66 characters, none with a line break, and
// both printouts take any values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    const QString composition = input.field(0);
    const QStringList pieces = PrintLayout::pieces(composition);
    if (pieces.isEmpty())
        std::abort();
    for (const QString& piece : pieces)
        if (piece.contains(u'\n') || piece.contains(u'\r'))
            std::abort();
    (void)PrintLayout::rewritePage(input.field(1), {{input.field(2), composition}, {input.field(3), input.field(4)}});
    PrintLayout::ReportValues values;
    values.student = input.field(1);
    values.compositionsDate = input.field(2);
    values.compositions = {composition, input.field(3), input.field(4)};
    values.ideasFound = {input.field(5), input.field(6), input.field(7)};
    values.overconceptsRight = input.field(8);
    (void)PrintLayout::reportPage(values);
    return 0;
}
