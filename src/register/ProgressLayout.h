// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>

#include "ui/CanvasPlace.h"

// Where the table of one pupil's progress, and its columns, sit on the 1024x768 canvas, under the title and status line
// of TeacherLayout.
namespace ProgressLayout {

inline constexpr CanvasPlace table{{10, 70, 1004, 616}, 14};
inline constexpr std::array<int, 5> columnWidths{460, 130, 130, 130, 130};

} // namespace ProgressLayout
