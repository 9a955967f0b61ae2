// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <memory>
#include <vector>

#include "app/Navigator.h"
#include "app/RandomSource.h"
#include "app/ScreenContext.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "session/ResultsSession.h"
#include "store/ResultsLocation.h"
#include "store/ResultsStore.h"

// Everything one run of the program owns, created in the order the start-up needs.
class Program final {
public:
    explicit Program(std::unique_ptr<MidiOutput> output);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence: the results database is created when missing, gets the question bank the
    // program carries and is opened; false (after telling the pupil why) when it cannot be used.
    bool start(const QString& databasePath);
    // The same with the results on the school's server, when the setting names one.
    bool start(const ResultsLocation& location);

    // Every activity of the program; the "Altri LABORATORI" frames list their links in this order.
    static const std::vector<const Activity*>& activities();

    SharedState& state() { return m_state; }
    ResultsStore& store() { return m_store; }
    ResultsSession& session() { return m_session; }
    Navigator& navigator() { return m_navigator; }
    ScreenContext& context() { return m_context; }

private:
    void registerScreens();
    static QString prepareDatabase(const ResultsLocation& location);

    SharedState m_state;
    ResultsStore m_store;
    ResultsSession m_session{m_store};
    RandomSource m_random;
    MusicPlayer m_music;
    Navigator m_navigator;
    ScreenContext m_context;
};
