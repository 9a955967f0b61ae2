// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the observation screen's controls sit on the 1024x768 canvas: the statements at the left, the picture
// at the right, the score and the choice of picture under them and a bar of commands at the bottom.
namespace ObservationLayout {

inline constexpr CanvasPlace statements{{8, 8, 500, 346}, 14};
inline constexpr QRect readAloud{468, 358, 40, 32};
// The pictures are 4:3.
inline constexpr QRect picture{516, 8, 500, 375};
inline constexpr QRect divider{8, 396, 500, 10};
inline constexpr CanvasPlace instructions{{8, 412, 500, 52}, 15};
inline constexpr CanvasPlace check{{516, 396, 220, 64}, 15};
inline constexpr CanvasPlace pointsCaption{{746, 400, 200, 26}, 15};
inline constexpr CanvasPlace points{{950, 400, 60, 26}, 18};
inline constexpr CanvasPlace maximumCaption{{746, 432, 200, 26}, 15};
inline constexpr CanvasPlace maximum{{950, 432, 60, 26}, 18};
inline constexpr CanvasPlace choiceCaption{{8, 480, 420, 26}, 14};
inline constexpr CanvasPlace choice{{8, 510, 300, 32}, 14};
inline constexpr QRect otherLabs{516, 480, 230, 150};

// The bar of commands along the bottom.
inline constexpr QRect commandBar{0, 700, 1024, 68};
inline constexpr CanvasPlace menu{{40, 712, 140, 44}, 18};
inline constexpr QRect speakers{330, 708, 96, 48};
inline constexpr QRect archivePanel{556, 708, 260, 52};
inline constexpr CanvasPlace archive{{566, 712, 240, 44}, 18};
inline constexpr CanvasPlace exit{{860, 712, 140, 44}, 18};

// The statements and their read-aloud control first, then the picture and the rest of the screen.
inline constexpr QRect statementsArea{0, 0, 512, 396};

} // namespace ObservationLayout
