// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

#include "app/music/MidiOutput.h"

struct SharedState;

// The background soundtrack (the hidden FMMedia1 of the program). It plays the track numbered
// SharedState::musicTrack and, when a track ends, goes on to the next one.
class MusicPlayer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(MusicPlayer)

public:
    MusicPlayer(SharedState& state, std::unique_ptr<MidiOutput> output, QObject* parent = nullptr);
    ~MusicPlayer() override;

    static QString trackFile(int track);

    void startMusic();
    void stopMusic();
    // A sound device came: the music the pupil left on, silent for want of one, starts.
    void deviceAppeared();
    // A track is sounding: false with music off, and where there is no sound device or no file.
    bool isPlaying() const { return m_playing; }
    // Softer while a text is read aloud, so that the voice is heard over the soundtrack.
    void setLowered(bool lowered);
    static constexpr double loweredVolume = 0.25;

    // The synthesiser has no end-of-file callback, so the player polls it while a file is open.
    static constexpr int pollIntervalMs = 250;

signals:
    // After every start and stop, so that the speakers show what the pupil hears.
    void playingChanged(bool playing);

private:
    void setPlaying(bool playing);
    void advanceTrack();
    void pollOutput();

    SharedState& m_state;
    std::unique_ptr<MidiOutput> m_output;
    QTimer m_poll;
    bool m_playing = false;
    bool m_wanted = false; // on, as the pupil left it, whether or not anything can sound
};
