// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/TextPrinterModule.h"

#include "print/TextPrinter.h"

PrintOutcome TextPrinterModule::print(const PrintPage& page, const QString& pupil)
{
    return TextPrinter::print(page, pupil);
}
