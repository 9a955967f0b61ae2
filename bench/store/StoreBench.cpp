// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// A pupil's save as the screens make it (find or create the row, then save), on the file and on a local
// PostgreSQL server that syncs its writes as a school's would; then a classroom of 25 PCs saving at once.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "PostgresServer.h"
#include "StoreFixture.h"
#include "store/ResultsStore.h"

namespace {

PostgresServer& server()
{
    static PostgresServer running(true);
    return running;
}

std::unique_ptr<StoreFixture> fixture(bool onServer)
{
    if (onServer)
        StoreFixture::serverDatabase = [] { return server().createDatabase(); };
    auto f = std::make_unique<StoreFixture>();
    StoreFixture::serverDatabase = nullptr;
    return f->build() ? std::move(f) : nullptr;
}

bool saveOnce(ResultsStore& store, const QString& nome, int i)
{
    const auto row = store.findOrCreate(Schema::ResultsTable::Questionari, nome);
    return row && store.save(*row, {{QStringLiteral("australopiteco"), i % 11},
                                    {QStringLiteral("data1"), QDateTime::currentDateTime()}});
}

void saveRoundTrip(benchmark::State& state)
{
    const bool onServer = state.range(0) == 1;
    if (onServer && !server().isRunning()) {
        state.SkipWithError(qPrintable(server().problem()));
        return;
    }
    const auto f = fixture(onServer);
    ResultsStore store;
    if (!f || !store.open(f->location).ok) {
        state.SkipWithError("the store does not open");
        return;
    }
    int i = 0;
    for (auto _ : state)
        if (!saveOnce(store, QStringLiteral("ROSSI ANNA"), ++i))
            state.SkipWithError("a save failed");
    state.SetLabel(onServer ? "PostgreSQL on 127.0.0.1" : "SQLite file");
}
BENCHMARK(saveRoundTrip)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// Each PC a thread with its own connection, saving its pupils' results as fast as the server takes them.
void classroomSavingAtOnce(benchmark::State& state)
{
    constexpr int pcs = 25, savesEach = 40;
    if (!server().isRunning()) {
        state.SkipWithError(qPrintable(server().problem()));
        return;
    }
    const auto f = fixture(true);
    if (!f) {
        state.SkipWithError("the server's tables could not be made");
        return;
    }
    qint64 slowest = 0;
    std::atomic<int> failed{0};
    for (auto _ : state) {
        std::vector<qint64> slowestOf(pcs, 0);
        std::vector<std::thread> threads;
        for (int pc = 0; pc < pcs; ++pc)
            threads.emplace_back([&, pc] {
                ResultsStore store(QStringLiteral("pc %1").arg(pc));
                if (!store.open(f->location).ok) {
                    ++failed;
                    return;
                }
                for (int i = 0; i < savesEach; ++i) {
                    QElapsedTimer one;
                    one.start();
                    // Half of the saves on a pupil of this PC, half on one pupil whom all share.
                    if (!saveOnce(store, i % 2 ? QStringLiteral("ALUNNO %1").arg(pc) : QStringLiteral("ROSSI ANNA"), i))
                        ++failed;
                    slowestOf[pc] = std::max(slowestOf[pc], one.nsecsElapsed());
                }
            });
        for (std::thread& t : threads)
            t.join();
        slowest = std::max(slowest, *std::max_element(slowestOf.begin(), slowestOf.end()));
    }
    if (failed > 0)
        state.SkipWithError("saves failed");
    state.SetItemsProcessed(state.iterations() * pcs * savesEach);
    state.counters["slowest_save_ms"] = double(slowest) / 1e6;
    state.SetLabel("25 PCs, saves/s as items_per_second (each PC's connection made in its round)");
}
BENCHMARK(classroomSavingAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
