// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <memory>

#include "SilentOutput.h"
#include "app/Navigator.h"
#include "app/RandomSource.h"
#include "app/ScreenContext.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "program/Program.h"
#include "session/ResultsSession.h"

// What a screen gets from the program: a real results session over the store given, the shared state, a
// navigator with its window, music that plays nothing unless told otherwise, and a random source of its own.
struct TestContext {
    SharedState state;
    ResultsSession session;
    RandomSource random;
    MusicPlayer music;
    Navigator navigator;
    ScreenContext context;

    explicit TestContext(ResultsStore& store, std::unique_ptr<MidiOutput> output = std::make_unique<SilentOutput>())
        : session(store), music(state, std::move(output)),
          navigator(state, session, music), context{navigator, session, state, music, random}
    {
    }

    // The program's activities, in its order, with no screens yet: a test registers the screens it needs.
    void knowActivities()
    {
        for (const Activity* activity : Program::activities())
            navigator.registerActivity(*activity, {});
    }
};
