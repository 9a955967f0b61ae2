// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/Printing.h"

#include <QStandardPaths>

#include "modules/ModuleLoader.h"
#include "print/PrintModule.h"

// Passes the page to the printing module and returns its outcome; without a module it writes
// nothing and reports the page lost, naming the documents folder.
PrintOutcome Printing::print(const PrintPage& page, const QString& pupil)
{
    if (PrintModule* module = ModuleLoader::find<PrintModule>(ModuleLoader::printing))
        return module->print(page, pupil);
    return PrintOutcome{PrintOutcome::Kind::Lost, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}
