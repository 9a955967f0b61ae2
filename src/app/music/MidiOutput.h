// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// What the music player needs from a MIDI synthesiser. Implementations never throw and never print:
// a missing device or a bad file just leaves them closed.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;

    // Releases any open file first. False when the file cannot be played; the output is then closed.
    virtual bool open(const QString& path) = 0;
    virtual void play() = 0;
    // Silence within a few tens of milliseconds, held notes included: a short fade, never a cut.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // True once an open file has played to its end.
    virtual bool hasFinished() const = 0;
    // True when an open file stopped without playing anything: the synthesiser could not read it. An output
    // that checks everything in open() never fails later.
    virtual bool hasFailed() const { return false; }
    // The loudness of everything played from now on, 1 as configured; kept from one file to the next.
    virtual void setVolume(double volume) { (void)volume; }
};
