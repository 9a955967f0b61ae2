// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

#include "../../tests/common/TestContext.h"
#include "../common/SchoolFile.h"
#include "app/Navigator.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "archive/ArchiveScreen.h"
#include "archive/ReportScreen.h"
#include "archive/ResultsArchive.h"
#include "store/ResultsStore.h"
#include "store/Schema.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"

namespace {

constexpr int pupils = 10000;

using SchoolFile::first;
using SchoolFile::identity;
using SchoolFile::last;

// A whole school: every pupil with a row, every field stored, in every results table.
struct School {
    StoreFixture files;
    ResultsStore store{QStringLiteral("archive-bench")};
    TestContext program{store};
    ResultsSession& session = program.session;

    School()
    {
        if (!files.build())
            qFatal("no database");
        if (!SchoolFile::fill(files, pupils))
            qFatal("cannot fill the database");
        if (!store.open(files.path).ok)
            qFatal("cannot open the database");
        session.identify(identity(pupils / 2), std::nullopt);
        MessageBox::setTestResponder([](const QString& m) { qFatal("unexpected message: %s", qPrintable(m)); });
    }
};

School* theSchool = nullptr;

School& school()
{
    return *theSchool;
}

void setCounters(benchmark::State& state)
{
    state.counters["pupils_per_table"] = pupils;
}

// CMDAGGIORNA without a window: the four look-ups and the cells.
void archiveRefresh(benchmark::State& state)
{
    School& s = school();
    ResultsArchive archive(s.store, s.session);
    for (auto _ : state)
        benchmark::DoNotOptimize(archive.refresh().size());
    setCounters(state);
}
BENCHMARK(archiveRefresh)->Unit(benchmark::kMicrosecond);

// A search as typed: lower case, outer blanks, two pupils in turn.
void archiveSearch(benchmark::State& state)
{
    School& s = school();
    const QString atWork = s.session.currentStudent();
    ResultsArchive archive(s.store, s.session);
    archive.refresh();
    int n = 0;
    for (auto _ : state) {
        const int pupil = (n++ % 2) ? 17 : pupils - 3;
        benchmark::DoNotOptimize(
            archive.search(QStringLiteral(" ") + first(pupil), last(pupil) + QStringLiteral(" ")).size());
    }
    archive.back();
    if (s.session.currentStudent() != atWork)
        state.SkipWithError("TORNA did not restore the pupil at work");
    setCounters(state);
}
BENCHMARK(archiveSearch)->Unit(benchmark::kMicrosecond);

struct ShownArchive {
    Navigator& navigator = school().program.navigator;
    ArchiveScreen* screen = nullptr;

    ShownArchive()
    {
        navigator.registerScreen(ScreenNames::archive, [] { return new ArchiveScreen(school().program.context); });
        // The screen the archive is opened from, where TORNA goes back to.
        navigator.registerScreen(ScreenNames::menu, [] { return new QWidget; });
        navigator.showScreen(ScreenNames::menu);
        navigator.openArchive();
        screen = static_cast<ArchiveScreen*>(navigator.existingScreen(ScreenNames::archive));
        QCoreApplication::processEvents();
    }
};

// openArchive as the exercise screens call it: refresh, the grids filled, brought to the front and painted.
void openArchiveOnScreen(benchmark::State& state)
{
    ShownArchive shown;
    for (auto _ : state) {
        shown.navigator.openArchive();
        shown.screen->repaint();
    }
    setCounters(state);
}
BENCHMARK(openArchiveOnScreen)->Unit(benchmark::kMicrosecond);

// A click on the search label with a name in the boxes, grids painted.
void searchOnScreen(benchmark::State& state)
{
    ShownArchive shown;
    auto* nome = shown.screen->findChild<QLineEdit*>(QStringLiteral("NOME"));
    auto* cognome = shown.screen->findChild<QLineEdit*>(QStringLiteral("COGNOME"));
    auto* search = shown.screen->findChild<ButtonLabel*>(QStringLiteral("LabCERCA"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int pupil = (n++ % 2) ? 17 : pupils - 3;
        nome->setText(first(pupil));
        cognome->setText(last(pupil));
        state.ResumeTiming();
        search->activate();
        shown.screen->repaint();
    }
    shown.screen->findChild<ButtonLabel*>(QStringLiteral("LabTORNA"))->activate();
    setCounters(state);
}
BENCHMARK(searchOnScreen)->Unit(benchmark::kMicrosecond);

// The report's avvio for the pupil on screen, both areas found, painted.
void openReportOnScreen(benchmark::State& state)
{
    ShownArchive shown;
    auto* link = shown.screen->findChild<ButtonLabel*>(QStringLiteral("LabRielabora"));
    for (auto _ : state) {
        link->activate();
        shown.screen->report()->repaint();
        state.PauseTiming();
        shown.screen->report()->back();
        state.ResumeTiming();
    }
    setCounters(state);
}
BENCHMARK(openReportOnScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    School built;
    theSchool = &built;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
