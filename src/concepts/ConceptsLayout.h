// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "ui/CanvasPlace.h"

// Where the conceptualization screen's controls sit on the 1024x768 canvas.
namespace ConceptsLayout {

// The text, with a bar before it, and what it asks to find.
inline constexpr QRect textBar{12, 12, 8, 140};
inline constexpr CanvasPlace text{{24, 12, 620, 140}, 19};
inline constexpr QRect readText{652, 116, 40, 32};
inline constexpr CanvasPlace mustFind{{664, 22, 130, 34}, 17};
inline constexpr CanvasPlace overconceptsToFind{{798, 22, 50, 34}, 19};
inline constexpr CanvasPlace overconceptsWord{{856, 22, 156, 34}, 17};
inline constexpr CanvasPlace andWord{{664, 66, 126, 34}, 17};
inline constexpr CanvasPlace conceptsToFind{{798, 66, 50, 34}, 19};
inline constexpr CanvasPlace conceptsWord{{856, 66, 156, 34}, 17};
inline constexpr CanvasPlace answerFirst{{24, 158, 400, 24}, 15};

// The four questions' frames, left to right, and a check box inside a frame, row by row from the top.
inline constexpr CanvasPlace periodFrame{{20, 188, 150, 116}, 15};
inline constexpr CanvasPlace durationFrame{{180, 188, 150, 116}, 15};
inline constexpr CanvasPlace timeFrame{{340, 188, 200, 116}, 15};
inline constexpr CanvasPlace placeFrame{{550, 188, 150, 116}, 15};
constexpr CanvasPlace option(const QRect& frame, int row)
{
    return {{8, 24 + row * 30, frame.width() - 16, 26}, 14};
}

// The answers to the questions.
inline constexpr CanvasPlace resultsCaption{{766, 190, 222, 24}, 16};
inline constexpr CanvasPlace answersRightCaption{{766, 218, 100, 24}, 14};
inline constexpr CanvasPlace answersWrongCaption{{888, 218, 100, 24}, 14};
inline constexpr CanvasPlace answersRight{{766, 248, 100, 44}, 22};
inline constexpr CanvasPlace answersWrong{{888, 248, 100, 44}, 22};

// The overconcepts in rows of four under their banner, then the concept boxes in rows of four under theirs.
inline constexpr int choicesPerRow = 4;
inline constexpr CanvasPlace overconceptsBanner{{20, 318, 700, 26}, 15};
inline constexpr CanvasPlace firstOverconcept{{20, 350, 170, 34}, 15};
inline constexpr QPoint overconceptPitch{178, 40};
inline constexpr CanvasPlace conceptsBanner{{20, 436, 700, 26}, 15};
inline constexpr CanvasPlace firstConcept{{20, 468, 170, 42}, 13};
inline constexpr QPoint conceptPitch{178, 48};

// The counters of this exercise and the totals, with their column and row captions.
inline constexpr CanvasPlace rightCaption{{862, 320, 74, 24}, 13};
inline constexpr CanvasPlace wrongCaption{{936, 320, 76, 24}, 13};
inline constexpr CanvasPlace overconceptsRow{{740, 348, 124, 30}, 13};
inline constexpr CanvasPlace conceptsRow{{740, 386, 124, 30}, 13};
inline constexpr CanvasPlace overconceptsRight{{868, 348, 62, 30}, 17};
inline constexpr CanvasPlace overconceptsWrong{{942, 348, 62, 30}, 17};
inline constexpr CanvasPlace conceptsRight{{868, 386, 62, 30}, 17};
inline constexpr CanvasPlace conceptsWrong{{942, 386, 62, 30}, 17};
inline constexpr CanvasPlace totalRightCaption{{856, 436, 80, 24}, 13};
inline constexpr CanvasPlace totalWrongCaption{{936, 436, 76, 24}, 13};
inline constexpr CanvasPlace totalOverconceptsRow{{740, 464, 124, 30}, 13};
inline constexpr CanvasPlace totalConceptsRow{{740, 502, 124, 30}, 13};
inline constexpr CanvasPlace totalOverconceptsRight{{868, 464, 62, 30}, 17};
inline constexpr CanvasPlace totalOverconceptsWrong{{942, 464, 62, 30}, 17};
inline constexpr CanvasPlace totalConceptsRight{{868, 502, 62, 30}, 17};
inline constexpr CanvasPlace totalConceptsWrong{{942, 502, 62, 30}, 17};

// The group buttons left to right, the help with its read-aloud control, and the next exercise.
inline constexpr CanvasPlace firstGroup{{20, 620, 68, 40}, 15};
inline constexpr QPoint groupStep{74, 0};
inline constexpr CanvasPlace help{{20, 672, 242, 40}, 15};
inline constexpr QRect readHelp{270, 676, 40, 32};
inline constexpr CanvasPlace next{{330, 620, 300, 92}, 20};

// The navigation labels, each on its round-ended shape, and the speakers.
inline constexpr QRect archiveShape{654, 620, 206, 44};
inline constexpr QRect menuShape{876, 620, 136, 44};
inline constexpr QRect exitShape{876, 672, 136, 44};
inline constexpr CanvasPlace archive{{660, 624, 194, 36}, 14};
inline constexpr CanvasPlace menu{{880, 624, 128, 36}, 18};
inline constexpr CanvasPlace exit{{880, 676, 128, 36}, 18};
inline constexpr QRect speakers{724, 674, 96, 48};

} // namespace ConceptsLayout
