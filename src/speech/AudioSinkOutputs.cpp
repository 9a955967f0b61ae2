// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/AudioSinkOutputs.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// Plays 16-bit mono samples through Qt Multimedia. AudioSinkOutputs::open starts a QAudioSink on
// the default output and hands it, with the device that start() returns, to an AudioSinkStream.
// The stream sends its bytes to that device but asks the sink for free room, progress and state,
// and it owns the sink until its destructor.
class AudioSinkStream final : public SoundStream {
public:
    AudioSinkStream(QAudioSink* sink, QIODevice* output) : m_sink(sink), m_output(output) {}
    ~AudioSinkStream() override
    {
        m_sink->stop();
        // The sink may still be inside one of its own calls from the sound server.
        m_sink->deleteLater();
    }
    AudioSinkStream(const AudioSinkStream&) = delete;
    AudioSinkStream& operator=(const AudioSinkStream&) = delete;

    qint64 bytesFree() const override { return m_sink->bytesFree(); }
    qint64 write(const char* data, qint64 size) override { return m_output->write(data, size); }
    qint64 playedMicroseconds() const override { return m_sink->processedUSecs(); }
    bool isIdle() const override { return m_sink->state() == QAudio::IdleState; }

private:
    QAudioSink* m_sink;
    // Belongs to the sink, which made it in start(), so it is not deleted here and must not be
    // used once the sink is gone.
    QIODevice* m_output;
};

} // namespace

AudioSinkOutputs::AudioSinkOutputs() : m_devices(std::make_unique<QMediaDevices>()) {}

AudioSinkOutputs::~AudioSinkOutputs() = default;

bool AudioSinkOutputs::any() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void AudioSinkOutputs::whenChanged(std::function<void()> changed)
{
    // m_devices is also the context object, so the connection ends with it and changed cannot run
    // after the outputs are destroyed.
    QObject::connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, m_devices.get(), std::move(changed));
}

std::unique_ptr<SoundStream> AudioSinkOutputs::open(int samplesPerSecond)
{
    QAudioFormat format;
    format.setSampleRate(samplesPerSecond);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    auto* sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);
    QIODevice* output = sink->start();
    if (!output) {
        delete sink;
        return nullptr;
    }
    return std::make_unique<AudioSinkStream>(sink, output);
}
