// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/Navigator.h"

#include <QCoreApplication>

#include "app/ActivityRoutes.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "store/ResultsStore.h"
#include "ui/MessageBox.h"
#include "ui/Screen.h"

Navigator::Navigator(SharedState& state, ResultsStore& store, MusicPlayer& music, QObject* parent)
    : QObject(parent), m_state(state), m_store(store), m_music(music)
{
}

Navigator::~Navigator()
{
    for (const QPointer<QWidget>& screen : std::as_const(m_screens))
        delete screen.data();
}

void Navigator::registerScreen(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

QWidget* Navigator::existingScreen(const QString& name) const
{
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
    if (auto* s = qobject_cast<Screen*>(screen))
        connect(s, &Screen::closeRequested, this, &Navigator::exitProgram);
    return screen;
}

QWidget* Navigator::showScreen(const QString& name)
{
    QWidget* screen = ensureScreen(name);
    if (auto* s = qobject_cast<Screen*>(screen))
        s->present();
    else if (screen) {
        screen->show();
        screen->raise();
        screen->activateWindow();
    }
    return screen;
}

void Navigator::destroyScreen(const QString& name)
{
    if (QWidget* screen = m_screens.take(name))
        screen->deleteLater();
}

void Navigator::openActivity(const QString& key)
{
    m_state.requestedActivity = key;
    if (!m_state.isIdentified()) {
        showScreen(identificationScreen);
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

void Navigator::backToMenu()
{
    showScreen(menuScreen);
}

void Navigator::openArchive()
{
    const std::optional<ActivityRoute> route = ActivityRoutes::forKey(ActivityRoutes::archive);
    QWidget* archive = ensureScreen(route->screen);
    if (auto* refreshing = dynamic_cast<RefreshOnShow*>(archive))
        refreshing->refresh();
    if (archive)
        showScreen(route->screen);
}

void Navigator::exitProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    for (const QPointer<QWidget>& screen : std::as_const(m_screens))
        if (auto* pending = dynamic_cast<PendingSave*>(screen.data()))
            pending->savePending();
    m_store.close();
    m_music.stopMusic();
    for (const QPointer<QWidget>& screen : std::as_const(m_screens))
        if (screen)
            screen->hide();
    emit programEnded();
    QCoreApplication::exit(0);
}

void Navigator::musicOn()
{
    m_state.musicTrack = 5;
    m_music.startMusic();
}

void Navigator::musicOff()
{
    m_music.stopMusic();
}
