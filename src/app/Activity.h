// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "store/Schema.h"

class QWidget;
struct ScreenContext;

// What the program knows of an activity. Each activity's folder gives one; the program lists them, and the
// menu, the identification panel and the "Altri LABORATORI" frames all read that list.
struct Activity {
    // The key the menu asks for (requestedActivity).
    QString key;
    QString screen;
    // The results table identification makes the pupil's row in; none for the archive.
    std::optional<Schema::ResultsTable> table;
    // Its link in the other exercises' "Altri LABORATORI" frames; empty when it has none.
    QString otherLabsCaption;
    std::function<QWidget*(ScreenContext&)> create;
};
