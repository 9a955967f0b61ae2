// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where every teacher's screen has its title, its status line and its "TORNA" and "Esco" on the 1024x768
// canvas; the places of the rest are in each screen's own table.
namespace TeacherLayout {

inline constexpr CanvasPlace title{{0, 0, 1024, 34}, 20};
inline constexpr CanvasPlace status{{10, 34, 1004, 28}, 14};
// At the bottom right, as on the archive.
inline constexpr CanvasPlace back{{770, 700, 120, 50}, 22};
inline constexpr CanvasPlace exit{{900, 700, 110, 50}, 22};

} // namespace TeacherLayout
