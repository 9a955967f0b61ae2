// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

#include "ui/CanvasPlace.h"
#include "ui/OtherLabsFrame.h"
#include "ui/Theme.h"

class ButtonLabel;
class Screen;
class SpeakerControl;
struct ScreenContext;

// The controls every activity screen repeats, placed on the screen's canvas and wired to the navigator:
// "Menù", the exit label, the archive link, the speaker pair and the "Altri LABORATORI" frame. Each
// screen gives its own places and its own resting and hover colours.
class CommonLabels final {
public:
    struct Look {
        CanvasPlace place;
        QColor resting = Theme::pink;
        QColor hover = Theme::hoverRed;
    };

    CommonLabels(Screen& screen, ScreenContext& context);

    // "Menù" (Labmenù) back to the main menu.
    ButtonLabel* menu(const Look& look);
    // The exit label (Labesci) with the screen's own caption, blanks included.
    ButtonLabel* exit(const QString& caption, const Look& look);
    // "Archivio dei risultati" (LabArchivio); what the screen holds is stored first.
    ButtonLabel* archive(const Look& look);
    // The speaker picture with its two hotspots, named as the screen's layout names them.
    SpeakerControl* speakers(const QString& onName, const QString& offName, const QRect& rect);
    // The frame of links to every other exercise that has one, each showing its screen directly.
    OtherLabsFrame* otherLabs(const QRect& rect);

private:
    ButtonLabel* label(const QString& objectName, const QString& caption, const Look& look);

    Screen& m_screen;
    ScreenContext& m_context;
};
