// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include <csignal>

#include "../common/TestContext.h"
#include "../exercises/ScreenStandIns.h"
#include "PostgresServer.h"
#include "ResultsStoreProbe.h"
#include "StoreFixture.h"
#include "app/ScreenNames.h"
#include "exercises/questionnaire/QuestionnaireScreen.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/MessageBox.h"

// "Controlla le risposte" clicked while the school's server has stopped answering: the click comes back
// with the score on the screen and one message, and the result reaches the server once it answers again.
class StalledServerScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void checkWhileTheServerIsStalled();
};

// The whole scenario is one case: prepare a server, open a store as a PC's own user, show the real
// questionnaire screen, freeze that user's server processes, click, wake them, and only then
// check. PostgresServer is declared first so that it is destroyed last, after the fixture and the
// store that connect to it.
void StalledServerScreenTest::checkWhileTheServerIsStalled()
{
    PostgresServer server;
    if (!server.isRunning())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + server.problem()));
    StoreFixture::serverDatabase = [&server] { return server.createDatabase(); };
    StoreFixture f;
    // The hook is needed only while the fixture is constructed, since its location member calls it
    // then. It is cleared at once because it is static and its lambda holds a reference to a local
    // server.
    StoreFixture::serverDatabase = nullptr;
    QVERIFY(server.createRole("pc_aula"));
    QProcess tool;
    tool.start(QStringLiteral(SERVER_TOOL), {"prepara", server.address(f.location.database), "--utente-pc", "pc_aula"});
    QVERIFY(tool.waitForFinished(60000) && tool.exitCode() == 0);
    const ResultsLocation pc =
        ResultsLocation::choose(server.address(f.location.database, "pc_aula"), f.path, f.dir.path());
    // The topics built into the database and the files the screen reads below come from the same
    // source folder, so both speak of the same questions.
    const QString source = qEnvironmentVariable("VELANDORIA_SOURCE_DIR");
    QVERIFY(DatabaseBuilder::build(pc, QuestionBankSource::readFolder(source + "/content/domande").topics).ok);

    ResultsStore store(QStringLiteral("aula"));
    // As the program tells the pupil what the store reports.
    store.setFailureReporter([](const QString& message) { MessageBox::inform(nullptr, message); });
    QVERIFY(store.open(pc).ok);
    QStringList messages;
    MessageBox::setTestResponder([&messages](const QString& m) { messages << m; });
    QStringList log;
    {
        TestContext program{store};
        program.session.identify(QStringLiteral("VERDI LUCA"), std::nullopt);
        for (const QString& name : {ScreenNames::menu, ScreenNames::timeline, ScreenNames::archive})
            program.navigator.registerScreen(name, [&log, name] { return new StandInScreen(name, &log); });
        program.navigator.registerScreen(ScreenNames::questionnaire, [&] {
            return new QuestionnaireScreen(program.context, source + "/content/domande", source + "/content/slides");
        });
        auto* screen = qobject_cast<QuestionnaireScreen*>(program.navigator.showScreen(ScreenNames::questionnaire));
        QVERIFY(screen);
        screen->resize(1024, 768);
        // Ticks the right answer in every slot: a key of 1 means the box Check1_i, anything else
        // Check2_i. The click lands half a box height from the left edge, on the indicator rather
        // than in the middle of a wide widget. This is why the score below must be 10.
        for (int i = 0; i < Questionnaire::slotCount; ++i) {
            const bool isTrue = screen->questionnaire().slot(i).key == 1;
            auto* box = screen->findChild<QCheckBox*>(QStringLiteral("Check%1_%2").arg(isTrue ? 1 : 2).arg(i));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        }

        // The processes serving pc_aula are found through the owner's connection, which is not
        // among them. SIGSTOP freezes them with their sockets still open, so the store meets
        // silence and not a closed connection.
        QList<pid_t> stopped;
        f.withConnection("owner", [&](QSqlDatabase& db) {
            QSqlQuery query(db);
            query.exec("SELECT pid FROM pg_stat_activity WHERE usename = 'pc_aula'");
            while (query.next())
                stopped << pid_t(query.value(0).toLongLong());
        });
        QVERIFY(!stopped.isEmpty());
        for (const pid_t pid : stopped)
            ::kill(pid, SIGSTOP);
        auto* check = screen->findChild<AnimatedCheckButton*>();
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        // Score and queue length are copied while the server is still frozen, and checked only
        // after SIGCONT: a failing check returns from the function and would leave the processes
        // stopped.
        const QString score = screen->findChild<QLabel*>("Labrisult")->text();
        const int waiting = ResultsStoreProbe::waitingResults(store);
        for (const pid_t pid : stopped)
            ::kill(pid, SIGCONT);

        QCOMPARE(score, QStringLiteral("10"));
        QVERIFY(waiting >= 1); // the save, and the row when it was asked for at the same click
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("arriverà al server da solo"), qPrintable(messages.first()));
        QVERIFY(ResultsStoreProbe::sendWaiting(store));
    }
    MessageBox::setTestResponder({});
    // Read over the fixture's own connection, so the score is seen on the server and not in the
    // store's queue.
    QCOMPARE(f.scalar("SELECT australopiteco FROM questionari WHERE nome = 'VERDI LUCA'").toInt(), 10);
}

QTEST_MAIN(StalledServerScreenTest)
#include "StalledServerScreenTest.moc"
