// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "speech/SpeechVoice.h"

// A voice that speaks through another and keeps everything it handed over, text by text: the synthesis
// differs by a few samples from one time to the next, so a test compares what was heard with what was made.
class RecordingVoice final : public SpeechVoice {
public:
    explicit RecordingVoice(std::unique_ptr<SpeechVoice> voice) : m_voice(std::move(voice)) {}

    bool isAvailable() const override { return m_voice->isAvailable(); }
    int samplesPerSecond() const override { return m_voice->samplesPerSecond(); }
    bool speak(const SpokenText& text, SpeechRate rate, const Sink& sink) const override
    {
        size_t index = 0;
        {
            std::lock_guard lock(m_mutex);
            index = m_texts.size();
            m_texts.push_back({text.shown(), rate, {}, false});
        }
        const bool whole = m_voice->speak(text, rate, [this, index, &sink](SpeechChunk&& chunk) {
            {
                std::lock_guard lock(m_mutex);
                SpeechChunk& made = m_texts[index].speech;
                made.samples.append(chunk.samples);
                made.words.insert(made.words.end(), chunk.words.begin(), chunk.words.end());
            }
            return sink(std::move(chunk));
        });
        std::lock_guard lock(m_mutex);
        m_texts[index].whole = whole;
        return whole;
    }

    size_t textCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts.size();
    }
    SpeechRate lastRate() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts.empty() ? SpeechRate::Normal : m_texts.back().rate;
    }
    // The speech of shown, begun as text number from or later and made to its end, if there is one yet.
    // A text stopped before the end is never whole.
    std::optional<SpeechChunk> wholeSpeech(size_t from, const QString& shown) const
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = m_texts.size(); i-- > from;)
            if (m_texts[i].whole && m_texts[i].shown == shown)
                return m_texts[i].speech;
        return std::nullopt;
    }

private:
    struct Text {
        QString shown;
        SpeechRate rate;
        SpeechChunk speech;
        bool whole;
    };

    std::unique_ptr<SpeechVoice> m_voice;
    mutable std::mutex m_mutex;
    mutable std::vector<Text> m_texts;
};
