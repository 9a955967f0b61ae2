// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "Score.h"

#include <algorithm>

// Works out how long a score lasts in ticks and when a tick falls in seconds.
int Score::endTick() const
{
    int end = 0;
    for (const ScoreTrack& track : tracks)
        end = std::max(end, track.endTick);
    return end;
}

double Score::secondsAt(int tick) const
{
    double seconds = 0;
    int from = 0;
    double tempo = 120;
    for (const TempoChange& change : tempi) {
        if (change.tick >= tick)
            break;
        seconds += (change.tick - from) * 60.0 / (tempo * ticksPerQuarter);
        from = change.tick;
        tempo = change.quartersPerMinute;
    }
    // The stretch after the last change passed: at 120, tick 960 gives 960 * 60 / (120 * 480) = 1
    // second.
    return seconds + (tick - from) * 60.0 / (tempo * ticksPerQuarter);
}
