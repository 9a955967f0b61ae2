// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include <memory>

#include "app/Navigator.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "store/ResultsStore.h"
#include "timeline/SlideCatalogue.h"
#include "timeline/TimelineEngine.h"
#include "timeline/TimelineScreen.h"
#include "ui/ButtonLabel.h"

namespace {

// The benchmark measures drawing, not sound.
class SilentOutput final : public MidiOutput {
public:
    bool open(const QString&) override { return false; }
    void play() override {}
    void close() override {}
    bool isOpen() const override { return false; }
    bool hasFinished() const override { return false; }
};

const SlideCatalogue& catalogue()
{
    static const SlideCatalogue loaded = SlideCatalogue::load();
    return loaded;
}

// One step of the engine while time runs in era 0, the longest stretch without an opening.
void engineStep(benchmark::State& state)
{
    SharedState shared;
    auto engine = std::make_unique<TimelineEngine>(catalogue(), shared);
    engine->holdStart();
    for (auto _ : state) {
        if (!engine->presentation().timerRunning) {
            state.PauseTiming();
            engine = std::make_unique<TimelineEngine>(catalogue(), shared);
            engine->holdStart();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(engine->step().marks.data());
    }
}
BENCHMARK(engineStep);

// All 41 580 steps from five million years ago to the start of history, with the chapters paged through.
void wholeJourney(benchmark::State& state)
{
    SharedState shared;
    for (auto _ : state) {
        TimelineEngine engine(catalogue(), shared);
        while (engine.eraIndex() < TimelineTables::lastEra) {
            engine.holdStart();
            while (engine.presentation().timerRunning)
                engine.step();
            engine.holdEnd();
            while (engine.presentation().control(TimelineControl::Next).enabled)
                engine.nextSlide();
        }
        benchmark::DoNotOptimize(engine.tickCount());
    }
    state.counters["steps"] = 41580;
}
BENCHMARK(wholeJourney)->Unit(benchmark::kMillisecond);

struct ShownScreen {
    SharedState shared;
    ResultsStore store{QStringLiteral("timeline-bench")};
    MusicPlayer music{shared, std::make_unique<SilentOutput>()};
    Navigator navigator{shared, store, music};
    TimelineScreen* screen = nullptr;

    ShownScreen()
    {
        navigator.registerScreen(TimelineScreen::screenName, [this] { return new TimelineScreen(navigator); });
        screen = static_cast<TimelineScreen*>(navigator.showScreen(TimelineScreen::screenName));
        QCoreApplication::processEvents();
    }
    void press()
    {
        QWidget* hold = screen->label(TimelineControl::Hold);
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(4, 4), hold->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hold, &event);
    }
    void release()
    {
        QWidget* hold = screen->label(TimelineControl::Hold);
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(4, 4), hold->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hold, &event);
    }
};

// One tick as the timer delivers it: the engine's step, the dot in the gauge and the counter label, painted
// and flushed to the display.
void stepWithPaint(benchmark::State& state)
{
    ShownScreen shown;
    shown.press();
    for (auto _ : state) {
        if (!shown.screen->engine().presentation().timerRunning) {
            state.PauseTiming();
            // An opening stopped the time: back to the start of that era and on again.
            shown.release();
            shown.screen->label(TimelineControl::JumpBack)->activate();
            QCoreApplication::processEvents();
            shown.press();
            state.ResumeTiming();
        }
        shown.screen->step();
        QCoreApplication::processEvents();
    }
    shown.release();
}
BENCHMARK(stepWithPaint)->Unit(benchmark::kMicrosecond);

// The same tick at the pace of the 10 ms timer: between two ticks the X server has long finished with the
// previous picture, as it has while a pupil holds the button.
void stepWithPaintAtTimerPace(benchmark::State& state)
{
    ShownScreen shown;
    shown.press();
    for (auto _ : state) {
        state.PauseTiming();
        if (!shown.screen->engine().presentation().timerRunning) {
            shown.release();
            shown.screen->label(TimelineControl::JumpBack)->activate();
            shown.press();
        }
        QElapsedTimer idle;
        idle.start();
        while (idle.nsecsElapsed() < 2'000'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.ResumeTiming();
        shown.screen->step();
        QCoreApplication::processEvents();
    }
    shown.release();
}
BENCHMARK(stepWithPaintAtTimerPace)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// How many steps the 10 ms timer delivers in two seconds of a real hold.
void timerRate(benchmark::State& state)
{
    ShownScreen shown;
    for (auto _ : state) {
        const int before = shown.screen->engine().tickCount();
        QElapsedTimer clock;
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        shown.press();
        clock.start();
        loop.exec();
        shown.release();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.counters["steps_per_second"] = (shown.screen->engine().tickCount() - before) / seconds;
    }
}
BENCHMARK(timerRate)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
