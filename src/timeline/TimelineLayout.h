// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "timeline/GaugeView.h"
#include "ui/CanvasPlace.h"

// Where the time line's controls sit on the 1024x768 canvas: the gauge column at the left, the slide at the
// right.
namespace TimelineLayout {

// The gauge column.
inline constexpr CanvasPlace heading{{40, 14, 249, 30}, 15};
inline constexpr QRect gauge{40, 48, GaugeView::canvasPixels, GaugeView::canvasPixels};
inline constexpr QRect holdOval{20, 306, 290, 120};
inline constexpr CanvasPlace hold{{52, 318, 226, 96}, 14};
inline constexpr QRect jumpBackOval{20, 436, 140, 68};
inline constexpr CanvasPlace jumpBack{{30, 442, 120, 56}, 13};
inline constexpr QRect jumpForwardOval{170, 436, 140, 68};
inline constexpr CanvasPlace jumpForward{{180, 442, 120, 56}, 13};
inline constexpr CanvasPlace counter{{20, 514, 170, 32}, 15};
inline constexpr CanvasPlace counterUnit{{190, 514, 120, 32}, 15};
inline constexpr CanvasPlace eraList{{20, 554, 290, 198}, 13};

// The slide.
inline constexpr CanvasPlace title{{330, 14, 674, 34}, 18};
// Slide pictures are 800 x 600; they fit a 4:3 area.
inline constexpr QRect picture{467, 54, 400, 300};
inline constexpr CanvasPlace previous{{467, 362, 190, 30}, 16};
inline constexpr CanvasPlace next{{677, 362, 190, 30}, 16};
inline constexpr QRect readAloud{962, 360, 40, 32};
inline constexpr CanvasPlace text{{330, 400, 674, 300}, 15};
inline constexpr CanvasPlace menu{{330, 712, 150, 40}, 22};
inline constexpr QRect speakers{580, 708, 96, 48};
inline constexpr CanvasPlace exit{{854, 712, 150, 40}, 22};

// The gauge column first, then the slide.
inline constexpr QRect gaugeColumnArea{0, 0, 320, 768};
inline constexpr QRect slideArea{320, 0, 704, 768};

} // namespace TimelineLayout
