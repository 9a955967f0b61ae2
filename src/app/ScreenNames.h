// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// The names of the program's screens, by which the navigator creates and shows them.
namespace ScreenNames {
inline const QString menu = QStringLiteral("FMenù");
inline const QString identification = QStringLiteral("FRMNOME");
inline const QString timeline = QStringLiteral("velandoria");
inline const QString questionnaire = QStringLiteral("FQuest");
inline const QString tables = QStringLiteral("Ftabella");
inline const QString schemes = QStringLiteral("Fschema");
inline const QString observation = QStringLiteral("FOsserva");
inline const QString concepts = QStringLiteral("fconcetti");
inline const QString rewrite = QStringLiteral("Frielabora");
inline const QString archive = QStringLiteral("Risultati");
inline const QString report = QStringLiteral("Frisulrielabora");
inline const QString classRegister = QStringLiteral("RegistroClasse");
} // namespace ScreenNames
