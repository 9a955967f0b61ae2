// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QCheckBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "../app/AppFixture.h"
#include "LayoutCheck.h"
#include "ProgramStates.h"
#include "app/IdentificationPanel.h"
#include "app/MainMenu.h"
#include "app/ScreenNames.h"
#include "archive/ArchiveScreen.h"
#include "archive/ReportScreen.h"
#include "program/Program.h"
#include "timeline/TimelineScreen.h"
#include "ui/ProgramWindow.h"

// Every screen at every display size: nothing clipped, nothing overlapping, nothing off screen, nothing that
// needs a scroll bar.
class ScreensLayoutTest final : public QObject {
    Q_OBJECT

private slots:
    void screensFitEveryDisplay_data();
    void screensFitEveryDisplay();
    void everyStateOfTheProgramFits_data();
    void everyStateOfTheProgramFits();
};

void ScreensLayoutTest::screensFitEveryDisplay_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("display");
    // Three screens at five sizes give 15 rows, each named after its screen and size, such as
    // "velandoria 1366x768".
    for (const char* screen : {"FMenù", "FRMNOME", "velandoria"})
        for (const QSize& size : LayoutCheck::displays())
            QTest::addRow("%s %dx%d", screen, size.width(), size.height()) << QString(screen) << size;
}

void ScreensLayoutTest::screensFitEveryDisplay()
{
    QFETCH(QString, screen);
    QFETCH(QSize, display);
    AppFixture app;
    std::unique_ptr<Screen> shown;
    if (screen == "FMenù")
        shown = std::make_unique<MainMenu>(app.context);
    else if (screen == "velandoria")
        shown = std::make_unique<TimelineScreen>(app.context);
    else
        shown = std::make_unique<IdentificationPanel>(app.context);
    // The panel is scaled as a full screen would be, at the display's height.
    const qreal scale = display.height() / qreal(Screen::fullCanvas.height());
    const QSize canvas = shown->canvasSize();
    const QSize size = screen == "FRMNOME" ? QSize(int(canvas.width() * scale), int(canvas.height() * scale)) : display;
    QStringList problems = LayoutCheck::problems(*shown, size);
    // The menu's description changes with the item under the pointer; every one must fit.
    if (screen == "FMenù")
        for (ButtonLabel* item : shown->findChildren<ButtonLabel*>()) {
            QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(item, &move);
            problems << LayoutCheck::problems(*shown, size);
        }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

using ProgramStates::ProgramAtSize;

namespace {

// Faults of screens this test found and that are still to be mended: the state they show in, the
// displays (all when null) and the problem.
struct Overlay {
    // Compared with the start of the state's name, so "rewrite" would also cover a state called
    // "rewrite something".
    const char* state;
    // Looked for anywhere in the problem's text, so it matches the widget on either side of
    // "overlaps".
    const char* problem;
};
// Overlaps the layout wants: the rielaboration's counts stand in the gap left in their captions
// ("HAI INDIVIDUATO ___ IDEE CENTRALI SU 5").
constexpr Overlay deliberateOverlays[] = {
    {"rewrite", "LabIndividuato"},
    {"rewrite", "LabPotuto"},
};

} // namespace

void ScreensLayoutTest::everyStateOfTheProgramFits_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QSize>("display");
    for (const QString& state : ProgramStates::all())
        for (const QSize& size : LayoutCheck::displays())
            QTest::addRow("%s %dx%d", qPrintable(state), size.width(), size.height()) << state << size;
}

// The real screens in the real window, each in the states a pupil sees.
void ScreensLayoutTest::everyStateOfTheProgramFits()
{
    QFETCH(QString, state);
    QFETCH(QSize, display);
    ProgramAtSize p(display);
    Screen* screen = ProgramStates::reach(p, state);
    QVERIFY2(screen && screen->isVisible(), "the screen is not shown");
    if (state == "questionnaire review")
        QVERIFY2(screen->findChild<QWidget*>(QStringLiteral("Rivedi"))->isVisible(), "no slide to review");
    QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join('\n')));
    QStringList problems = LayoutCheck::problemsOrScrolling(*screen, screen->size());
    for (const Overlay& overlay : deliberateOverlays) {
        if (!state.startsWith(QLatin1String(overlay.state)))
            continue;
        for (const QString& problem : problems.filter(QLatin1String(overlay.problem)))
            problems.removeOne(problem);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(ScreensLayoutTest)
#include "ScreensLayoutTest.moc"
