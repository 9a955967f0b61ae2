// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/ActivityRoutes.h"

#include <array>

namespace ActivityRoutes {

std::optional<ActivityRoute> forKey(const QString& key)
{
    using T = Schema::ResultsTable;
    static const std::array<ActivityRoute, 7> routes = {{
        {QStringLiteral("questionario"), T::Questionari, QStringLiteral("FQuest")},
        {QStringLiteral("tabella"), T::Tabelle, QStringLiteral("Ftabella")},
        {QStringLiteral("schema"), T::Schemi, QStringLiteral("Fschema")},
        {QStringLiteral("osserva"), T::Osserva, QStringLiteral("FOsserva")},
        {QStringLiteral("rielabora"), T::Rielabora, QStringLiteral("Frielabora")},
        {QStringLiteral("concetti"), T::Concetti, QStringLiteral("fconcetti")},
        {archive, std::nullopt, QStringLiteral("Risultati")},
    }};
    for (const ActivityRoute& route : routes)
        if (route.key == key)
            return route;
    return std::nullopt;
}

} // namespace ActivityRoutes
