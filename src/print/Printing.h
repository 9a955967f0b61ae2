// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "print/PrintOutcome.h"
#include "print/PrintPage.h"

// The screens' way to print: the printing module is opened with the first printout.
class Printing final {
public:
    // Where the module cannot be opened nothing can be printed or saved, and the outcome says so.
    static PrintOutcome print(const PrintPage& page, const QString& pupil);
};
