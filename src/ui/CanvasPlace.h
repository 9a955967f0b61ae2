// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

// Where a control sits on its screen's canvas, and the size of its type in canvas pixels (0: the control's
// own). Each screen keeps the places of its controls in one table of these, in its folder.
struct CanvasPlace {
    QRect rect;
    qreal fontPixels = 0;

    constexpr CanvasPlace translated(QPoint offset) const { return {rect.translated(offset), fontPixels}; }
};

// Rows, columns and grids of like controls are given in a table by the first one's place and a step.

// The place (a CanvasPlace or a bare QRect) n steps on from the first of a row or a column.
template <class Place> constexpr Place stepped(const Place& first, int n, QPoint step)
{
    return first.translated(step * n);
}

// The index-th of a grid read row by row, perRow to a row: pitch.x() on to the next column, pitch.y() down to
// the next row.
template <class Place> constexpr Place inGrid(const Place& first, int index, int perRow, QPoint pitch)
{
    return first.translated(QPoint(index % perRow * pitch.x(), index / perRow * pitch.y()));
}
