// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <optional>

#include "store/Schema.h"

// Where each activity key of the menu leads: the results table that identification prepares a row in,
// and the screen that opens.
struct ActivityRoute {
    QString key;
    std::optional<Schema::ResultsTable> table; // none for the archive
    QString screen;
};

namespace ActivityRoutes {
inline const QString archive = QStringLiteral("archivio");
std::optional<ActivityRoute> forKey(const QString& key);
} // namespace ActivityRoutes
