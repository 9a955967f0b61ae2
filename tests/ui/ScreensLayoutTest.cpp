// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "../app/AppFixture.h"
#include "LayoutCheck.h"
#include "app/IdentificationPanel.h"
#include "app/MainMenu.h"
#include "timeline/TimelineScreen.h"

// Every screen at every display size: nothing clipped, nothing overlapping, nothing off screen.
class ScreensLayoutTest final : public QObject {
    Q_OBJECT

private slots:
    void screensFitEveryDisplay_data();
    void screensFitEveryDisplay();
};

void ScreensLayoutTest::screensFitEveryDisplay_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("display");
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
        shown = std::make_unique<MainMenu>(app.navigator);
    else if (screen == "velandoria")
        shown = std::make_unique<TimelineScreen>(app.navigator);
    else
        shown = std::make_unique<IdentificationPanel>(app.navigator);
    const QSize size = screen == "FRMNOME" ? QSize(int(560 * display.height() / 768.0), int(300 * display.height() / 768.0))
                                           : display;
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

QTEST_MAIN(ScreensLayoutTest)
#include "ScreensLayoutTest.moc"
