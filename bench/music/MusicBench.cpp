// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// Run from the build folder, so that the tracks are found in PerVeland. Audio goes to a file: the figures are
// those of the synthesiser and the soundfont, not of a sound card.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include "app/music/FluidSynthOutput.h"
#include "app/music/MusicPlayer.h"

namespace {

FluidSynthOutput::Config fileConfig(const QTemporaryDir& dir)
{
    FluidSynthOutput::Config config;
    config.soundfonts = FluidSynthOutput::standardSoundfonts();
    config.drivers = {QStringLiteral("file")};
    config.audioFile = dir.filePath(QStringLiteral("bench.wav"));
    return config;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void soundfontLoad(benchmark::State& state)
{
    const QByteArray path = FluidSynthOutput::pickSoundfont(FluidSynthOutput::standardSoundfonts()).toLocal8Bit();
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    for (auto _ : state) {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_synth_t* synth = new_fluid_synth(settings);
        if (fluid_synth_sfload(synth, path.constData(), 1) == FLUID_FAILED)
            state.SkipWithError("no soundfont");
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    state.SetLabel(path.constData());
}
BENCHMARK(soundfontLoad)->Unit(benchmark::kMillisecond);

// What start-up pays: the synthesiser, the soundfont, the audio driver and the first track.
void firstOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        FluidSynthOutput output(fileConfig(dir));
        if (!output.open(MusicPlayer::trackFile(5)))
            state.SkipWithError("cannot open PerVeland/sonata-c.mid: run from the build folder");
    }
}
BENCHMARK(firstOpen)->Unit(benchmark::kMillisecond);

// What every later startMusic and every change of track pays.
void nextTrackOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    FluidSynthOutput output(fileConfig(dir));
    int track = 1;
    for (auto _ : state) {
        if (!output.open(MusicPlayer::trackFile(track)))
            state.SkipWithError("cannot open the tracks: run from the build folder");
        output.play();
        track = track % 7 + 1;
    }
}
BENCHMARK(nextTrackOpen)->Unit(benchmark::kMillisecond);

void memoryOfPlayingOutput(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const double before = residentMegabytes();
        FluidSynthOutput output(fileConfig(dir));
        output.open(MusicPlayer::trackFile(5));
        output.play();
        state.counters["resident_growth_MB"] = residentMegabytes() - before;
    }
}
BENCHMARK(memoryOfPlayingOutput)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
