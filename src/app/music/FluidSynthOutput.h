// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "app/music/MidiOutput.h"
#include "app/music/SoundfontSubset.h"

// MIDI playback through FluidSynth and a General MIDI soundfont. The synthesiser, its soundfont and the audio
// driver are made on the first successful open and kept, so a start or a stop makes none of them; a file is
// handed over from memory, so the audio thread reads no disk. A file is checked event by event before that.
class FluidSynthOutput final : public MidiOutput {
public:
    struct Config {
        QStringList soundfonts; // the first usable one is loaded
        QStringList drivers;    // FluidSynth audio driver names, tried in order; none means silence
        QString audioFile;      // where the "file" driver writes
        // No driver and no audio thread: the sound is made by render(), as fast as it is asked for, and the
        // piece advances by what was rendered. For checking the sound itself on a machine of any speed.
        bool offline = false;

        // VELANDORIA_AUDIO_DRIVER (and VELANDORIA_AUDIO_FILE) override the driver chosen from what runs here.
        static Config fromEnvironment();
    };

    FluidSynthOutput();
    explicit FluidSynthOutput(Config config);
    ~FluidSynthOutput() override;
    FluidSynthOutput(const FluidSynthOutput&) = delete;
    FluidSynthOutput& operator=(const FluidSynthOutput&) = delete;

    bool open(const QString& path) override;
    void play() override;
    void close() override;
    bool isOpen() const override;
    bool hasFinished() const override;
    void setVolume(double volume) override;
    bool hasFailed() const override;

    // The tracks peak near half of full scale at this synthesiser gain.
    static constexpr double gain = 1.0;
    // How long close() takes to bring sounding notes down to silence.
    static constexpr int fadeMs = 25;

    // Offline: makes the next frames of sound and appends them to rendered(), stereo interleaved, signed 16-bit
    // at renderedRate().
    void render(int frames);
    const std::vector<qint16>& rendered() const { return m_rendered; }
    int renderedRate() const;

    // The standard paths, smallest sound set that fits the memory budget first.
    static QStringList standardSoundfonts();
    // The soundfont that open would load from the list, or an empty string.
    static QString pickSoundfont(const QStringList& candidates);

private:
    struct Engine;

    bool loadSoundfont(const SoundfontSubset::Programs& needed);
    void fadeOut();
    void setDriverDown();
    void setLevel(double level); // of the gain and the effect returns, 1 as configured, times the volume
    bool endedWithoutPlaying() const;

    Config m_config;
    bool m_followsEnvironment = false; // the drivers are worked out again at every open
    std::unique_ptr<Engine> m_engine;
    double m_volume = 1;
    std::vector<qint16> m_rendered;
};
