// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>

#include "print/PrintOutcome.h"
#include "print/PrintPage.h"

// What the printing module gives the program: a page typed on the default printer, or saved as a PDF.
class PrintModule {
public:
    virtual ~PrintModule() = default;
    virtual PrintOutcome print(const PrintPage& page, const QString& pupil) = 0;
};

#define PrintModule_iid "it.velandoria.PrintModule/1"
Q_DECLARE_INTERFACE(PrintModule, PrintModule_iid)
