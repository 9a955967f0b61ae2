// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

namespace {

// Short pieces keep the first word close to the request.
constexpr int pieceMs = 40;

struct Engine {
    std::mutex mutex;
    int sampleRate = 0; // 0 until started, -1 when it cannot start
    QString voice;      // the voice loaded now
};

Engine& engine()
{
    static Engine instance;
    return instance;
}

// What one call of speak() gathers; eSpeak's callback has no context of its own for synchronous output.
struct Collector {
    const SpokenText* text = nullptr;
    const SpeechSynthesizer::Sink* sink = nullptr;
    std::vector<int> utf16At; // eSpeak counts characters from 1; QString counts UTF-16 units
    int lastWord = -1;        // index into the shown words
    qint64 lastSample = 0;
    bool stopped = false;

    void mark(std::vector<WordMark>& marks, SpokenText::WordSpan span, qint64 sample)
    {
        // A number or a unit said as several words stays one word, and the voice never goes back.
        if (span.last <= lastWord)
            return;
        span.first = std::max(span.first, lastWord + 1);
        // eSpeak folds a short word into its neighbour ("Questo è" sounds as one word); the words it passed
        // over share the time since the last mark by their length.
        const QList<TextRange>& words = text->shownWords();
        const int from = lastWord < 0 ? 0 : words[lastWord].start;
        const int to = words[span.first].start;
        for (int skipped = lastWord + 1; skipped < span.first; ++skipped) {
            const qint64 at =
                lastSample + (sample - lastSample) * (words[skipped].start - from) / std::max(1, to - from);
            marks.push_back({at, words[skipped]});
        }
        marks.push_back({sample, text->rangeOf(span)});
        lastWord = span.last;
        lastSample = sample;
    }
};
Collector* current = nullptr;

int collect(short* wav, int count, espeak_EVENT* events)
{
    Collector& c = *current;
    if (c.stopped)
        return 1;
    SpeechChunk chunk;
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        // Zero-length word events mark clause ends, sometimes back in the text; they carry no word.
        if (e->type != espeakEVENT_WORD || e->length <= 0)
            continue;
        const int character = e->text_position - 1;
        if (character < 0 || size_t(character) >= c.utf16At.size())
            continue;
        const SpokenText::WordSpan span = c.text->wordsAt(c.utf16At[size_t(character)]);
        if (!span.isEmpty())
            c.mark(chunk.words, span, qint64(e->audio_position) * engine().sampleRate / 1000);
    }
    if (wav && count > 0)
        chunk.samples = QByteArray(reinterpret_cast<const char*>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    if (chunk.samples.isEmpty() && chunk.words.empty())
        return 0;
    if (!(*c.sink)(std::move(chunk)))
        c.stopped = true;
    return c.stopped ? 1 : 0;
}

// Starts the engine on first use; false when it cannot start. Called with the engine locked.
bool started(Engine& e)
{
    if (e.sampleRate == 0) {
        e.sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, pieceMs, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (e.sampleRate <= 0)
            e.sampleRate = -1;
        else
            espeak_SetSynthCallback(collect);
    }
    return e.sampleRate > 0;
}

bool useVoice(Engine& e, const QString& voice)
{
    if (e.voice == voice)
        return true;
    if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK) {
        e.voice.clear(); // eSpeak may have dropped the previous one
        return false;
    }
    e.voice = voice;
    return true;
}

} // namespace

SpeechSynthesizer::SpeechSynthesizer(const QString& voice) : m_voice(voice)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    m_available = started(e) && useVoice(e, m_voice);
}

int SpeechSynthesizer::sampleRate()
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    return started(e) ? e.sampleRate : 0;
}

int SpeechSynthesizer::wordsPerMinute(SpeechRate rate)
{
    // Slower than the engine's own 175 words a minute: the listeners are children following the text.
    switch (rate) {
    case SpeechRate::Slow:
        return 115;
    case SpeechRate::Fast:
        return 200;
    case SpeechRate::Normal:
        break;
    }
    return 155;
}

bool SpeechSynthesizer::speak(const SpokenText& text, SpeechRate rate, const Sink& sink) const
{
    if (!m_available)
        return false;
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    if (!useVoice(e, m_voice))
        return false;
    espeak_SetParameter(espeakRATE, wordsPerMinute(rate), 0);

    Collector collector;
    collector.text = &text;
    collector.sink = &sink;
    const QString& spoken = text.spoken();
    for (int i = 0; i < spoken.size(); ++i) {
        collector.utf16At.push_back(i);
        if (spoken[i].isHighSurrogate() && i + 1 < spoken.size())
            ++i;
    }
    const QByteArray utf8 = spoken.toUtf8();
    current = &collector;
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    current = nullptr;
    return result == EE_OK && !collector.stopped;
}

SpeechChunk SpeechSynthesizer::render(const SpokenText& text, SpeechRate rate) const
{
    SpeechChunk whole;
    speak(text, rate, [&whole](SpeechChunk&& piece) {
        whole.samples.append(piece.samples);
        whole.words.insert(whole.words.end(), piece.words.begin(), piece.words.end());
        return true;
    });
    return whole;
}
