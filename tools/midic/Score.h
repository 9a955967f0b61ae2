// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

// A piece as the note compiler understands it: absolute ticks, one list of notes per instrument.
struct ScoreNote final {
    int tick = 0;
    int length = 0; // sounding length, articulation applied
    int key = 60;
    int velocity = 80;

    bool operator==(const ScoreNote& o) const
    {
        return tick == o.tick && length == o.length && key == o.key && velocity == o.velocity;
    }
};

struct ScoreTrack final {
    QString name;
    int channel = 0; // 0-based; 9 is the General MIDI percussion channel
    int program = 0; // 0-based General MIDI program
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int endTick = 0;
    std::vector<ScoreNote> notes;
};

struct TempoChange final {
    int tick = 0;
    double quartersPerMinute = 120;
};

struct Score final {
    static constexpr int ticksPerQuarter = 480;
    static constexpr int ticksPerWhole = 4 * ticksPerQuarter;

    QString title;
    QString composer;
    int meterBeats = 4;
    int meterUnit = 4;
    int keySharps = 0; // negative for flats
    bool keyMinor = false;
    std::vector<TempoChange> tempi; // sorted by tick, the first at tick 0
    std::vector<ScoreTrack> tracks;

    // The last note ends here; the file itself lasts one beat longer so that the final chord can ring.
    int endTick() const;
    int fileEndTick() const { return endTick() + ticksPerQuarter; }
    double secondsAt(int tick) const;
};
