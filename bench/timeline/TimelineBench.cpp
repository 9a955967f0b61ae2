// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QTimer>

#include <memory>

#include "../../tests/common/TestContext.h"
#include "app/Navigator.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "store/ResultsStore.h"
#include "timeline/SlideCatalogue.h"
#include "timeline/TimelineEngine.h"
#include "timeline/TimelineScreen.h"
#include "ui/ButtonLabel.h"
#include "ui/PictureView.h"
#include "ui/ProgramWindow.h"

namespace {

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
    ResultsStore store{QStringLiteral("timeline-bench")};
    TestContext program{store};
    Navigator& navigator = program.navigator;
    TimelineScreen* screen = nullptr;

    ShownScreen()
    {
        navigator.registerScreen(TimelineScreen::screenName, [this] { return new TimelineScreen(program.context); });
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

// Counts the paints of one widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void clickLabel(QWidget* label)
{
    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
}

// A click on "AVANTI >>" in the longest chapter, up to the picture of the next slide painted and flushed to
// the display. Each slide has a picture of its own, read from its file and decoded: the pixmap cache is
// emptied first, as for a slide the pupil has not seen yet. From the last slide the pupil goes back to the
// first one, untimed. Arguments: the window's size.
void nextSlideWithPicture(benchmark::State& state)
{
    ShownScreen shown;
    const QSize size(int(state.range(0)), int(state.range(1)));
    ProgramWindow& window = shown.navigator.window();
    window.showNormal();
    window.setGeometry(QRect(QPoint(0, 0), size));
    QCoreApplication::processEvents();
    if (shown.screen->size() != size) {
        state.SkipWithError("the window cannot be given that size");
        return;
    }
    int era = 1;
    for (int e = 2; e < TimelineTables::lastEra; ++e)
        if (TimelineTables::chapter(e)->endIndex > TimelineTables::chapter(era)->endIndex)
            era = e;
    for (int jumps = 0; shown.screen->engine().eraIndex() < era && jumps < TimelineTables::eraCount; ++jumps)
        shown.screen->label(TimelineControl::JumpForward)->activate();
    QWidget* next = shown.screen->label(TimelineControl::Next);
    QWidget* previous = shown.screen->label(TimelineControl::Previous);
    auto* picture = shown.screen->findChild<PictureView*>(QStringLiteral("Image1"));
    QCoreApplication::processEvents();
    if (shown.screen->engine().eraIndex() != era || !next->isEnabled() || !picture) {
        state.SkipWithError("the chapter did not open");
        return;
    }
    const int lastSlide = TimelineTables::chapter(era)->endIndex - 1;
    PaintCounter painted(picture);
    int unchanged = 0;
    int unpainted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (shown.screen->engine().slideIndex() >= lastSlide) {
            while (shown.screen->engine().slideIndex() > 0 && previous->isEnabled())
                clickLabel(previous);
            QCoreApplication::processEvents();
        }
        const QString before = picture->picturePath();
        QPixmapCache::clear();
        const int paints = painted.paints;
        QElapsedTimer waited;
        waited.start();
        state.ResumeTiming();
        clickLabel(next);
        while (painted.paints == paints && waited.elapsed() < 1000)
            QCoreApplication::processEvents();
        state.PauseTiming();
        unchanged += picture->picturePath() == before || !picture->hasPicture() ? 1 : 0;
        unpainted += painted.paints == paints ? 1 : 0;
        state.ResumeTiming();
    }
    if (unchanged > 0 || unpainted > 0)
        state.SkipWithError(qPrintable(
            QStringLiteral("%1 steps kept their picture, %2 were not painted").arg(unchanged).arg(unpainted)));
    state.SetLabel(qPrintable(QStringLiteral("%1x%2, era %3").arg(size.width()).arg(size.height()).arg(era)));
}
BENCHMARK(nextSlideWithPicture)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
