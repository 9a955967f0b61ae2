// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QCheckBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "../app/AppFixture.h"
#include "app/ScreenNames.h"
#include "archive/ArchiveScreen.h"
#include "archive/ReportScreen.h"
#include "program/Program.h"
#include "timeline/TimelineScreen.h"
#include "ui/ButtonLabel.h"
#include "ui/ProgramWindow.h"

// The screens of the real program in the states a pupil reaches, for the tests that look at every screen.
namespace ProgramStates {

// Each name is one that reach() understands. A state added here needs its own branch or an entry
// in the table at the end of reach(), and the tests that take their rows from this list then cover
// it too.
inline const QStringList& all()
{
    static const QStringList states = {"menu",
                                       "identification",
                                       "timeline",
                                       "timeline opening",
                                       "timeline slide",
                                       "questionnaire",
                                       "questionnaire checked",
                                       "questionnaire review",
                                       "tables",
                                       "schemes",
                                       "observation",
                                       "concepts",
                                       "rewrite",
                                       "archive",
                                       "report"};
    return states;
}

// The whole program with its real screens, in its one window at the size of a display, a pupil at work.
struct ProgramAtSize {
    // The order of these members matters. Members are destroyed last to first, so the program goes
    // before the folder that holds its database and before the log whose address its output was
    // given.
    QTemporaryDir dir;
    QStringList log;
    QStringList messages;
    Program program{std::make_unique<RecordingOutput>(&log)};

    explicit ProgramAtSize(QSize display)
    {
        // Set before the program starts, so that messages shown while starting are recorded too.
        MessageBox::setTestResponder([this](const QString& m) { messages << m; });
        QVERIFY(program.start(dir.filePath(QStringLiteral("velandoria.db"))));
        // fillResults() writes its rows under this same name; the two must stay alike for the
        // results to belong to the pupil at work.
        program.session().identify(QStringLiteral("ROSSI ANNA"), std::nullopt);
        // Offscreen, full screen means the platform's own small screen: the window takes the display's size.
        ProgramWindow& window = program.navigator().window();
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(QRect(QPoint(), display));
        settle();
    }
    // The responder holds a pointer to this object, so it is taken away before the members go.
    ~ProgramAtSize() { MessageBox::setTestResponder({}); }

    // The pupil's results of the rielaboration and the concepts, as full as the exercises let them be.
    void fillResults()
    {
        {
            // A connection with its own name leaves the program's connections alone. The block
            // around it ends the database and query objects before removeDatabase(), which Qt
            // requires: a connection still in use there brings a warning and broken queries.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layout-fill"));
            db.setDatabaseName(dir.filePath(QStringLiteral("velandoria.db")));
            QVERIFY(db.open());
            // A long run of a wide letter, to press on the layout as hard as a text can.
            const QString text = QString(255, QLatin1Char('M'));
            QSqlQuery query(db);
            // One arg() fills all three texts, because it replaces every occurrence of the lowest
            // marker.
            QVERIFY(query.exec(QStringLiteral("INSERT INTO rielabora (nome, velandoria1, velandoria2, velandoria3, "
                                              "\"data velandoria\", \"velandoria1 indovinati\", "
                                              "\"velandoria2 indovinati\", \"velandoria3 indovinati\") "
                                              "VALUES ('ROSSI ANNA', '%1', '%1', '%1', '2026-12-21 09:05:00', 5, 5, 5)")
                                   .arg(text)));
            // One row for each of the other activities, all for the same pupil. A failing
            // statement stops the filling and shows the database's own error.
            for (const char* row :
                 {"INSERT INTO questionari (nome, australopiteco, data1) VALUES ('ROSSI ANNA', 10, '2026-12-21 "
                  "09:05:00')",
                  "INSERT INTO tabelle (nome, tabvelandoria1pun, tabvelandoria1err, datavelandoria1) "
                  "VALUES ('ROSSI ANNA', 24, 100, '2026-12-21 09:05:00')",
                  "INSERT INTO schemi (nome, \"giusti velandoria1\", \"errori velandoria1\", datavelandoria1) "
                  "VALUES ('ROSSI ANNA', 11, 100, '2026-12-21 09:05:00')",
                  "INSERT INTO osserva (nome, labvelandoria, velandoriasu, datalabvelandoria) "
                  "VALUES ('ROSSI ANNA', 10, 10, '2026-12-21 09:05:00')"})
                QVERIFY2(query.exec(QString::fromUtf8(row)), qPrintable(query.lastError().text()));
            QVERIFY(query.exec(QStringLiteral(
                "INSERT INTO concetti (nome, sovragiusti, sovrasbagliati, concettigiusti, concettisbagliati, "
                "spaziotempogiusti, spaziotemposbagliati, data) VALUES ('ROSSI ANNA', 123, 45, 678, 90, 111, 222, "
                "'2026-12-22 11:45:00')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("layout-fill"));
    }
    static void settle()
    {
        // Handling an event may post others, as when a layout changes; the further rounds give
        // those their turn before anything is measured or clicked.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Gives null if what the navigator shows is not a Screen, so callers check the result.
    Screen* show(const QString& name)
    {
        auto* screen = qobject_cast<Screen*>(program.navigator().showScreen(name));
        settle();
        return screen;
    }
    // A missing widget is only warned about. The null goes on to click(), which ignores it, and
    // the warning names what was not found.
    template <class W> static W* child(QWidget* screen, const QString& name)
    {
        auto* found = screen->findChild<W*>(name);
        if (!found)
            qWarning("no %s", qPrintable(name));
        return found;
    }
    static void click(QWidget* widget)
    {
        if (!widget)
            return;
        // A real mouse click at the centre, so the widget reacts as it would to the pupil, and
        // events are settled before the next step.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
};

// The screen shown in one state of the program, reached as a pupil reaches it.
inline Screen* reach(ProgramAtSize& p, const QString& state)
{
    if (state == "menu")
        return p.show(ScreenNames::menu);
    if (state == "identification") {
        // The constructor has already identified a pupil. That must be undone first for the
        // activity to ask who is there.
        p.program.session().reset();
        p.program.navigator().openActivity(QStringLiteral("questionari"));
        ProgramAtSize::settle();
        // The identification is a panel in the window and not its current screen, so it is fetched
        // from there.
        return qobject_cast<Screen*>(p.program.navigator().window().currentPanel());
    }
    if (state.startsWith("timeline")) {
        auto* timeline = static_cast<TimelineScreen*>(p.show(ScreenNames::timeline));
        // Both later states begin with the same jump; the slide then takes one step more with
        // Next.
        if (state != "timeline")
            ProgramAtSize::click(timeline->label(TimelineControl::JumpForward));
        if (state == "timeline slide")
            ProgramAtSize::click(timeline->label(TimelineControl::Next));
        return timeline;
    }
    if (state.startsWith("questionnaire")) {
        Screen* screen = p.show(ScreenNames::questionnaire);
        if (state == "questionnaire")
            return screen;
        // Ticks the first box of all ten statements, so that none is left without an answer when
        // the button below is clicked.
        for (int i = 0; i < 10; ++i)
            ProgramAtSize::click(ProgramAtSize::child<QCheckBox>(screen, QStringLiteral("Check1_%1").arg(i)));
        ProgramAtSize::click(ProgramAtSize::child<QWidget>(screen, QStringLiteral("AniPushButton1")));
        // Opens the first review on offer and stops there. The screen returned is still the
        // questionnaire, with the review open on it.
        if (state == "questionnaire review")
            for (int i = 0; i < 10; ++i)
                if (auto* review = ProgramAtSize::child<QWidget>(screen, QStringLiteral("Rivedi_%1").arg(i));
                    review && review->isVisible()) {
                    ProgramAtSize::click(review);
                    break;
                }
        return screen;
    }
    if (state == "archive" || state == "report") {
        // The results are written before the archive opens, so that they are there when it reads
        // them.
        p.fillResults();
        p.program.navigator().openArchive();
        ProgramAtSize::settle();
        auto* archive = qobject_cast<ArchiveScreen*>(p.program.navigator().window().currentScreen());
        if (state == "archive" || !archive)
            return archive;
        archive->openReport();
        ProgramAtSize::settle();
        // The report is a Screen of its own, so it is returned in place of the archive that opened
        // it.
        return archive->report();
    }
    // The activities that need no further steps. A name missing from this table would give an
    // empty screen name to show().
    const QHash<QString, QString> activities{{"tables", ScreenNames::tables},
                                             {"schemes", ScreenNames::schemes},
                                             {"observation", ScreenNames::observation},
                                             {"concepts", ScreenNames::concepts},
                                             {"rewrite", ScreenNames::rewrite}};
    return p.show(activities.value(state));
}

} // namespace ProgramStates
