// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

#include "print/PrintPage.h"
#include "register/RegisterData.h"

// The register as the typewriter printer types it: a heading, then three lines per pupil in the order
// shown on screen. Every line fits the printer's width.
namespace RegisterPrint {

inline constexpr int lineWidth = 72;

// selection says what the teacher chose to see ("Classe 2B", "Tutte le classi", the search).
PrintPage page(const std::vector<const RegisterPupil*>& pupils, const QString& selection, const QString& printedOn);

} // namespace RegisterPrint
