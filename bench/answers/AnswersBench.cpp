// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
// What a class gets wrong, in a school of 10 000 pupils who each answered every questionnaire three times
// (2.4 million answers kept, 800 000 latest ones), on the file and on a local PostgreSQL server: the ranking
// for a class of 30 and for the whole school, and a questionnaire check saved with its ten answers.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

#include "../common/SchoolFile.h"
#include "PostgresServer.h"
#include "StoreFixture.h"
#include "session/ResultsSession.h"
#include "store/AnswerRecords.h"
#include "store/ResultsStore.h"

namespace {

// The fill's arithmetic and the checks both rest on these counts: a complete ranking has topics *
// statements = 80 entries.
constexpr int pupils = 10000;
constexpr int topics = 8;
constexpr int tries = 3;
constexpr int statements = 10;

PostgresServer& server()
{
    // Constructed on the first call, so a run limited to the SQLite cases never starts a server.
    static PostgresServer running(true);
    return running;
}

// Every answer and every latest answer, made by the database itself: a loop of inserts would take minutes.
bool fill(const StoreFixture& f, bool onServer)
{
    const QString n = onServer ? QStringLiteral("g.i") : QStringLiteral("i");
    const QString numbers = onServer ? QStringLiteral("generate_series(0, %1) AS g(i)") : QStringLiteral("n");
    const QString recursive =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const QString name = QStringLiteral("'COGNOME' || (%1 / %2) || ' NOME' || (%1 / %2)");
    // Derives each row from its number by integer division; perPupil, perTopic and perItem are the
    // rows each of those spans. With 240, 30 and 3, row 245 is pupil 1 (245 / 240), tema0 (8 % 8),
    // statement 2 (81 % 10 + 1), and wrong, since 245 * 7 divides by 5. One answer in five is
    // wrong.
    const auto answers = [&](const QString& table, int perPupil, int perTopic, int perItem) {
        const int last = pupils * perPupil - 1;
        // The three-argument arg() fills %1 to %3 in one pass; each later arg() takes the lowest
        // marker left, so their order must follow %4 to %8. The modulo signs keep a space after
        // them so as not to read as markers.
        QString sql = QStringLiteral("INSERT INTO %1 (nome, esercizio, argomento, voce, risposta, giusta, quando) "
                                     "SELECT %2, 'questionari', 'tema' || ((%3 / %4) % %5), ((%3 / %6) % %7) + 1, "
                                     "'V', CASE WHEN (%3 * 7) % 5 = 0 THEN 0 ELSE 1 END, '2026-12-21 09:00:00' FROM %8")
                          .arg(table, QString(name).arg(n).arg(perPupil), n)
                          .arg(perTopic)
                          .arg(topics)
                          .arg(perItem)
                          .arg(statements)
                          .arg(onServer ? numbers.arg(last) : numbers);
        if (!onServer)
            sql.prepend(recursive.arg(last));
        return sql;
    };
    const auto run = [&f](const QString& sql) {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("answers-bench-fill"));
        QSqlQuery query(db);
        if (!query.exec(sql)) {
            qWarning("%s", qPrintable(query.lastError().text()));
            return false;
        }
        return true;
    };
    {
        // This handle must go out of scope before removeDatabase below, because Qt warns about a
        // connection still in use; hence the inner block.
        QSqlDatabase db =
            onServer ? f.location.addServerConnection(QStringLiteral("answers-bench-fill"))
                     : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("answers-bench-fill"));
        if (!onServer)
            db.setDatabaseName(f.path);
        if (!(onServer ? ResultsLocation::openServer(db) : db.open()))
            return false;
        // The latest answers have one row per statement, so 80 per pupil instead of 240. ANALYZE
        // comes last, to give the query planner statistics on the full tables.
        const bool done =
            run(answers(AnswerRecords::everyAnswer, topics * tries * statements, tries * statements, tries)) &&
            run(answers(AnswerRecords::latestAnswer, topics * statements, statements, 1)) &&
            run(QStringLiteral("ANALYZE"));
        db.close();
        if (!done)
            return false;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("answers-bench-fill"));
    return true;
}

struct School {
    // Declared before the store, so it is destroyed after it. A pointer, because the fixture can
    // only be made once the constructor has set the hook.
    std::unique_ptr<StoreFixture> files;
    ResultsStore store;
    QStringList aClass;
    bool ready = false;

    explicit School(bool onServer)
        : store(onServer ? QStringLiteral("answers-bench-server") : QStringLiteral("answers-bench-file"))
    {
        // Set only around the fixture's construction and cleared straight after, so that it does
        // not carry over to a fixture made later.
        if (onServer)
            StoreFixture::serverDatabase = [] { return server().createDatabase(); };
        files = std::make_unique<StoreFixture>();
        StoreFixture::serverDatabase = nullptr;
        // The order matters: the tables must exist before the fill, and the store opens on
        // finished data. The first failure stops the chain and leaves ready false.
        ready = files->build() && fill(*files, onServer) && store.open(files->location).ok;
        // Pupils 4000, 4007 and so on to 4203, spelled exactly as fill() writes them.
        for (int i = 0; i < 30; ++i)
            aClass << QStringLiteral("COGNOME%1 NOME%1").arg(4000 + i * 7);
    }
};

// Each school is filled once and kept, since the library may call a benchmark function several
// times to settle its iteration count.
School& school(bool onServer)
{
    static School onFile(false);
    static std::unique_ptr<School> onTheServer;
    if (!onServer)
        return onFile;
    if (!onTheServer)
        onTheServer = std::make_unique<School>(true);
    return *onTheServer;
}

bool usable(benchmark::State& state, bool onServer)
{
    // Checked before school(), whose server variant asks this server for a database.
    if (onServer && !server().isRunning()) {
        state.SkipWithError(qPrintable(server().problem()));
        return false;
    }
    // The first call builds the school here, before the timed loop, so the fill is not measured.
    if (!school(onServer).ready) {
        state.SkipWithError("the school's answers could not be made");
        return false;
    }
    return true;
}

void rankClass(benchmark::State& state)
{
    const bool onServer = state.range(0) == 1;
    if (!usable(state, onServer))
        return;
    School& s = school(onServer);
    for (auto _ : state) {
        const auto ranked = s.store.mistakes(Schema::ResultsTable::Questionari, s.aClass);
        // A missing or partial ranking would give a meaningless time, so it ends the benchmark
        // with an error.
        if (!ranked || ranked->size() != topics * statements)
            return state.SkipWithError("the class's ranking is wrong");
    }
    state.SetLabel(onServer ? "PostgreSQL on 127.0.0.1, a class of 30" : "SQLite file, a class of 30");
}
BENCHMARK(rankClass)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// Without a list of names the ranking covers all the pupils.
void rankSchool(benchmark::State& state)
{
    const bool onServer = state.range(0) == 1;
    if (!usable(state, onServer))
        return;
    School& s = school(onServer);
    for (auto _ : state) {
        const auto ranked = s.store.mistakes(Schema::ResultsTable::Questionari);
        if (!ranked || ranked->size() != topics * statements)
            return state.SkipWithError("the school's ranking is wrong");
    }
    state.SetLabel(onServer ? "PostgreSQL on 127.0.0.1, 10 000 pupils" : "SQLite file, 10 000 pupils");
}
BENCHMARK(rankSchool)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

// A questionnaire check as the screen saves it: the score and its ten answers, durable, in one transaction.
void checkWithAnswers(benchmark::State& state)
{
    const bool onServer = state.range(0) == 1;
    if (!usable(state, onServer))
        return;
    School& s = school(onServer);
    ResultsSession session(s.store);
    // One of the filled pupils, but outside the class of 30.
    session.identify(QStringLiteral("COGNOME17 NOME17"), Schema::ResultsTable::Questionari);
    int n = 0;
    for (auto _ : state) {
        Answers answers;
        // The wrong answers move with n: statements 3, 6 and 9 in the first save, 2, 5 and 8 in
        // the next, so consecutive saves never carry the same answers.
        for (int i = 1; i <= statements; ++i)
            answers.push_back(
                {QStringLiteral("australopiteco"), QString::number(i), QStringLiteral("V"), (i + n) % 3 != 0});
        // n grows only here, after the answers have used it. The score runs 1 to 10, then 0, and
        // is not the count of right answers.
        if (!session.save(Schema::ResultsTable::Questionari, {{QStringLiteral("australopiteco"), ++n % 11}}, answers))
            return state.SkipWithError("a save failed");
    }
    state.SetLabel(onServer ? "PostgreSQL on 127.0.0.1" : "SQLite file");
    if (!onServer)
        state.counters["file_MiB"] = double(QFileInfo(s.files->path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(checkWithAnswers)->Arg(0)->Arg(1)->ArgName("server")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, as Qt loads its SQL drivers as plugins; the schools
    // are built later, on first use.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
