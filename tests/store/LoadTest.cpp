// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QProcess>
#include <QtTest>

#include <memory>

#include "LoadSlots.h"
#include "PostgresServer.h"
#include "StoreFixture.h"

// A classroom of 25 PCs on one server, all starting at once and saving at once: into a pupil of their own
// and into one pupil they all share. Afterwards every pupil has one row, every last value is there and
// the server's indexes check whole.
class LoadTest final : public QObject {
    Q_OBJECT

private slots:
    void classroomSavingAtOnce();
};

void LoadTest::classroomSavingAtOnce()
{
    constexpr int pcs = 25, saves = 200;
    PostgresServer server;
    if (!server.isRunning())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + server.problem()));
    StoreFixture::serverDatabase = [&server] { return server.createDatabase(); };
    StoreFixture f;
    StoreFixture::serverDatabase = nullptr;
    QVERIFY(LoadSlots::all().size() >= std::size_t(pcs));

    std::vector<std::unique_ptr<QProcess>> children;
    for (int pc = 0; pc < pcs; ++pc) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString folder = f.dir.filePath(QStringLiteral("pc%1").arg(pc));
        child->start(QStringLiteral(LOAD_CHILD),
                     {server.address(f.location.database), folder, QString::number(pc), QString::number(saves)});
        children.push_back(std::move(child));
    }
    // All of them start together, building the tables at the same time; then all save at once.
    for (auto& child : children) {
        QVERIFY(child->waitForStarted());
        QVERIFY2(child->waitForReadyRead(60000), qPrintable(QString::number(child->exitCode())));
        QCOMPARE(child->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto& child : children)
        child->write("go\n");
    for (auto& child : children) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }

    for (int t = 0; t <= int(Schema::ResultsTable::Concetti); ++t) {
        const QString table = Schema::results(Schema::ResultsTable(t)).name;
        QCOMPARE(f.rows(QStringLiteral("SELECT nome FROM %1 GROUP BY nome HAVING count(*) > 1").arg(table)),
                 QStringList());
    }
    QCOMPARE(f.scalar("SELECT count(*) FROM questionari").toInt(), pcs + 1);
    for (int pc = 0; pc < pcs; ++pc) {
        QCOMPARE(f.scalar(QStringLiteral("SELECT australopiteco FROM questionari WHERE nome = '%1'")
                              .arg(LoadSlots::ownPupil(pc)))
                     .toInt(),
                 saves - 1);
        const LoadSlots::Slot slot = LoadSlots::sharedPupilSlot(pc);
        const QVariant stored =
            f.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE nome = '%3'")
                         .arg(Schema::quoted(slot.field), Schema::results(slot.table).name, LoadSlots::sharedPupil));
        QCOMPARE(stored.toString(), LoadSlots::value(slot.kind, pc, saves, false).toString());
    }
    QString error;
    QVERIFY2(
        server.run(f.location.database,
                   {"CREATE EXTENSION amcheck",
                    "SELECT bt_index_check(i.indexrelid, true) FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public'"},
                   &error),
        qPrintable(error));
}

QTEST_GUILESS_MAIN(LoadTest)
#include "LoadTest.moc"
