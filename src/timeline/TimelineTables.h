// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <vector>

// Colours as #RRGGBB numbers: the core needs no GUI library.
using Rgb = quint32;

// The fixed tables of the journey through time: eras, gauge regions and chapters.
namespace TimelineTables {

constexpr int eraCount = 10;
constexpr int lastEra = eraCount - 1;

// The gauge is measured in twips, 15 to a pixel; its outer width serves the steps and the regions alike.
constexpr int gaugeWidth = 3735;
constexpr int unitsPerPixel = 15;
constexpr int stepWidth = 10;
constexpr int rowHeight = 30;
// The first hold after a jump starts one pixel above the jump's last line.
constexpr int penLiftAfterJump = 15;
constexpr int yearsPerStep = 120;
constexpr Rgb black = 0x000000;

struct Era {
    QString opening;
    int threshold;
    QString yearText;
    QString listItem;
    QString title;
    Rgb fill;
    int track;
};

struct GaugeRect {
    QPoint from;
    QPoint to;
};

// The region of the gauge an era owns, refilled by a jump forward and blacked out by a jump back.
struct Region {
    std::vector<GaugeRect> rects;
    QPoint start;
};

struct Chapter {
    QString procedure;
    int endIndex; // the slide index that ends the chapter; slides run from 0 to endIndex - 1
    QString topic;
    int lastSlideEnablingPrevious; // "chopper" enables the back label again at its second slide
};

const std::array<Era, eraCount>& eras();
const Era& era(int index);
// Eras 0 to 8; the start of history has no region.
const Region& region(int index);
// Eras 1 to 8; null for the introduction and the start of history.
const Chapter* chapter(int eraIndex);

} // namespace TimelineTables
