// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/music/MusicPlayer.h"

#include <array>

#include "app/SharedState.h"

namespace {
const std::array<const char*, 7> trackFiles = {
    "canyon.mid", "passport.mid", "air.mid", "air2.mid", "sonata-c.mid", "fuguegm.mid", "fuguegm2.mid",
};
// Cycling wraps after track 6: track 7 plays only when the time line asks for it.
constexpr int lastCycledTrack = 6;
} // namespace

MusicPlayer::MusicPlayer(SharedState& state, std::unique_ptr<MidiOutput> output, QObject* parent)
    : QObject(parent), m_state(state), m_output(std::move(output))
{
    setObjectName(QStringLiteral("FMMedia1"));
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &MusicPlayer::pollOutput);
}

MusicPlayer::~MusicPlayer()
{
    m_output->close();
}

QString MusicPlayer::trackFile(int track)
{
    if (track < 1 || track > int(trackFiles.size()))
        return {};
    return QStringLiteral("PerVeland/") + QString::fromLatin1(trackFiles[track - 1]);
}

void MusicPlayer::startMusic()
{
    m_wanted = true;
    m_output->close();
    const QString file = trackFile(m_state.musicTrack);
    if (!file.isEmpty() && m_output->open(file)) {
        m_output->play();
        m_poll.start();
        setPlaying(true);
    } else {
        m_poll.stop();
        setPlaying(false);
    }
}

void MusicPlayer::stopMusic()
{
    m_wanted = false;
    m_poll.stop();
    m_output->close();
    setPlaying(false);
}

void MusicPlayer::deviceAppeared()
{
    if (m_wanted && !m_playing)
        startMusic();
}

void MusicPlayer::setPlaying(bool playing)
{
    m_playing = playing;
    emit playingChanged(playing);
}

void MusicPlayer::advanceTrack()
{
    m_output->close();
    m_state.musicTrack = m_state.musicTrack + 1 > lastCycledTrack ? 1 : m_state.musicTrack + 1;
    startMusic();
}

void MusicPlayer::pollOutput()
{
    // A file that ends without playing would otherwise be skipped at once, and with every file damaged the
    // soundtrack would cycle for ever; it leaves the program silent instead, like a file that cannot be opened.
    if (!m_output->isOpen() || m_output->hasFailed())
        stopMusic();
    else if (m_output->hasFinished())
        advanceTrack();
}

void MusicPlayer::setLowered(bool lowered)
{
    m_output->setVolume(lowered ? loweredVolume : 1.0);
}
