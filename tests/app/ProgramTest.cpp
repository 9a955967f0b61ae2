// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "AppFixture.h"
#include "program/Program.h"

// Runs the whole start-up over three kinds of database file: a prepared one, a missing one and one
// that is not a database. Sound goes to a RecordingOutput that writes into a list owned by the
// test, so the list is declared before the Program and outlives it.
class ProgramTest final : public QObject {
    Q_OBJECT

private slots:
    void startUpSetsTheStateThenPlaysTrackFive();
    void missingDatabaseIsCreatedWithTheQuestionBank();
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
    QCOMPARE(program.session().currentStudent(), QStringLiteral("nessuno"));
    QCOMPARE(state.currentTopic, QStringLiteral("australopiteco"));
    QCOMPARE(state.observeSubject, QStringLiteral("velandoria"));
    QCOMPARE(state.tableSubject, QStringLiteral("velandoria"));
    QCOMPARE(state.rewriteSubject, QStringLiteral("velandoria"));
    QCOMPARE(state.requestedActivity, QString());
    QVERIFY(program.store().isOpen());
    QWidget* menu = program.navigator().existingScreen("FMenù");
    QVERIFY(menu && menu->isVisible());
    // The music need not have started when start() returns. QTRY_VERIFY keeps the event loop
    // running and repeats the check until it holds or its time is up.
    QTRY_VERIFY(log.contains("open PerVeland/sonata-c.mid"));
}

void ProgramTest::missingDatabaseIsCreatedWithTheQuestionBank()
{
    QTemporaryDir dir;
    // The folder "utente" does not exist in the new temporary folder, so start() has to make it as
    // well as the file.
    const QString path = dir.filePath("utente/velandoria.db");
    QStringList log;
    {
        // The inner block destroys the Program before the file is opened again below through a
        // separate fixture.
        Program program(std::make_unique<RecordingOutput>(&log));
        QVERIFY(program.start(path));
        QVERIFY(program.store().questionBankRow("Durante il Neolitico"));
    }
    StoreFixture files;
    // build() is not called: the fixture is merely pointed at the file the program made, so the 8
    // rows counted come from the start-up.
    files.path = path;
    QCOMPARE(files.scalar("SELECT count(*) FROM domande").toInt(), 8);
}

void ProgramTest::unusableDatabaseEndsTheStartUp()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("velandoria.db");
    const QByteArray notADatabase("Registro di classe, non un database\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(notADatabase);
    }
    QStringList log, messages;
    // Collects the messages in a list, so the test can count them and look for the path.
    MessageBox::setTestResponder([&messages](const QString& m) { messages << m; });
    {
        Program program(std::make_unique<RecordingOutput>(&log));
        QVERIFY(!program.start(path));
        // Gives queued work its chance to run, so a menu that opened late would be caught by the
        // next check.
        QCoreApplication::processEvents();
        QVERIFY(!program.navigator().existingScreen("FMenù"));
    }
    // The responder holds a reference to the local list, so it is removed before that list goes
    // away.
    MessageBox::setTestResponder({});
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must come through byte for byte: a failed start may not overwrite what it could not
    // read.
    QCOMPARE(file.readAll(), notADatabase);
    QVERIFY(!log.contains("open PerVeland/sonata-c.mid"));
}

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
