// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the slide shown again sits on the canvas of the screen it covers.
namespace SlideReviewLayout {

inline constexpr CanvasPlace statement{{40, 24, 944, 56}, 17};
// Slide pictures are 800 x 600.
inline constexpr QRect picture{40, 96, 440, 330};
inline constexpr CanvasPlace text{{504, 96, 480, 560}, 15};
inline constexpr CanvasPlace close{{40, 680, 460, 36}, 20};

} // namespace SlideReviewLayout
