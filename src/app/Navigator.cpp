// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/Navigator.h"

#include <QCoreApplication>

#include "app/ActivityRoutes.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "store/ResultsStore.h"
#include "ui/MessageBox.h"
#include "ui/ProgramWindow.h"

// Creates screens on demand from registered factories, keeps them by name and presents them in one
// window. openActivity() records the request and diverts to the identification panel while no
// pupil is known; the panel then calls openIdentifiedActivity() itself. Leaving for the menu or
// the archive first saves the current screen's pending results, and exitProgram() saves those of
// all screens. A factory must be registered before its screen is asked for.
Navigator::Navigator(SharedState& state, ResultsStore& store, MusicPlayer& music, QObject* parent)
    : QObject(parent), m_state(state), m_store(store), m_music(music), m_window(std::make_unique<ProgramWindow>())
{
    MessageBox::setDefaultParent(m_window.get());
    connect(m_window.get(), &ProgramWindow::closeRequested, this, &Navigator::exitProgram);
}

Navigator::~Navigator()
{
    // Cleared first, so that message boxes do not keep a pointer to the window about to be
    // destroyed.
    MessageBox::setDefaultParent(nullptr);
    for (const QPointer<QWidget>& screen : std::as_const(m_screens))
        delete screen.data();
}

void Navigator::registerScreen(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

QWidget* Navigator::existingScreen(const QString& name) const
{
    // Null both for a screen not yet created and for one deleted elsewhere, since QPointer clears
    // itself; ensureScreen() then builds a new one.
    return m_screens.value(name);
}

QWidget* Navigator::ensureScreen(const QString& name)
{
    if (QWidget* existing = existingScreen(name))
        return existing;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd()) {
        MessageBox::inform(nullptr, QStringLiteral("Questa parte del programma non è ancora disponibile."));
        return nullptr;
    }
    QWidget* screen = (*factory)();
    m_screens.insert(name, screen);
    return screen;
}

QWidget* Navigator::showScreen(const QString& name)
{
    QWidget* screen = ensureScreen(name);
    m_window->present(screen);
    return screen;
}

void Navigator::destroyScreen(const QString& name)
{
    if (QWidget* screen = m_screens.take(name)) {
        m_window->release(screen);
        // Deferred deletion lets a screen's own signal handler lead here. The name is already free
        // for a new instance.
        screen->deleteLater();
    }
}

void Navigator::openActivity(const QString& key)
{
    // Stored before the check, because the identification panel reads it to know what to open.
    m_state.requestedActivity = key;
    if (!m_state.isIdentified()) {
        showScreen(ScreenNames::identification);
        return;
    }
    openIdentifiedActivity(key);
}

void Navigator::openIdentifiedActivity(const QString& key)
{
    const std::optional<ActivityRoute> route = ActivityRoutes::forKey(key);
    if (!route)
        return;
    if (route->key == ActivityRoutes::archive)
        openArchive();
    else
        showScreen(route->screen);
}

void Navigator::savePendingOfCurrent()
{
    if (auto* pending = dynamic_cast<PendingSave*>(m_window->currentScreen()))
        pending->savePending();
}

void Navigator::backToMenu()
{
    // Must run before the menu is shown, while the screen being left is still the current one.
    savePendingOfCurrent();
    showScreen(ScreenNames::menu);
}

void Navigator::openArchive()
{
    // Saving before the refresh lets the archive load the results just stored.
    savePendingOfCurrent();
    QWidget* archive = ensureScreen(ScreenNames::archive);
    if (auto* refreshing = dynamic_cast<RefreshOnShow*>(archive))
        refreshing->refresh();
    if (archive)
        showScreen(ScreenNames::archive);
}

void Navigator::savePendingResults()
{
    for (const QPointer<QWidget>& screen : std::as_const(m_screens))
        if (auto* pending = dynamic_cast<PendingSave*>(screen.data()))
            pending->savePending();
}

void Navigator::exitProgram()
{
    // A second request, such as a window close during shutdown, must not save to a closed store.
    if (m_ending)
        return;
    m_ending = true;
    savePendingResults();
    m_store.close();
    m_music.stopMusic();
    m_window->hide();
    emit programEnded();
    QCoreApplication::exit(0);
}

void Navigator::musicOn()
{
    // The same track that Program::start() sets, chosen before playback begins.
    m_state.musicTrack = 5;
    m_music.startMusic();
}

void Navigator::musicOff()
{
    m_music.stopMusic();
}
