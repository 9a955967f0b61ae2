// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class ButtonLabel;
class Navigator;
class Screen;
class SpeakerControl;

// The navigation every exercise screen repeats: "Menù", "Esco", "Archivio dei risultati" and the speaker
// hotspots, each with the screen's own places and colours.
namespace ExerciseNavigation {

struct Places {
    QRect menu;
    QRect exit;
    QRect archive;
    QRect speakers;
    qreal fontPixels;
    QColor menuResting;
    QColor exitResting;
    QColor archiveResting;
    QColor archiveHover;
    QString speakerOnName;
    QString speakerOffName;
};

struct Labels {
    ButtonLabel* menu;
    ButtonLabel* exit;
    ButtonLabel* archive;
    SpeakerControl* speakers;
};

Labels add(Screen& screen, Navigator& navigator, const Places& places);

} // namespace ExerciseNavigation
