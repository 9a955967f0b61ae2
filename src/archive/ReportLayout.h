// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the report's controls sit on its 1024x741 canvas.
namespace ReportLayout {

inline constexpr CanvasPlace compositionsTitle{{16, 8, 236, 34}, 22};
inline constexpr CanvasPlace compositionsDate{{260, 8, 328, 34}, 18};

// The first composition's row: its box, and beside it the panel with the caption of the ideas found, the count
// in the caption's gap and the oval marker. The other rows follow one step lower each. The caption is centred
// on the panel and the count, placed within the caption, stands in its gap: their left edges and widths are
// measured from the type at run time.
inline constexpr CanvasPlace box{{16, 48, 572, 120}, 15};
inline constexpr QRect panel{600, 48, 408, 120};
inline constexpr CanvasPlace ideasCaption{{panel.x(), panel.y() + 14, panel.width(), 40}, 14};
inline constexpr CanvasPlace ideasCount{{0, 0, 0, ideasCaption.rect.height()}, 24};
inline constexpr QRect oval{panel.right() - 84, panel.y() + 66, 60, 36};
inline constexpr QPoint rowStep{0, 128};

// The conceptualization totals.
inline constexpr CanvasPlace conceptsTitle{{16, 436, 300, 32}, 22};
inline constexpr CanvasPlace conceptsDate{{324, 436, 264, 32}, 18};
inline constexpr CanvasPlace concepts{{16, 474, 572, 114}, 16};

// The commands, and TORNA on its stone.
inline constexpr CanvasPlace print{{16, 640, 400, 56}, 22};
inline constexpr CanvasPlace exit{{432, 640, 156, 56}, 22};
inline constexpr QRect stone{804, 636, 180, 60};
inline constexpr CanvasPlace torna{{820, 648, 148, 36}, 22};

} // namespace ReportLayout
