// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "speech/SpeechVoice.h"

// Italian speech from eSpeak NG into memory, with an event at the start of every word. eSpeak keeps one
// engine per process: every synthesizer shares it and takes turns, so speak() may be called from any one
// thread at a time per synthesizer, and from several, each waiting for the other.
class SpeechSynthesizer final : public SpeechVoice {
public:
    explicit SpeechSynthesizer(const QString& voice = italianVoice);

    bool isAvailable() const override { return m_available; }
    static int sampleRate();
    int samplesPerSecond() const override { return sampleRate(); }
    static int wordsPerMinute(SpeechRate rate);

    bool speak(const SpokenText& text, SpeechRate rate, const Sink& sink) const override;

    // The whole speech of a text in one piece.
    SpeechChunk render(const SpokenText& text, SpeechRate rate) const;

private:
    QString m_voice;
    bool m_available = false;
};
