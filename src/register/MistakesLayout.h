// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>

#include "ui/CanvasPlace.h"

// Where the controls of what the class gets wrong sit on the 1024x768 canvas, besides those in
// TeacherLayout.
namespace MistakesLayout {

inline constexpr CanvasPlace exerciseCaption{{10, 66, 100, 30}, 16};
inline constexpr CanvasPlace exercise{{110, 66, 320, 30}, 16};
inline constexpr CanvasPlace table{{10, 102, 1004, 560}, 13};
// The canvas widths of its columns: the statement takes what the others leave.
inline constexpr std::array<int, 5> columnWidths{170, 500, 90, 76, 160};
inline constexpr CanvasPlace review{{10, 672, 230, 34}, 17};
inline constexpr CanvasPlace print{{250, 672, 120, 34}, 17};
inline constexpr CanvasPlace exportShown{{380, 672, 120, 34}, 17};
inline constexpr CanvasPlace fileCaption{{10, 716, 50, 30}, 16};
inline constexpr CanvasPlace exportFile{{60, 716, 692, 30}, 16};

} // namespace MistakesLayout
