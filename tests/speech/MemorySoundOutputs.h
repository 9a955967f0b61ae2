// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "speech/SoundOutput.h"

// An audio output in memory: a stream takes every sample the moment it is written and keeps it, so a test
// hears the whole speech at once and decides itself how far it has sounded. The test's clock, one for every
// stream, says how many samples of a stream have been played (of those written: a stream plays nothing it has
// not been given).
class MemorySoundOutputs final : public SoundOutputs {
public:
    static constexpr qint64 everything = std::numeric_limits<qint64>::max();

    // What one stream was given.
    struct Track {
        int samplesPerSecond = 0;
        QByteArray samples;
        bool open = true; // the stream has not been deleted
        qint64 sampleCount() const { return samples.size() / qint64(sizeof(qint16)); }
    };

    bool any() const override { return m_plugged; }
    void whenChanged(std::function<void()> changed) override { m_changed = std::move(changed); }
    std::unique_ptr<SoundStream> open(int samplesPerSecond) override
    {
        if (!m_plugged)
            return nullptr;
        auto track = std::make_shared<Track>();
        track->samplesPerSecond = samplesPerSecond;
        m_tracks.push_back(track);
        return std::make_unique<Stream>(std::move(track), m_clock);
    }

    // The device comes or goes; told says whether the outputs tell it or it is left to be noticed.
    void plug(bool plugged, bool told)
    {
        m_plugged = plugged;
        if (told && m_changed)
            m_changed();
    }
    // Every stream has played this many samples, or all it was given.
    void playTo(qint64 sample) { *m_clock = sample; }
    const std::vector<std::shared_ptr<Track>>& tracks() const { return m_tracks; }

private:
    class Stream final : public SoundStream {
    public:
        Stream(std::shared_ptr<Track> track, std::shared_ptr<const qint64> clock)
            : m_track(std::move(track)), m_clock(std::move(clock))
        {
        }
        ~Stream() override { m_track->open = false; }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        qint64 bytesFree() const override { return std::numeric_limits<int>::max(); }
        qint64 write(const char* data, qint64 size) override
        {
            m_track->samples.append(data, size);
            return size;
        }
        // Rounded up, so that a reader who turns it back into samples, rounding down, gets the same count.
        qint64 playedMicroseconds() const override
        {
            return (playedSamples() * 1000000 + m_track->samplesPerSecond - 1) / m_track->samplesPerSecond;
        }
        bool isIdle() const override { return playedSamples() == m_track->sampleCount(); }

    private:
        qint64 playedSamples() const { return std::clamp(*m_clock, qint64(0), m_track->sampleCount()); }

        std::shared_ptr<Track> m_track;
        std::shared_ptr<const qint64> m_clock;
    };

    bool m_plugged = true;
    std::function<void()> m_changed;
    std::shared_ptr<qint64> m_clock = std::make_shared<qint64>(0);
    std::vector<std::shared_ptr<Track>> m_tracks;
};
