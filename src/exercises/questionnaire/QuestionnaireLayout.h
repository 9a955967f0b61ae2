// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the questionnaire's controls sit on the 1024x768 canvas.
namespace QuestionnaireLayout {

inline constexpr CanvasPlace title{{16, 10, 992, 42}, 22};
// "V    F" over the boxes.
inline constexpr CanvasPlace boxesHeader{{704, 53, 90, 21}, 17};

// The first of the ten statements and its controls; each next row is one rowStep lower.
inline constexpr QPoint rowStep{0, 50};
inline constexpr CanvasPlace statement{{16, 74, 556, 46}, 15};
inline constexpr QRect readAloud{578, 81, 40, 32};
inline constexpr CanvasPlace review{{624, 85, 68, 24}, 14};
inline constexpr CanvasPlace vero{{700, 84, 56, 26}, 14};
// The F boxes are as far from the V boxes as "V    " is wide in the header.
inline constexpr CanvasPlace falso{{760, 84, 30, 26}, 14};
// The side of the boxes' indicators, which the style would otherwise draw at a fixed size.
inline constexpr int boxSide = 20;

inline constexpr CanvasPlace score{{700, 584, 90, 40}, 16};
inline constexpr CanvasPlace check{{810, 500, 198, 76}, 15};
inline constexpr CanvasPlace topicsCaption{{16, 582, 560, 24}, 15};
inline constexpr CanvasPlace topics{{16, 610, 340, 34}, 16};

// The column of commands on the right.
inline constexpr CanvasPlace back{{810, 74, 198, 62}, 17};
inline constexpr CanvasPlace archive{{810, 152, 198, 30}, 17};
inline constexpr CanvasPlace menu{{810, 196, 198, 30}, 17};
inline constexpr CanvasPlace exit{{810, 240, 198, 30}, 17};
inline constexpr QRect speakers{860, 290, 96, 48};

inline constexpr QRect pictureStrip{0, 656, 1024, 112};

// The exercise first, the statements and their check, then the column of commands on the right and the
// topics below.
inline constexpr QRect statementsArea{0, 60, 800, 520};
inline constexpr QRect checkArea{800, 490, 224, 96};
inline constexpr QRect commandsArea{800, 60, 224, 430};

} // namespace QuestionnaireLayout
