// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the rielaboration screen's controls sit on the 1024x768 canvas.
namespace RewriteLayout {

// The first theme's row: its prompt and read-aloud control, the box, the check and the character count; the
// other themes' rows follow one step lower each.
inline constexpr CanvasPlace prompt{{8, 8, 684, 40}, 14};
inline constexpr QRect readPrompt{700, 12, 40, 32};
inline constexpr CanvasPlace box{{8, 50, 660, 80}, 16};
inline constexpr QRect check{676, 50, 64, 50};
inline constexpr CanvasPlace characters{{676, 104, 64, 26}, 15};
inline constexpr QPoint themeStep{0, 128};

// The instruction under the boxes, and the list of central ideas shown over it.
inline constexpr CanvasPlace instruction{{8, 392, 732, 368}, 15};
inline constexpr CanvasPlace ideas{{16, 450, 716, 302}, 15};

// The right-hand column. Each count stands in the gap its caption leaves: their left edges (and the found
// count's width, the captions' widths but the first) are measured from the caption's type at run time.
inline constexpr int column = 756;
inline constexpr CanvasPlace foundCaption{{column, 14, 1024 - column, 30}, 14};
inline constexpr CanvasPlace foundCount{{column, 10, 0, 38}, 20};
inline constexpr CanvasPlace couldFindCaption{{column, 48, 0, 30}, 14};
inline constexpr CanvasPlace offeredCount{{column, 44, 32, 38}, 20};
inline constexpr QRect speakers{840, 100, 96, 48};
inline constexpr CanvasPlace menu{{808, 164, 160, 40}, 22};
inline constexpr QRect otherLabs{788, 224, 200, 150};
inline constexpr CanvasPlace archive{{column, 400, 260, 40}, 18};
inline constexpr CanvasPlace print{{column, 470, 260, 70}, 18};
inline constexpr CanvasPlace exit{{808, 700, 160, 44}, 22};

// A place of the column at its measured left edge and width.
constexpr CanvasPlace measured(const CanvasPlace& place, int left, int width)
{
    return {{left, place.rect.y(), width, place.rect.height()}, place.fontPixels};
}

} // namespace RewriteLayout
