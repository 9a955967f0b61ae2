// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPoint>

#include "ui/CanvasPlace.h"

// Where the schemes screen's controls sit on the 1024x768 canvas: the diagram at the left, the column of texts
// beside it and the arrows and commands at the right. The places inside a panel are from the panel's corner.
namespace SchemeLayout {

// The diagram is drawn a quarter larger than its twips, 12 to a canvas pixel, so that it fills the left two
// thirds of the canvas and the longest text still fits the smallest box.
inline constexpr int twipsPerCanvasPixel = 12;
inline constexpr CanvasPlace diagram{{0, 0, 590, 705}, 13};

inline constexpr QRect textPanel{598, 8, 206, 696};
// The six texts, from the first down the panel.
inline constexpr CanvasPlace firstText{{8, 8, 190, 106}, 13};
inline constexpr QPoint textStep{0, 114};

inline constexpr QRect countersPanel{812, 8, 204, 60};
inline constexpr CanvasPlace rightCaption{{8, 6, 148, 22}, 13};
inline constexpr CanvasPlace rightCount{{156, 6, 42, 22}, 14};
inline constexpr CanvasPlace wrongCaption{{8, 32, 148, 22}, 13};
inline constexpr CanvasPlace wrongCount{{156, 32, 42, 22}, 14};

inline constexpr QRect arrowPanel{812, 76, 204, 222};
// The six arrows, in rows of two from the first; the pitch is the step to the next column and the next row.
inline constexpr CanvasPlace firstArrow{{24, 12, 64, 64}, 12};
inline constexpr int arrowsPerRow = 2;
inline constexpr QPoint arrowPitch{92, 70};

inline constexpr CanvasPlace menu{{852, 306, 124, 34}, 20};
inline constexpr QRect speakers{868, 348, 96, 48};
inline constexpr CanvasPlace schemesCaption{{812, 402, 204, 20}, 13};
inline constexpr CanvasPlace schemes{{832, 424, 164, 28}, 14};
inline constexpr QRect otherLabs{812, 460, 204, 132};
inline constexpr QRect archivePanel{812, 600, 204, 44};
inline constexpr CanvasPlace archive{{816, 604, 196, 36}, 13};
inline constexpr CanvasPlace exit{{852, 652, 124, 40}, 20};
inline constexpr CanvasPlace instructions{{8, 712, 1008, 50}, 15};

// The diagram, then the column of texts, then the arrows and the commands on the right.
inline constexpr QRect diagramArea{0, 0, 594, 708};
inline constexpr QRect textsArea{594, 0, 214, 708};

} // namespace SchemeLayout
