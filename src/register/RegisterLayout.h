// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>

#include "register/RegisterColumns.h"
#include "ui/CanvasPlace.h"

// Where the class register's controls sit on the 1024x768 canvas, besides those in TeacherLayout.
namespace RegisterLayout {

// The search and the class over the table.
inline constexpr CanvasPlace searchCaption{{10, 66, 150, 30}, 16};
inline constexpr CanvasPlace search{{160, 66, 300, 30}, 16};
inline constexpr CanvasPlace classCaption{{480, 66, 70, 30}, 16};
inline constexpr CanvasPlace classChoice{{550, 66, 200, 30}, 16};
inline constexpr CanvasPlace progress{{762, 66, 108, 30}, 16};
inline constexpr CanvasPlace reload{{880, 66, 134, 30}, 16};

inline constexpr CanvasPlace table{{10, 102, 1004, 560}, 13};
// The canvas widths of its columns; a header that needs more gets more.
inline constexpr std::array<int, RegisterColumns::count> columnWidths{
    190, 52, 56, 56, 56, 56, 56, 56, 56, 56, 64, 64, 64, 64, 62, 62, 62, 62, 72, 72, 56, 56, 70, 76, 124};

// What the teacher does with the rows chosen, under the table.
inline constexpr CanvasPlace newClass{{10, 672, 90, 34}, 16};
inline constexpr CanvasPlace giveClass{{104, 672, 136, 34}, 17};
inline constexpr CanvasPlace erase{{250, 672, 196, 34}, 17};
inline constexpr CanvasPlace print{{456, 672, 186, 34}, 17};
inline constexpr CanvasPlace exportShown{{652, 672, 100, 34}, 17};
inline constexpr CanvasPlace fileCaption{{10, 716, 50, 30}, 16};
inline constexpr CanvasPlace exportFile{{60, 716, 456, 30}, 16};
inline constexpr CanvasPlace mistakes{{526, 714, 226, 34}, 15};

// The PIN asked before the register opens.
inline constexpr CanvasPlace gateText{{212, 190, 600, 100}, 17};
inline constexpr CanvasPlace pinCaption{{262, 304, 240, 34}, 16};
inline constexpr CanvasPlace pin{{512, 304, 250, 34}, 16};
inline constexpr CanvasPlace repeatCaption{{262, 348, 240, 34}, 16};
inline constexpr CanvasPlace repeat{{512, 348, 250, 34}, 16};
inline constexpr CanvasPlace open{{412, 404, 200, 44}, 19};

// The panel that asks before results are deleted; the places of its controls are inside the panel.
inline constexpr QRect deletePanel{170, 130, 684, 470};
inline constexpr CanvasPlace deleteSummary{{16, 12, 652, 300}, 16};
inline constexpr CanvasPlace deleteFileCaption{{16, 318, 652, 28}, 15};
inline constexpr CanvasPlace deleteFile{{16, 348, 652, 30}, 15};
inline constexpr CanvasPlace exportFirst{{16, 400, 200, 50}, 18};
inline constexpr CanvasPlace confirmDelete{{242, 400, 200, 50}, 18};
inline constexpr CanvasPlace cancelDelete{{468, 400, 200, 50}, 18};

} // namespace RegisterLayout
