// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

class MusicPlayer;
class Navigator;
class RandomSource;
class ResultsSession;
struct SharedState;

// Everything a screen may use, handed to it when it is made.
struct ScreenContext {
    Navigator& navigator;
    ResultsSession& results;
    SharedState& state;
    MusicPlayer& music;
    RandomSource& random;
};
