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

class MusicPlayer;
class ProgramWindow;
class ResultsStore;
struct SharedState;

// Screens that keep results until they are left save them when asked: before "Menù", the archive and
// every way the program ends.
class PendingSave {
public:
    virtual ~PendingSave() = default;
    virtual void savePending() = 0;
};

// The results archive reloads itself for the current pupil before it is shown.
class RefreshOnShow {
public:
    virtual ~RefreshOnShow() = default;
    virtual void refresh() = 0;
};

// Moves the pupil between the screens. Each screen is created by its factory the first time it is shown
// and then only brought to the front, with its state as it was left.
class Navigator final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(Navigator)

public:
    using Factory = std::function<QWidget*()>;

    Navigator(SharedState& state, ResultsStore& store, MusicPlayer& music, QObject* parent = nullptr);
    ~Navigator() override;

    SharedState& state() { return m_state; }
    ResultsStore& store() { return m_store; }
    MusicPlayer& music() { return m_music; }
    // The one window every screen lives in.
    ProgramWindow& window() { return *m_window; }

    void registerScreen(const QString& name, Factory factory);
    // Creates the screen on first use and brings it to the front; null when no screen has that name.
    QWidget* showScreen(const QString& name);
    QWidget* existingScreen(const QString& name) const;
    // For the one screen that is rebuilt each time it opens.
    void destroyScreen(const QString& name);

    void openActivity(const QString& key);
    // Opens the screen of an activity for a pupil already identified, as identification does at its end.
    void openIdentifiedActivity(const QString& key);
    // Both save the pending results of the screen being left first.
    void backToMenu();
    void openArchive();
    // Saves every pending result, closes the store, stops the music and ends the event loop.
    void exitProgram();
    // The same pending saves, for an end that does not come through the program's own labels.
    void savePendingResults();
    void musicOn();
    void musicOff();

signals:
    void programEnded();

private:
    QWidget* ensureScreen(const QString& name);
    void savePendingOfCurrent();

    SharedState& m_state;
    ResultsStore& m_store;
    MusicPlayer& m_music;
    std::unique_ptr<ProgramWindow> m_window;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_screens;
    bool m_ending = false;
};
