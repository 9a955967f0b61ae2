// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/ActivityRoutes.h"

#include <array>

#include "app/ScreenNames.h"

namespace ActivityRoutes {

// Compares the key exactly, case included: "tabella" finds its route, "Tabella" does not.
std::optional<ActivityRoute> forKey(const QString& key)
{
    using T = Schema::ResultsTable;
    // Built on the first call and kept for later ones; callers receive a copy of the entry.
    static const std::array<ActivityRoute, 7> routes = {{
        {QStringLiteral("questionario"), T::Questionari, ScreenNames::questionnaire},
        {QStringLiteral("tabella"), T::Tabelle, ScreenNames::tables},
        {QStringLiteral("schema"), T::Schemi, ScreenNames::schemes},
        {QStringLiteral("osserva"), T::Osserva, ScreenNames::observation},
        {QStringLiteral("rielabora"), T::Rielabora, ScreenNames::rewrite},
        {QStringLiteral("concetti"), T::Concetti, ScreenNames::concepts},
        {archive, std::nullopt, ScreenNames::archive},
    }};
    for (const ActivityRoute& route : routes)
        if (route.key == key)
            return route;
    // An unknown key gives no route at all, unlike the archive, which has a route but no table.
    return std::nullopt;
}

} // namespace ActivityRoutes
