// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/Navigator.h"

#include <QCoreApplication>

#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "session/ResultsSession.h"
#include "ui/MessageBox.h"
#include "ui/ProgramWindow.h"

namespace {
// Turns screen names into widgets and decides which one the single window presents. Factories are
// registered first; ensureScreen() calls one on first use and keeps the widget for later visits.
// An activity request passes through identification when no pupil is known, and the archive takes
// its own route because it must be refreshed before it appears. The results session is told to
// store whenever the window reports a screen left, and to finish when the program ends.
const QString archiveKey = QStringLiteral("archivio");
}

Navigator::Navigator(SharedState& state, ResultsSession& results, MusicPlayer& music, QObject* parent)
    : QObject(parent), m_state(state), m_results(results), m_music(music), m_window(std::make_unique<ProgramWindow>())
{
    MessageBox::setDefaultParent(m_window.get());
    connect(m_window.get(), &ProgramWindow::closeRequested, this, &Navigator::exitProgram);
    // Leaving a screen by any way at all is the moment its held results go in.
    connect(m_window.get(), &ProgramWindow::screenLeft, this, [this] { m_results.storePending(); });
}

Navigator::~Navigator()
{
    // Message boxes must let go of the window before the member that owns it is destroyed.
    MessageBox::setDefaultParent(nullptr);
    // The screens go while the window and the other members still exist. A screen already deleted
    // elsewhere reads as null through its QPointer, and deleting null does nothing.
    for (const QPointer<QWidget>& screen : std::as_const(m_screens))
        delete screen.data();
}

void Navigator::registerScreen(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

void Navigator::registerActivity(const Activity& activity, Factory factory)
{
    // Adding to the vector may move its elements, so a pointer from activity() holds only until
    // the next registration.
    m_activities.push_back(activity);
    registerScreen(activity.screen, std::move(factory));
}

const Activity* Navigator::activity(const QString& key) const
{
    for (const Activity& activity : m_activities)
        if (activity.key == key)
            return &activity;
    return nullptr;
}

QWidget* Navigator::existingScreen(const QString& name) const
{
    return m_screens.value(name);
}

QWidget* Navigator::ensureScreen(const QString& name)
{
    // A screen deleted elsewhere reads as null here and is built again.
    if (QWidget* existing = existingScreen(name))
        return existing;
    const auto factory = m_factories.constFind(name);
    // An empty factory counts as missing, since calling an empty std::function throws.
    if (factory == m_factories.constEnd() || !*factory) {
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
    // The entry leaves the table at once, so the next showScreen() builds a new widget even if the
    // old one still awaits deletion.
    if (QWidget* screen = m_screens.take(name)) {
        m_window->release(screen);
        // Deferred deletion lets a screen ask for its own removal from one of its handlers.
        screen->deleteLater();
    }
}

void Navigator::openActivity(const QString& key)
{
    // Set before the identification check, so the request is kept while the pupil fills in the
    // panel.
    m_state.requestedActivity = key;
    if (!m_results.isIdentified()) {
        showScreen(ScreenNames::identification);
        return;
    }
    openIdentifiedActivity(key);
}

void Navigator::openIdentifiedActivity(const QString& key)
{
    const Activity* activity = this->activity(key);
    if (!activity)
        return;
    if (activity->key == archiveKey)
        openArchive();
    else
        showScreen(activity->screen);
}

void Navigator::backToMenu()
{
    showScreen(ScreenNames::menu);
}

void Navigator::openArchive()
{
    // What the screen below holds goes in first, so that the archive shows it.
    m_results.storePending();
    // Created but not yet presented, so the refresh happens before the pupil sees it.
    QWidget* archive = ensureScreen(ScreenNames::archive);
    if (auto* refreshing = dynamic_cast<RefreshOnShow*>(archive))
        refreshing->refresh();
    // When there is no archive, ensureScreen() has already told the pupil; calling showScreen()
    // would repeat the message.
    if (archive)
        showScreen(ScreenNames::archive);
}

void Navigator::exitProgram()
{
    // The menu's "esci" and closing the window both lead here, and only the first call does the
    // work.
    if (m_ending)
        return;
    m_ending = true;
    m_results.finish();
    m_music.stopMusic();
    m_window->hide();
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
