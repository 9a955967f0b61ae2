// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// One stream of mono signed 16-bit samples playing on an audio output. Deleting it stops the sound.
class SoundStream {
public:
    virtual ~SoundStream() = default;

    virtual qint64 bytesFree() const = 0;
    virtual qint64 write(const char* data, qint64 size) = 0;
    // How much of what was written has been played.
    virtual qint64 playedMicroseconds() const = 0;
    // Everything written has been played.
    virtual bool isIdle() const = 0;
};

// The audio outputs of the computer.
class SoundOutputs {
public:
    virtual ~SoundOutputs() = default;

    virtual bool any() const = 0;
    // Called on the thread that made the outputs when one comes or goes (not always: look now and then too).
    virtual void whenChanged(std::function<void()> changed) = 0;
    // A stream on the default output, or null when none starts.
    virtual std::unique_ptr<SoundStream> open(int samplesPerSecond) = 0;
};
