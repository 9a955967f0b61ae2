// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/ReadAloud.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "modules/ModuleLoader.h"
#include "speech/SpeechModule.h"

namespace {

// Speaks a text by passing it to a worker on a second thread and playing the samples that come
// back. speak opens the sink and queues the request; the worker posts each chunk to receive, which
// stores samples and words; tick then feeds the sink and announces the word that is sounding. Each
// speak and each effective stop raises m_generation, and work carrying an older number is dropped,
// so the threads need no lock around the playback state. That state belongs to the thread of the
// ReadAloud object, and the worker reaches it through queued calls.
constexpr qint64 bytesPerSample = qint64(sizeof(qint16));

// Qt Multimedia reaches the sound card through PulseAudio (or PipeWire's stand-in) and complains on the
// terminal where none runs; the program keeps no log, so it does not ask then, nor opens the speech module.
bool soundServerRuns()
{
    // PULSE_SERVER overrides the usual place of the socket. With "unix:/tmp/pulse" the five
    // characters of the prefix are cut and "/tmp/pulse" is looked for on disk.
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    if (server.startsWith(QLatin1String("unix:")))
        return QFileInfo::exists(server.mid(5));
    // Another kind of address, such as a host on the network, cannot be checked as a file and is
    // taken to be running.
    if (!server.isEmpty())
        return true;
    // Without an override the socket is expected under the user's runtime directory, for example
    // /run/user/1000/pulse/native.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"));
}

} // namespace

// Lives on the synthesis thread; stops as soon as the generation it speaks for is over.
class ReadAloud::Worker final : public QObject {
public:
    Worker(ReadAloud& owner) : m_owner(owner) {}

    void run(quint64 generation, const QString& text, SpeechRate rate)
    {
        ReadAloud* owner = &m_owner;
        const auto current = [owner, generation] { return owner->m_generation.load() == generation; };
        if (!current())
            return;
        const SpokenText spoken = SpokenText::prepare(text);
        m_owner.m_voice->speak(spoken, rate, [owner, generation, current](SpeechChunk&& chunk) {
            if (!current())
                return false;
            QMetaObject::invokeMethod(
                owner, [owner, generation, chunk = std::move(chunk)] { owner->receive(generation, chunk, false); },
                Qt::QueuedConnection);
            return true;
        });
        QMetaObject::invokeMethod(
            owner, [owner, generation] { owner->receive(generation, {}, true); }, Qt::QueuedConnection);
    }

private:
    ReadAloud& m_owner;
};

ReadAloud::Sound ReadAloud::computerSound(const QString& voice)
{
    SpeechModule* module = soundServerRuns() ? ModuleLoader::find<SpeechModule>(ModuleLoader::speech) : nullptr;
    if (!module)
        return {};
    return {module->voice(voice), module->soundOutputs()};
}

ReadAloud::ReadAloud(const QString& voice, QObject* parent) : ReadAloud(computerSound(voice), parent) {}

ReadAloud::ReadAloud(Sound sound, QObject* parent)
    : QObject(parent), m_voice(std::move(sound.voice)), m_outputs(std::move(sound.outputs)), m_worker(new Worker(*this))
{
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("speech"));
    m_thread.start();
    m_ticker.setInterval(tickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &ReadAloud::tick);
    if (m_outputs) {
        m_available = isAvailable();
        m_outputs->whenChanged([this] { checkAvailability(); });
        // Qt's list of outputs follows a speaker pulled out or plugged in, but its change signal does not
        // always come: the list is looked at now and then as well.
        m_outputWatch.setInterval(outputWatchMs);
        connect(&m_outputWatch, &QTimer::timeout, this, &ReadAloud::checkAvailability);
        m_outputWatch.start();
    }
}

// Called by both the change signal and the timer; the comparison keeps a change that both notice
// from being announced twice.
void ReadAloud::checkAvailability()
{
    const bool available = isAvailable();
    if (available == m_available)
        return;
    m_available = available;
    // Speech ends before the news goes out, so its owner gets finished ahead of
    // availabilityChanged.
    if (!available)
        stop();
    emit availabilityChanged(available);
}

ReadAloud::~ReadAloud()
{
    ++m_generation;
    m_thread.quit();
    m_thread.wait();
}

namespace {
std::vector<std::function<void(ReadAloud&)>>& creationHooks()
{
    static std::vector<std::function<void(ReadAloud&)>> hooks;
    return hooks;
}
} // namespace

ReadAloud& ReadAloud::shared()
{
    static QPointer<ReadAloud> instance;
    if (!instance) {
        instance = new ReadAloud(SpeechVoice::italianVoice, QCoreApplication::instance());
        for (const auto& hook : creationHooks())
            hook(*instance);
    }
    return *instance;
}

// Only stores the hook. It has to be registered before the first call of shared to reach the voice
// made there.
void ReadAloud::whenShared(std::function<void(ReadAloud&)> hook)
{
    creationHooks().push_back(std::move(hook));
}

bool ReadAloud::isAvailable() const
{
    return m_voice && m_outputs && m_voice->isAvailable() && m_outputs->any();
}

void ReadAloud::setRate(SpeechRate rate)
{
    if (rate == m_rate)
        return;
    // speak copies the rate when it starts, so a text already sounding keeps its old one.
    m_rate = rate;
    emit rateChanged(rate);
}

void ReadAloud::speak(const QString& text, QObject* owner)
{
    stop();
    if (!isAvailable() || !owner)
        return;
    m_stream = m_outputs->open(m_voice->samplesPerSecond());
    if (!m_stream)
        return;
    m_owner = owner;
    m_synthesisDone = false;
    const quint64 generation = ++m_generation;
    const SpeechRate rate = m_rate;
    QMetaObject::invokeMethod(
        m_worker, [this, generation, text, rate] { m_worker->run(generation, text, rate); }, Qt::QueuedConnection);
    m_ticker.start();
    emit speakingChanged(true);
}

void ReadAloud::stop()
{
    if (!m_owner && !m_stream)
        return;
    ++m_generation;
    m_ticker.stop();
    m_stream.reset();
    m_pending.clear();
    m_writtenSamples = 0;
    m_follower.clear();
    m_word = {};
    QObject* owner = m_owner;
    m_owner = nullptr;
    if (owner) {
        emit wordChanged(owner, {});
        emit finished(owner);
    }
    emit speakingChanged(false);
}

void ReadAloud::receive(quint64 generation, SpeechChunk chunk, bool last)
{
    if (generation != m_generation.load() || !m_owner)
        return;
    m_pending.append(chunk.samples);
    m_follower.add(chunk.words);
    m_synthesisDone = last;
    // Feeds the sink now instead of at the next timeout, and lets an empty last chunk end the
    // speech.
    tick();
}

qint64 ReadAloud::playedSamples() const
{
    return m_stream ? m_stream->playedMicroseconds() * m_voice->samplesPerSecond() / 1000000 : 0;
}

void ReadAloud::tick()
{
    if (!m_owner) {
        stop(); // whoever asked is gone
        return;
    }
    const qint64 room = std::min<qint64>(m_stream->bytesFree(), m_pending.size()) / bytesPerSample * bytesPerSample;
    if (room > 0) {
        const qint64 written = m_stream->write(m_pending.constData(), room);
        if (written > 0) {
            m_pending.remove(0, written);
            m_writtenSamples += written / bytesPerSample;
        }
    }
    const qint64 played = std::min(playedSamples(), m_writtenSamples);
    const TextRange word = m_follower.wordAt(played);
    if (word != m_word) {
        m_word = word;
        emit wordChanged(m_owner, word);
        if (!m_owner)
            return; // the word told its owner that its text is no longer there, and it stopped
    }
    // The sink's clock stops a rounding short of the end; once it has run dry, everything has sounded.
    if (m_synthesisDone && m_pending.isEmpty() && (played >= m_writtenSamples || m_stream->isIdle()))
        stop();
}
