// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "app/Activity.h"

class MusicPlayer;
class ProgramWindow;
class ResultsSession;
struct SharedState;

// The results archive reloads itself for the current pupil before it is shown.
class RefreshOnShow {
public:
    virtual ~RefreshOnShow() = default;
    virtual void refresh() = 0;
};

// Moves the pupil between the screens. Each screen is created by its factory the first time it is shown
// and then only brought to the front, with its state as it was left. Whenever a screen is left, and however
// the program ends, the results session stores what the screens hold.
class Navigator final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(Navigator)

public:
    using Factory = std::function<QWidget*()>;

    Navigator(SharedState& state, ResultsSession& results, MusicPlayer& music, QObject* parent = nullptr);
    ~Navigator() override;

    // The one window every screen lives in.
    ProgramWindow& window() { return *m_window; }

    void registerScreen(const QString& name, Factory factory);
    // An activity's screen, made by its factory, and its place in the menu's routes and the "Altri
    // LABORATORI" frames, in the order given.
    void registerActivity(const Activity& activity, Factory factory);
    const std::vector<Activity>& activities() const { return m_activities; }
    const Activity* activity(const QString& key) const;

    // Creates the screen on first use and brings it to the front; null when no screen has that name.
    QWidget* showScreen(const QString& name);
    QWidget* existingScreen(const QString& name) const;
    // For the one screen that is rebuilt each time it opens.
    void destroyScreen(const QString& name);

    void openActivity(const QString& key);
    // Opens the screen of an activity for a pupil already identified, as identification does at its end.
    void openIdentifiedActivity(const QString& key);
    void backToMenu();
    void openArchive();
    // Stores what is pending, closes the store, stops the music and ends the event loop.
    void exitProgram();
    void musicOn();
    void musicOff();

signals:
    void programEnded();

private:
    QWidget* ensureScreen(const QString& name);

    SharedState& m_state;
    ResultsSession& m_results;
    MusicPlayer& m_music;
    std::unique_ptr<ProgramWindow> m_window;
    QHash<QString, Factory> m_factories;
    std::vector<Activity> m_activities;
    QHash<QString, QPointer<QWidget>> m_screens;
    bool m_ending = false;
};
