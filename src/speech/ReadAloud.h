// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

#include "speech/SpeechSynthesizer.h"
#include "speech/WordFollower.h"

class QAudioSink;
class QIODevice;
class QMediaDevices;

// The one voice of the program: reads a text through the default audio output while the synthesis runs on
// a thread of its own, and tells which word is sounding. One text at a time: a new one stops the last.
class ReadAloud final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ReadAloud)

public:
    // How often the sound is fed and the word under it looked up.
    static constexpr int tickMs = 15;
    // How often the list of audio outputs is looked at.
    static constexpr int outputWatchMs = 1000;

    explicit ReadAloud(const QString& voice = SpeechSynthesizer::italianVoice, QObject* parent = nullptr);
    ~ReadAloud() override;

    // Shared by every read-aloud control, so that one never talks over another.
    static ReadAloud& shared();
    // Runs hook on the shared voice when it is made, so that a program that never reads aloud never
    // loads the voice or opens an audio output.
    static void whenShared(std::function<void(ReadAloud&)> hook);

    // A voice and an audio output are there.
    bool isAvailable() const;

    SpeechRate rate() const { return m_rate; }
    void setRate(SpeechRate rate);

    // Speaks on behalf of owner, who gets wordChanged and finished.
    void speak(const QString& text, QObject* owner);
    void stop();
    bool isSpeaking() const { return m_owner != nullptr; }
    QObject* owner() const { return m_owner; }

signals:
    void availabilityChanged(bool available);
    void rateChanged(SpeechRate rate);
    void wordChanged(QObject* owner, const TextRange& word);
    void finished(QObject* owner);
    // True from the first word until the last sample has sounded or the speech was stopped; the
    // background music is lowered meanwhile.
    void speakingChanged(bool speaking);

private:
    class Worker;

    void receive(quint64 generation, SpeechChunk chunk, bool last);
    void tick();
    void checkAvailability();
    qint64 playedSamples() const;

    SpeechSynthesizer m_synthesizer;
    QMediaDevices* m_devices; // none where no sound server runs
    QThread m_thread;
    Worker* m_worker;
    std::atomic<quint64> m_generation{0};
    SpeechRate m_rate = SpeechRate::Normal;

    QPointer<QObject> m_owner;
    QAudioSink* m_sink = nullptr;
    QIODevice* m_output = nullptr;
    QByteArray m_pending;       // made but not yet handed to the sink
    qint64 m_writtenSamples = 0;
    bool m_synthesisDone = false;
    WordFollower m_follower;
    TextRange m_word;
    QTimer m_ticker;
    bool m_available = false;
    QTimer m_outputWatch;
};
