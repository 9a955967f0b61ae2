// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/tables/ExerciseNavigation.h"

#include "app/Navigator.h"
#include "ui/ButtonLabel.h"
#include "ui/Screen.h"
#include "ui/SpeakerControl.h"

namespace {

// Creates the shared navigation controls on an exercise screen and wires them straight to the
// Navigator, so the screen needs no click handlers of its own. The add function builds three
// labels through this helper, adds the speaker control, connects the signals and returns the
// pointers for further adjustment. Captions and object names are fixed here, while positions,
// colours and font size come from Places.
ButtonLabel* navigationLabel(Screen& screen, const QString& name, const QString& caption, const QColor& resting,
                             const QRect& where, qreal fontPixels)
{
    auto* label = new ButtonLabel(caption, resting, &screen);
    label->setObjectName(name);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    label->setFont(font);
    return screen.place(label, where, fontPixels);
}

} // namespace

// The controls are created with the screen as parent, which deletes them; the returned pointers
// are only borrowed and must not outlive it.
ExerciseNavigation::Labels ExerciseNavigation::add(Screen& screen, Navigator& navigator, const Places& places)
{
    Labels labels{};
    labels.menu = navigationLabel(screen, QStringLiteral("Labmenù"), QStringLiteral("Menù"), places.menuResting,
                                  places.menu, places.fontPixels);
    labels.exit = navigationLabel(screen, QStringLiteral("Labesci"), QStringLiteral("Esco"), places.exitResting,
                                  places.exit, places.fontPixels);
    labels.archive = navigationLabel(screen, QStringLiteral("Labarchivio"), QStringLiteral("Archivio dei risultati"),
                                     places.archiveResting, places.archive, places.fontPixels);
    labels.archive->setHoverColour(places.archiveHover);
    labels.speakers = screen.place(new SpeakerControl(places.speakerOnName, places.speakerOffName, &screen),
                                   places.speakers);

    // The navigator must outlive this call; Qt drops each connection by itself when either end is
    // destroyed.
    QObject::connect(labels.menu, &ButtonLabel::clicked, &navigator, &Navigator::backToMenu);
    QObject::connect(labels.exit, &ButtonLabel::clicked, &navigator, &Navigator::exitProgram);
    QObject::connect(labels.archive, &ButtonLabel::clicked, &navigator, &Navigator::openArchive);
    QObject::connect(labels.speakers, &SpeakerControl::musicOnRequested, &navigator, &Navigator::musicOn);
    QObject::connect(labels.speakers, &SpeakerControl::musicOffRequested, &navigator, &Navigator::musicOff);
    return labels;
}
