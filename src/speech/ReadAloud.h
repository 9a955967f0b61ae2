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

#include "speech/SoundOutput.h"
#include "speech/SpeechVoice.h"
#include "speech/WordFollower.h"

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

    explicit ReadAloud(const QString& voice = SpeechVoice::italianVoice, QObject* parent = nullptr);
    ~ReadAloud() override;

    // Shared by every read-aloud control, so that one never talks over another. Made with the first
    // control, which opens the speech module.
    static ReadAloud& shared();
    // Runs hook on the shared voice when it is made, so that a program that never reads aloud never
    // opens the speech module, loads the voice or opens an audio output.
    static void whenShared(std::function<void(ReadAloud&)> hook);

    // The speech module, a voice and an audio output are there.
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
    friend struct ReadAloudProbe;

    // A voice and the outputs it is heard through; without either it stays mute.
    struct Sound final {
        std::unique_ptr<SpeechVoice> voice;
        std::unique_ptr<SoundOutputs> outputs;
    };
    static Sound computerSound(const QString& voice);
    ReadAloud(Sound sound, QObject* parent);

    void receive(quint64 generation, SpeechChunk chunk, bool last);
    void tick();
    void checkAvailability();
    qint64 playedSamples() const;

    std::unique_ptr<SpeechVoice> m_voice;    // none without the speech module or a sound server
    std::unique_ptr<SoundOutputs> m_outputs; // the same
    QThread m_thread;
    Worker* m_worker;
    std::atomic<quint64> m_generation{0};
    SpeechRate m_rate = SpeechRate::Normal;

    QPointer<QObject> m_owner;
    std::unique_ptr<SoundStream> m_stream;
    QByteArray m_pending; // made but not yet handed to the sink
    qint64 m_writtenSamples = 0;
    bool m_synthesisDone = false;
    WordFollower m_follower;
    TextRange m_word;
    QTimer m_ticker;
    bool m_available = false;
    QTimer m_outputWatch;
};
