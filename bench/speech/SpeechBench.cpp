// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

#include "speech/SpeechSynthesizer.h"
#include "timeline/SlideCatalogue.h"

namespace {

// The longest text of the time line: the worst case for preparing and for the first word.
QString longestSlide()
{
    const SlideCatalogue catalogue = SlideCatalogue::load();
    QString longest = catalogue.introduction().text();
    for (int era = 0; era < TimelineTables::eraCount; ++era) {
        for (int slide = 0; slide < catalogue.chapterSize(era); ++slide) {
            const QString text = catalogue.chapterSlide(era, slide).text();
            if (text.size() > longest.size())
                longest = text;
        }
    }
    return longest;
}

const QString& slideText()
{
    static const QString text = longestSlide();
    return text;
}

// From the press to the first piece of sound that holds a word, ready to be played: the text is prepared
// and the synthesis starts; the rest of the slide is abandoned there.
void firstWordReady(benchmark::State& state)
{
    const SpeechSynthesizer voice;
    if (!voice.isAvailable()) {
        state.SkipWithError("no Italian voice");
        return;
    }
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const SpokenText text = SpokenText::prepare(slideText());
        voice.speak(text, SpeechRate::Normal, [](SpeechChunk&& piece) { return piece.words.empty(); });
        worstMs = std::max(worstMs, clock.nsecsElapsed() / 1e6);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["budget_ms"] = 200;
}
BENCHMARK(firstWordReady)->Unit(benchmark::kMillisecond);

// A whole slide into memory, to show how far ahead of the voice the synthesis runs.
void wholeSlide(benchmark::State& state)
{
    const SpeechSynthesizer voice;
    if (!voice.isAvailable()) {
        state.SkipWithError("no Italian voice");
        return;
    }
    const SpokenText text = SpokenText::prepare(slideText());
    qint64 samples = 0;
    for (auto _ : state)
        samples = voice.render(text, SpeechRate::Normal).samples.size() / 2;
    state.counters["speech_s"] = double(samples) / SpeechSynthesizer::sampleRate();
}
BENCHMARK(wholeSlide)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The first use loads the engine and the voice; the program pays it once, before the first press.
    QElapsedTimer clock;
    clock.start();
    const bool available = SpeechSynthesizer().isAvailable();
    std::printf("engine and Italian voice loaded in %.1f ms (%s)\n", clock.nsecsElapsed() / 1e6,
                available ? "available" : "missing");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
