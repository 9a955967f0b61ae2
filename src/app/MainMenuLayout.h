// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the main menu's pictures and items sit on the 1024x768 canvas.
namespace MainMenuLayout {

inline constexpr QRect topStrip{0, 0, 1024, 48};
inline constexpr QRect bottomStrip{0, 720, 1024, 48};
inline constexpr QRect largePicture{32, 60, 440, 330};
// The picture of the item under the pointer, in its frame, and what the item does under it.
inline constexpr QRect pictureFrame{550, 58, 444, 334};
inline constexpr QRect hoverPicture{552, 60, 440, 330};
inline constexpr CanvasPlace description{{552, 400, 440, 86}, 19};
inline constexpr CanvasPlace workshopsHeading{{552, 488, 440, 40}, 24};
inline constexpr QRect speakers{32, 624, 160, 80};

// The items by their names: the time line over the large picture at the top left, the workshops grouped
// under their heading at the right.
struct ItemPlace {
    const char* objectName;
    CanvasPlace place;
};
inline constexpr ItemPlace items[] = {
    {"LabVelandoria", {{48, 306, 408, 64}, 46}}, {"Labquest", {{32, 420, 440, 52}, 30}},
    {"Labconcetti", {{32, 480, 440, 52}, 26}},   {"Labarchivio", {{32, 540, 440, 52}, 26}},
    {"Labtabella", {{552, 530, 214, 48}, 26}},   {"Labosserva", {{778, 530, 214, 48}, 26}},
    {"Labschemi", {{552, 582, 214, 48}, 26}},    {"LabRIELABORA", {{778, 582, 214, 70}, 26}},
    {"Labesci", {{832, 664, 160, 44}, 26}},
};

} // namespace MainMenuLayout
