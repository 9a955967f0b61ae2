// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// The class register over a whole school, 10 000 pupils in every results table, on the file and on a local
// PostgreSQL server: opening it with its paint, a keystroke in the search, a sort, and deleting a class of 30.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <memory>

#include "../common/SchoolFile.h"
#include "PostgresServer.h"
#include "register/RegisterData.h"
#include "register/RegisterScreen.h"
#include "register/ResultsDeletion.h"
#include "register/TeacherPin.h"
#include "store/ResultsStore.h"
#include "ui/MessageBox.h"

namespace {

constexpr int pupils = 10000;
constexpr int classSize = 30;
const QString pin = QStringLiteral("2468");

PostgresServer& server()
{
    static PostgresServer running(true);
    return running;
}

// The school's results, the store open on them and the register unlocked at 1024x768.
struct School {
    std::unique_ptr<StoreFixture> files;
    ResultsStore store{QStringLiteral("register-bench")};
    std::unique_ptr<RegisterScreen> screen;
    int nextToDelete = 0;
    QString problem;

    explicit School(bool onServer)
    {
        if (onServer)
            StoreFixture::serverDatabase = [] { return server().createDatabase(); };
        files = std::make_unique<StoreFixture>();
        StoreFixture::serverDatabase = nullptr;
        if (!files->build() || !SchoolFile::fill(*files, pupils) || !store.open(files->location).ok) {
            problem = QStringLiteral("the school's results cannot be made");
            return;
        }
        problem = store.withConnection([](QSqlDatabase& db) { return TeacherPin::choose(db, pin); });
        screen = std::make_unique<RegisterScreen>(store, RegisterScreen::Routes{});
        screen->resize(1024, 768);
        screen->show();
        screen->open();
        auto* box = screen->findChild<QLineEdit*>(QStringLiteral("Pin"));
        box->setText(pin);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QCoreApplication::processEvents();
        if (!screen->isUnlocked())
            problem = QStringLiteral("the register does not open");
    }
};

// Made at first use, gone before the application: the screens need it.
std::unique_ptr<School> schools[2];

School& school(bool onServer)
{
    if (!schools[onServer])
        schools[onServer] = std::make_unique<School>(onServer);
    return *schools[onServer];
}

bool ready(benchmark::State& state, School*& s)
{
    const bool onServer = state.range(0) == 1;
    if (onServer && !server().isRunning()) {
        state.SkipWithError(qPrintable(server().problem()));
        return false;
    }
    s = &school(onServer);
    if (!s->problem.isEmpty()) {
        state.SkipWithError(qPrintable(s->problem));
        return false;
    }
    state.SetLabel(onServer ? "PostgreSQL on 127.0.0.1" : "SQLite file");
    state.counters["pupils"] = double(s->screen->model().rowCount());
    return true;
}

// Every results table read, the rows sorted and filtered, the screen painted.
void openWithPaint(benchmark::State& state)
{
    School* s = nullptr;
    if (!ready(state, s))
        return;
    for (auto _ : state) {
        s->screen->reload();
        s->screen->repaint();
    }
}
BENCHMARK(openWithPaint)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// Of the opening, the reading alone: six queries of 10 000 rows and the cells made from them.
void readOnly(benchmark::State& state)
{
    School* s = nullptr;
    if (!ready(state, s))
        return;
    for (auto _ : state)
        s->store.withConnection([](QSqlDatabase& db) { return RegisterData::read(db).error; });
}
BENCHMARK(readOnly)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// Typing a surname letter by letter, then clearing it: each step filters 10 000 rows and repaints.
void keystrokeWithRepaint(benchmark::State& state)
{
    School* s = nullptr;
    if (!ready(state, s))
        return;
    auto* search = s->screen->findChild<QLineEdit*>(QStringLiteral("Cerca"));
    const QString typed = QStringLiteral("cognome123 nome1");
    int length = 0;
    for (auto _ : state) {
        length = (length + 1) % (int(typed.size()) + 1);
        search->setText(typed.left(length));
        s->screen->repaint();
    }
    search->clear();
}
BENCHMARK(keystrokeWithRepaint)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// A click on a header: by the first questionnaire, then by name again, each with its repaint.
void sortWithRepaint(benchmark::State& state)
{
    School* s = nullptr;
    if (!ready(state, s))
        return;
    auto* table = s->screen->findChild<QTableView*>(QStringLiteral("Registro"));
    int n = 0;
    for (auto _ : state) {
        ++n;
        table->sortByColumn(n % 2 ? RegisterColumns::Pupil : RegisterColumns::FirstQuestionnaire,
                            n % 4 < 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        s->screen->repaint();
    }
    table->sortByColumn(RegisterColumns::Pupil, Qt::AscendingOrder);
}
BENCHMARK(sortWithRepaint)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// One transaction over every table for 30 pupils, committed to disk (the file syncs every commit, the
// server syncs its log).
void deleteClassOf30(benchmark::State& state)
{
    School* s = nullptr;
    if (!ready(state, s))
        return;
    for (auto _ : state) {
        QStringList nomi;
        for (int i = 0; i < classSize; ++i)
            nomi << SchoolFile::identity(s->nextToDelete++);
        const QString error = s->store.withConnection(
            [&nomi](QSqlDatabase& db) { return ResultsDeletion::deletePupils(db, nomi).error; });
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(deleteClassOf30)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond)->Iterations(40);

// The teacher's PIN checked: slow on purpose, once per opening.
void pinCheck(benchmark::State& state)
{
    School* s = nullptr;
    if (!ready(state, s))
        return;
    for (auto _ : state)
        s->store.withConnection(
            [](QSqlDatabase& db) { return TeacherPin::check(db, pin, QDateTime::currentMSecsSinceEpoch()).error; });
}
BENCHMARK(pinCheck)->Arg(0)->ArgName("server")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MessageBox::setTestResponder([](const QString& m) { qFatal("unexpected message: %s", qPrintable(m)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& made : schools)
        made.reset();
    return 0;
}
