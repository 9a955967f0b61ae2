// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the archive screen's controls sit on the 1024x768 canvas.
namespace ArchiveLayout {

// A band across the top with the pupil's name.
inline constexpr CanvasPlace header{{0, 0, 1024, 26}, 18};

// The grids in two rows of two, each under its caption; a grid is as tall as its rows. The second row starts
// under the tallest grid there is, of eleven rows under its header.
inline constexpr int gridRowHeight = 34;
inline constexpr qreal gridFontPixels = 15;
constexpr QRect grid(int index, int dataRows)
{
    const int top = index / 2 == 0 ? 62 : 62 + 12 * gridRowHeight + 4 + 40;
    return {8 + index % 2 * 372, top, 364, (dataRows + 1) * gridRowHeight + 4};
}
constexpr CanvasPlace gridCaption(const QRect& grid)
{
    return {{grid.x(), grid.y() - 28, grid.width(), 26}, 17};
}

// The search by name, in its frame.
inline constexpr QRect searchFrame{756, 34, 260, 300};
inline constexpr CanvasPlace nomeCaption{{766, 40, 240, 56}, 15};
inline constexpr CanvasPlace nome{{766, 98, 240, 36}, 18};
inline constexpr CanvasPlace cognomeCaption{{766, 140, 240, 50}, 15};
inline constexpr CanvasPlace cognome{{766, 192, 240, 36}, 18};
inline constexpr CanvasPlace search{{766, 240, 240, 84}, 20};

// The link to the report in its frame, the class register, the speakers, TORNA on its stone and the exit.
inline constexpr QRect reportFrame{756, 346, 260, 104};
inline constexpr CanvasPlace report{{764, 352, 244, 92}, 16};
inline constexpr CanvasPlace classRegister{{756, 456, 260, 30}, 16};
inline constexpr QRect speakers{838, 488, 96, 44};
inline constexpr QRect stone{796, 536, 180, 60};
inline constexpr CanvasPlace torna{{812, 548, 148, 36}, 22};
inline constexpr CanvasPlace exit{{826, 620, 120, 40}, 22};

} // namespace ArchiveLayout
