// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/CommonLabels.h"

#include "app/music/MusicPlayer.h"

#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "ui/ButtonLabel.h"
#include "ui/Screen.h"
#include "ui/SpeakerControl.h"

// Builds the controls that activity screens share as children of the given screen, and wires their
// signals to the navigator and the music player. The text labels go through one private helper
// that sets name, font, colours and place, while the speakers and the links frame are placed
// directly. No connection refers to this object, so it may be gone before the first click.
CommonLabels::CommonLabels(Screen& screen, ScreenContext& context) : m_screen(screen), m_context(context) {}

ButtonLabel* CommonLabels::label(const QString& objectName, const QString& caption, const Look& look)
{
    auto* label = new ButtonLabel(caption, look.resting, &m_screen);
    label->setObjectName(objectName);
    label->setHoverColour(look.hover);
    label->setFont(Theme::font(Theme::sans, true));
    return m_screen.place(label, look.place);
}

ButtonLabel* CommonLabels::menu(const Look& look)
{
    ButtonLabel* menu = label(QStringLiteral("Labmenù"), QStringLiteral("Menù"), look);
    QObject::connect(menu, &ButtonLabel::clicked, &m_context.navigator, &Navigator::backToMenu);
    return menu;
}

ButtonLabel* CommonLabels::exit(const QString& caption, const Look& look)
{
    ButtonLabel* exit = label(QStringLiteral("Labesci"), caption, look);
    QObject::connect(exit, &ButtonLabel::clicked, &m_context.navigator, &Navigator::exitProgram);
    return exit;
}

ButtonLabel* CommonLabels::archive(const Look& look)
{
    ButtonLabel* archive = label(QStringLiteral("LabArchivio"), QStringLiteral("Archivio dei risultati"), look);
    QObject::connect(archive, &ButtonLabel::clicked, &m_context.navigator, &Navigator::openArchive);
    return archive;
}

SpeakerControl* CommonLabels::speakers(const QString& onName, const QString& offName, const QRect& rect)
{
    auto* speakers = m_screen.place(new SpeakerControl(onName, offName, &m_screen), rect);
    QObject::connect(speakers, &SpeakerControl::musicOnRequested, &m_context.navigator, &Navigator::musicOn);
    QObject::connect(speakers, &SpeakerControl::musicOffRequested, &m_context.navigator, &Navigator::musicOff);
    MusicPlayer& music = m_context.music;
    QObject::connect(&music, &MusicPlayer::playingChanged, speakers, &SpeakerControl::showMusic);
    // The connection brings only later signals, so the present state is handed over once here;
    // otherwise a screen built while music plays would not show it until the next signal.
    speakers->showMusic(music.isPlaying());
    return speakers;
}

OtherLabsFrame* CommonLabels::otherLabs(const QRect& rect)
{
    std::vector<OtherLabsFrame::Link> links;
    // An empty caption or a screen named like this one gives no link. The screen's object name
    // must therefore be set before this call, or the frame would also link to the screen it sits
    // on.
    for (const Activity& activity : m_context.navigator.activities())
        if (!activity.otherLabsCaption.isEmpty() && activity.screen != m_screen.objectName())
            links.push_back({activity.otherLabsCaption, activity.screen});
    auto* frame = m_screen.place(new OtherLabsFrame(links, &m_screen), rect);
    // The screen may build its labels with a short-lived CommonLabels: capture the navigator, not this.
    Navigator& navigator = m_context.navigator;
    // With the navigator as context object, Qt drops the connection if the navigator goes first,
    // so the captured reference is not used after that.
    QObject::connect(frame, &OtherLabsFrame::linkClicked, &navigator,
                     [&navigator](const QString& screen) { navigator.showScreen(screen); });
    return frame;
}
