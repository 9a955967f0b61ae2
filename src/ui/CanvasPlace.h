// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QRect>
#include <QtGlobal>

// Where a control sits on its screen's canvas, and the size of its type in canvas pixels (0: the control's
// own). Each screen keeps the places of its controls in one table of these, in its folder.
struct CanvasPlace {
    QRect rect;
    qreal fontPixels = 0;
};
