// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// A pupil's check on each exercise screen, with the durable save it makes into a results file on disk, and
// the size of that file once a whole school is in it.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtEndian>

#include <functional>
#include <memory>

#include "../../tests/common/TestContext.h"
#include "../common/SchoolFile.h"
#include "app/Identity.h"
#include "app/Navigator.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "concepts/ConceptsScreen.h"
#include "exercises/observation/ObservationScreen.h"
#include "exercises/questionnaire/QuestionnaireScreen.h"
#include "exercises/schemes/SchemeScreen.h"
#include "exercises/tables/TableContent.h"
#include "exercises/tables/TablesScreen.h"
#include "rewrite/RewriteScreen.h"
#include "rewrite/RewriteTopics.h"
#include "store/ResultsStore.h"
#include "store/Schema.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"

namespace {

constexpr int schoolPupils = 10000;

// The program as it starts: a results file built from the shipped question bank in a temporary folder on
// disk, the navigator over it and a pupil identified as the identification panel leaves it.
struct Classroom {
    StoreFixture files;
    ResultsStore store{QStringLiteral("exercises-bench")};
    TestContext program{store};
    ResultsSession& session = program.session;
    Navigator& navigator = program.navigator;
    QStringList messages;
    bool ready = false;

    explicit Classroom(int otherPupils = 0)
    {
        const QuestionBankSource bank = QuestionBankSource::readFolder(QuestionnaireScreen::defaultQuestionBankFolder);
        ready = bank.errors.isEmpty() && DatabaseBuilder::build(files.location, bank.topics).ok &&
                (otherPupils == 0 || SchoolFile::fill(files, otherPupils)) && store.open(files.location).ok;
        store.setFailureReporter([this](const QString& m) { messages << m; });
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        session.identify(buildIdentity(QStringLiteral("Anna"), QStringLiteral("Rossi")).text, std::nullopt);
        for (const QString& name : {ScreenNames::menu, ScreenNames::timeline, ScreenNames::archive})
            navigator.registerScreen(name, [] { return new QWidget; });
    }
    ~Classroom() { MessageBox::setTestResponder({}); }

    template <class S> S* open(const QString& name)
    {
        navigator.registerScreen(name, [this] { return new S(program.context); });
        auto* screen = static_cast<S*>(navigator.showScreen(name));
        QCoreApplication::processEvents();
        return screen;
    }

    // What the pupil's row holds, read on a connection of its own as another program would.
    QVariant stored(const QString& table, const QString& field) const
    {
        return files.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE nome = '%3'")
                                .arg(Schema::quoted(field), table, session.pupilAtWork()));
    }

    // SQLite's file change counter, in the header: every transaction that wrote to the file moves it.
    quint32 fileChanges() const
    {
        QFile file(files.path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(24))
            return 0;
        const QByteArray counter = file.read(4);
        return counter.size() == 4 ? qFromBigEndian<quint32>(counter.constData()) : 0;
    }

    // False, with the benchmark skipped, unless the setup worked, nothing was reported and the field is stored.
    bool savedOnce(benchmark::State& s, const QString& table, const QString& field) const
    {
        if (!ready)
            s.SkipWithError("the results file could not be made");
        else if (!messages.isEmpty())
            s.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + messages.join(" / ")));
        else if (stored(table, field).isNull())
            s.SkipWithError(qPrintable(QStringLiteral("nothing stored in %1.%2").arg(table, field)));
        else
            return true;
        return false;
    }
};

void sendClick(QWidget* target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void click(QWidget* target)
{
    sendClick(target, target->rect().center());
}

void clickRow(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    sendClick(view->viewport(), view->visualRect(index).center());
}

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

AnimatedCheckButton* checkControl(QWidget* screen, const QString& name = AnimatedCheckButton::accessibleCaption)
{
    for (AnimatedCheckButton* button : screen->findChildren<AnimatedCheckButton*>())
        if (button->accessibleName() == name)
            return button;
    qFatal("no check control named %s", qPrintable(name));
}

// The pupil's action, timed with the paint it causes when the first argument is 1. Before each action, and
// untimed, prepare changes the pupil's answers: SQLite leaves a row alone that a save would rewrite with
// the same bytes, and such a commit never reaches the disk.
void measure(benchmark::State& state, const Classroom& room, const std::function<void()>& act,
             const std::function<void()>& prepare)
{
    const bool painted = state.range(0) == 1;
    const quint32 before = room.fileChanges();
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        act();
        if (painted)
            QCoreApplication::processEvents();
    }
    const double commits = double(room.fileChanges() - before) / double(state.iterations());
    state.counters["commits_per_action"] = commits;
    if (commits < 0.99)
        state.SkipWithError(
            qPrintable(QStringLiteral("not every action wrote to the file: %1 commits each").arg(commits)));
    state.SetLabel(painted ? "with its paint" : "without painting");
}

// All ten statements answered, then "Controlla le risposte" on the shipped question bank; between two
// checks the first statement gets the other answer.
void questionnaireCheck(benchmark::State& state)
{
    Classroom room(int(state.range(1)));
    auto* screen = room.open<QuestionnaireScreen>(ScreenNames::questionnaire);
    const auto box = [screen](int row, bool vero) {
        return screen->findChild<QCheckBox*>(QStringLiteral("Check%1_%2").arg(vero ? 1 : 2).arg(row));
    };
    const auto answer = [&](int row, bool vero) {
        QCheckBox* b = box(row, vero);
        sendClick(b, QPoint(b->height() / 2, b->height() / 2));
    };
    for (int i = 0; i < Questionnaire::slotCount; ++i)
        answer(i, i % 3 != 0);
    AnimatedCheckButton* check = checkControl(screen);
    click(check);
    if (!room.savedOnce(state, QStringLiteral("questionari"), QStringLiteral("australopiteco")))
        return;
    bool vero = false;
    measure(
        state, room, [&] { click(check); }, [&] { answer(0, vero = !vero); });
    state.counters["pupils_in_file"] = double(state.range(1) + 1);
}
BENCHMARK(questionnaireCheck)
    ->ArgsProduct({{0, 1}, {0, schoolPupils}})
    ->ArgNames({"painted", "others"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "Gli ominidi" completed by clicks on the cell and on its item, then checked; between two checks the first
// cell gets a wrong item, or its own back after the check emptied it.
void tablesCheck(benchmark::State& state)
{
    Classroom room;
    auto* screen = room.open<TablesScreen>(ScreenNames::tables);
    auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("Grid1"));
    auto* list = screen->findChild<QListWidget*>(QStringLiteral("List1"));
    const TableDefinition& table = TableContent::tables().front();
    const auto place = [&](int item, int cellOf) {
        const TableItem& cell = table.items[size_t(cellOf)];
        clickRow(grid, grid->model()->index(cell.row - 1, cell.column - 1));
        clickRow(list, list->model()->index(item, 0));
    };
    for (int i = 0; i < int(table.items.size()); ++i)
        place(i, i);
    AnimatedCheckButton* check = checkControl(screen);
    click(check);
    if (!room.savedOnce(state, QStringLiteral("tabelle"), table.dateField))
        return;
    if (screen->exercise().shownRight() != table.total()) {
        state.SkipWithError("the table was not completed");
        return;
    }
    bool wrong = false;
    measure(
        state, room, [&] { click(check); }, [&] { place((wrong = !wrong) ? 1 : 0, 0); });
}
BENCHMARK(tablesCheck)->Arg(0)->Arg(1)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

// Five statements chosen on the first picture, then checked; between two checks a sixth is chosen or left.
void observationCheck(benchmark::State& state)
{
    Classroom room;
    auto* screen = room.open<ObservationScreen>(ScreenNames::observation);
    auto* list = screen->findChild<QListWidget*>(QStringLiteral("List1"));
    for (int i : {0, 1, 3, 7, 8})
        clickRow(list, list->model()->index(i, 0));
    AnimatedCheckButton* check = checkControl(screen);
    click(check);
    if (!room.savedOnce(state, QStringLiteral("osserva"), QStringLiteral("datalabvelandoria")))
        return;
    measure(
        state, room, [&] { click(check); }, [&] { clickRow(list, list->model()->index(2, 0)); });
}
BENCHMARK(observationCheck)->Arg(0)->Arg(1)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

struct SchemeRoom {
    Classroom room;
    SchemeScreen* screen = room.open<SchemeScreen>(ScreenNames::schemes);
    QComboBox* schemes = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));

    // A text carried onto the first box with the keys, judged at once.
    bool drop() const
    {
        const int before = screen->model().rightCount() + screen->model().wrongCount();
        auto* tile = screen->findChild<QWidget*>(QStringLiteral("Label1_4"));
        tile->setFocus(Qt::TabFocusReason);
        pressKey(tile, Qt::Key_Return);
        pressKey(screen->findChild<QWidget*>(QStringLiteral("Text1_0")), Qt::Key_Return);
        return screen->model().rightCount() + screen->model().wrongCount() == before + 1;
    }
};

// Drops, then the other scheme chosen from the closed drop-down with an arrow key: the counters are stored
// and the new scheme laid out. Each scheme gets two drops and one drop on alternate visits, never the
// count of the visit before.
void schemeChange(benchmark::State& state)
{
    SchemeRoom s;
    if (!s.drop())
        return state.SkipWithError("the drop was not judged");
    pressKey(s.schemes, Qt::Key_Down);
    if (!s.room.savedOnce(state, QStringLiteral("schemi"), QStringLiteral("datavelandoria1")))
        return;
    int changes = 0;
    bool dropped = true;
    measure(
        state, s.room, [&] { pressKey(s.schemes, changes++ % 2 ? Qt::Key_Down : Qt::Key_Up); },
        [&] {
            for (int n = 0; n < 2 - (changes / 2) % 2; ++n)
                dropped = s.drop() && dropped;
        });
    if (!dropped)
        state.SkipWithError("a drop was not judged");
}
BENCHMARK(schemeChange)->Arg(0)->Arg(1)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

// The held counters stored as the navigator has them stored when the screen is left, a drop later.
void schemeSavePending(benchmark::State& state)
{
    SchemeRoom s;
    if (!s.drop())
        return state.SkipWithError("the drop was not judged");
    s.room.session.storePending();
    if (!s.room.savedOnce(state, QStringLiteral("schemi"), QStringLiteral("datavelandoria1")))
        return;
    bool dropped = true;
    measure(
        state, s.room, [&] { s.room.session.storePending(); }, [&] { dropped = s.drop() && dropped; });
    if (!dropped)
        state.SkipWithError("a drop was not judged");
}
BENCHMARK(schemeSavePending)->Arg(0)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

// One text done (an overconcept of it found), then the held totals stored as when the pupil leaves; the next
// text is drawn before each save.
void conceptsSave(benchmark::State& state)
{
    Classroom room;
    auto* screen = room.open<ConceptsScreen>(ScreenNames::concepts);
    const auto findOne = [screen] {
        const auto& all = screen->exercise().catalogue().overconcepts();
        for (int i = 0; i < int(all.size()); ++i)
            if (screen->exercise().text().overconcepts.contains(all[size_t(i)].name))
                return click(screen->findChild<ButtonLabel*>(i == 6 ? QStringLiteral("Labavvenimenti")
                                                                    : QStringLiteral("lab") + all[size_t(i)].name));
    };
    findOne();
    room.session.storePending();
    if (!room.savedOnce(state, QStringLiteral("concetti"), QStringLiteral("data")))
        return;
    auto* next = screen->findChild<QWidget*>(QStringLiteral("Cmdnuovo"));
    measure(
        state, room, [&] { room.session.storePending(); },
        [&] {
            click(next);
            findOne();
        });
}
BENCHMARK(conceptsSave)->Arg(0)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

struct RewriteRoom {
    Classroom room;
    RewriteScreen* screen = room.open<RewriteScreen>(ScreenNames::rewrite);
    QPlainTextEdit* box = screen->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    AnimatedCheckButton* check = checkControl(screen, QStringLiteral("Salva il componimento 1"));
    QListWidget* ideas = screen->findChild<QListWidget*>(QStringLiteral("List1"));
    int drafts = 0;

    void write()
    {
        box->setPlainText(QStringLiteral("Gli ominidi camminavano eretti e il cranio cresceva; con le mani libere "
                                         "fabbricavano strumenti di pietra scheggiata: ne ho contati %1.")
                              .arg(++drafts));
    }
};

// A composition written, then saved with its check.
void rewriteSubmit(benchmark::State& state)
{
    RewriteRoom r;
    r.write();
    click(r.check);
    if (!r.room.savedOnce(state, QStringLiteral("rielabora"),
                          RewriteTopics::compositionField(QStringLiteral("velandoria"), 1)))
        return;
    measure(
        state, r.room, [&] { click(r.check); }, [&] { r.write(); });
}
BENCHMARK(rewriteSubmit)->Arg(0)->Arg(1)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

// After the composition, the pupil's self-assessment: one central idea ticked or unticked with a click.
void rewriteMark(benchmark::State& state)
{
    RewriteRoom r;
    r.write();
    click(r.check);
    QCoreApplication::processEvents();
    const QModelIndex first = r.ideas->model()->index(0, 0);
    clickRow(r.ideas, first);
    if (!r.room.savedOnce(state, QStringLiteral("rielabora"),
                          RewriteTopics::recognisedIdeasField(QStringLiteral("velandoria"), 1)))
        return;
    measure(
        state, r.room, [&] { clickRow(r.ideas, first); }, [] {});
}
BENCHMARK(rewriteMark)->Arg(0)->Arg(1)->ArgName("painted")->Unit(benchmark::kMillisecond)->UseRealTime();

// The size on disk of a results file with a row for every pupil of a school in every table, every field
// stored; texts as a sentence, or at the 255 characters of a composition.
void schoolFileSize(benchmark::State& state)
{
    const bool longTexts = state.range(0) == 1;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        StoreFixture files;
        const QuestionBankSource bank = QuestionBankSource::readFolder(QuestionnaireScreen::defaultQuestionBankFolder);
        if (!DatabaseBuilder::build(files.location, bank.topics).ok ||
            !SchoolFile::fill(files, schoolPupils, longTexts ? RewriteExercise::maximumLength : 0))
            return state.SkipWithError("the school could not be written");
        // Whatever SQLite keeps beside the file counts too.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            bytes += QFileInfo(files.path + QLatin1String(suffix)).size();
        if (files.scalar(QStringLiteral("SELECT count(*) FROM concetti")).toInt() != schoolPupils)
            return state.SkipWithError("the rows are not all there");
    }
    state.counters["pupils_per_table"] = schoolPupils;
    state.counters["file_bytes"] = double(bytes);
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetLabel(longTexts ? "every text 255 characters" : "texts of 80 characters, as the archive benchmark's");
}
BENCHMARK(schoolFileSize)->Arg(0)->Arg(1)->ArgName("long_texts")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
