// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/Program.h"

#include <QTimer>

#include "app/IdentificationPanel.h"
#include "app/MainMenu.h"
#include "timeline/TimelineScreen.h"
#include "ui/MessageBox.h"

Program::Program(std::unique_ptr<MidiOutput> output)
    : m_music(m_state, std::move(output)), m_navigator(m_state, m_store, m_music)
{
    m_store.setFailureReporter([](const QString& message) { MessageBox::inform(nullptr, message); });
    registerScreens();
}

Program::~Program() = default;

void Program::registerScreens()
{
    Navigator& n = m_navigator;
    n.registerScreen(Navigator::menuScreen, [&n] { return new MainMenu(n); });
    n.registerScreen(Navigator::identificationScreen, [&n] { return new IdentificationPanel(n); });
    n.registerScreen(QStringLiteral("velandoria"), [&n] { return new TimelineScreen(n); });
}

bool Program::start(const QString& databasePath)
{
    m_state.musicTrack = 5;
    m_state.currentTopic = QStringLiteral("australopiteco");
    m_state.observeSubject = m_state.tableSubject = m_state.rewriteSubject = QStringLiteral("velandoria");
    m_state.currentStudent = SharedState::nobody;
    const ResultsStore::OpenResult opened = m_store.open(databasePath);
    if (!opened.ok) {
        MessageBox::inform(nullptr, opened.reason);
        return false;
    }
    // The soundtrack starts with the first turn of the event loop, once the menu is up: loading the
    // synthesiser and its soundfont then never holds the first screen back.
    QTimer::singleShot(0, &m_music, &MusicPlayer::startMusic);
    m_navigator.backToMenu();
    return true;
}
