// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "speech/SpokenText.h"

enum class SpeechRate { Slow, Normal, Fast };

// The moment a word of the shown text begins to sound: a sample offset from the start of the speech.
struct WordMark final {
    qint64 sample = 0;
    TextRange word;
};

// A piece of speech as the synthesiser hands it over: mono signed 16-bit samples at
// SpeechSynthesizer::sampleRate() and the words that begin in it.
struct SpeechChunk final {
    QByteArray samples;
    std::vector<WordMark> words;
};

// Italian speech from eSpeak NG into memory, with an event at the start of every word. eSpeak keeps one
// engine per process: every synthesizer shares it and takes turns, so speak() may be called from any one
// thread at a time per synthesizer, and from several, each waiting for the other.
class SpeechSynthesizer final {
public:
    static inline const QString italianVoice = QStringLiteral("it");

    explicit SpeechSynthesizer(const QString& voice = italianVoice);

    // False when the engine cannot start or the voice is not installed; speak() then produces nothing.
    bool isAvailable() const { return m_available; }
    static int sampleRate();
    static int wordsPerMinute(SpeechRate rate);

    // Hands each piece over as soon as it is made, from the calling thread; a sink that returns false stops
    // the speech there. True when the whole text was spoken.
    using Sink = std::function<bool(SpeechChunk&&)>;
    bool speak(const SpokenText& text, SpeechRate rate, const Sink& sink) const;

    // The whole speech of a text in one piece.
    SpeechChunk render(const SpokenText& text, SpeechRate rate) const;

private:
    QString m_voice;
    bool m_available = false;
};
