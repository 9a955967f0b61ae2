// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSize>

#include "ui/CanvasPlace.h"

// Where the controls of the panel that asks the pupil's name sit on its own 560x340 canvas.
namespace IdentificationLayout {

inline constexpr QSize canvas{560, 340};
inline constexpr CanvasPlace nomePrompt{{24, 20, 360, 36}, 20};
inline constexpr CanvasPlace nome{{24, 60, 360, 64}, 32};
inline constexpr CanvasPlace cognomePrompt{{24, 150, 360, 36}, 20};
inline constexpr CanvasPlace cognome{{24, 190, 360, 64}, 32};
inline constexpr CanvasPlace confirm{{408, 20, 132, 234}, 26};
inline constexpr CanvasPlace back{{340, 280, 200, 44}, 22};
// The two names in the left column first, then the button beside them and the way back below.
inline constexpr QRect namesArea{0, 0, 396, 270};

} // namespace IdentificationLayout
