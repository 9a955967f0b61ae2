// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the tables screen's controls sit on the 1024x768 canvas.
namespace TablesLayout {

inline constexpr CanvasPlace grid{{8, 6, 1008, 296}, 11};
inline constexpr CanvasPlace instructions{{8, 310, 436, 52}, 14};
inline constexpr CanvasPlace items{{452, 310, 564, 450}, 12};
inline constexpr CanvasPlace check{{8, 372, 220, 64}, 15};
inline constexpr CanvasPlace rightCaption{{240, 374, 110, 28}, 16};
inline constexpr CanvasPlace rightCount{{356, 374, 70, 28}, 18};
inline constexpr CanvasPlace wrongCaption{{240, 408, 110, 28}, 16};
inline constexpr CanvasPlace wrongCount{{356, 408, 70, 28}, 18};
inline constexpr CanvasPlace choiceCaption{{8, 450, 300, 24}, 13};
inline constexpr CanvasPlace choice{{8, 476, 300, 32}, 14};
inline constexpr QRect otherLabs{8, 522, 230, 150};
inline constexpr CanvasPlace archive{{252, 530, 188, 56}, 17};
inline constexpr CanvasPlace menu{{252, 596, 90, 34}, 17};
inline constexpr CanvasPlace exit{{350, 596, 90, 34}, 17};
inline constexpr QRect speakers{300, 640, 96, 48};
// The exercise first, the table and the list it is filled from, then the column of commands on the left.
inline constexpr QRect tableArea{0, 0, 1024, 306};
inline constexpr QRect listArea{448, 306, 576, 462};

} // namespace TablesLayout
