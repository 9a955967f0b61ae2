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

// A piece of speech as a voice hands it over: mono signed 16-bit samples at the voice's sample rate and the
// words that begin in it.
struct SpeechChunk final {
    QByteArray samples;
    std::vector<WordMark> words;
};

// A synthesised voice that reads a prepared text and marks where each word begins.
class SpeechVoice {
public:
    static inline const QString italianVoice = QStringLiteral("it");

    virtual ~SpeechVoice() = default;

    // False when the engine cannot start or the voice is not installed; speak() then produces nothing.
    virtual bool isAvailable() const = 0;
    virtual int samplesPerSecond() const = 0;

    // Hands each piece over as soon as it is made, from the calling thread; a sink that returns false stops
    // the speech there. True when the whole text was spoken.
    using Sink = std::function<bool(SpeechChunk&&)>;
    virtual bool speak(const SpokenText& text, SpeechRate rate, const Sink& sink) const = 0;
};
