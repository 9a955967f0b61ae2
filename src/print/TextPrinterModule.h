// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "print/PrintModule.h"

// The printing module's root: the text printer over Qt Print Support.
class TextPrinterModule final : public QObject, public PrintModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PrintModule_iid)
    Q_INTERFACES(PrintModule)

public:
    PrintOutcome print(const PrintPage& page, const QString& pupil) override;
};
