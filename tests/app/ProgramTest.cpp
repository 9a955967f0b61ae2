// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "AppFixture.h"
#include "app/Program.h"

class ProgramTest final : public QObject {
    Q_OBJECT

private slots:
    void startUpSetsTheStateThenPlaysTrackFive();
    void unusableDatabaseEndsTheStartUp();
};

void ProgramTest::startUpSetsTheStateThenPlaysTrackFive()
{
    StoreFixture files;
    QVERIFY(files.build());
    QStringList log;
    Program program(std::make_unique<RecordingOutput>(&log));
    QVERIFY(program.start(files.path));
    const SharedState& state = program.state();
    QCOMPARE(state.currentStudent, QStringLiteral("nessuno"));
    QCOMPARE(state.currentTopic, QStringLiteral("australopiteco"));
    QCOMPARE(state.observeSubject, QStringLiteral("velandoria"));
    QCOMPARE(state.tableSubject, QStringLiteral("velandoria"));
    QCOMPARE(state.rewriteSubject, QStringLiteral("velandoria"));
    QCOMPARE(state.requestedActivity, QString());
    QVERIFY(program.store().isOpen());
    QWidget* menu = program.navigator().existingScreen("FMenù");
    QVERIFY(menu && menu->isVisible());
    QTRY_VERIFY(log.contains("open PerVeland/sonata-c.mid"));
}

void ProgramTest::unusableDatabaseEndsTheStartUp()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("velandoria.db");
    QStringList log, messages;
    MessageBox::setTestResponder([&messages](const QString& m) { messages << m; });
    {
        Program program(std::make_unique<RecordingOutput>(&log));
        QVERIFY(!program.start(missing));
        QCoreApplication::processEvents();
        QVERIFY(!program.navigator().existingScreen("FMenù"));
    }
    MessageBox::setTestResponder({});
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains(missing));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!log.contains("open PerVeland/sonata-c.mid"));
}

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
