// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QLineEdit>
#include <QtTest>

#include "AppFixture.h"
#include "app/IdentificationPanel.h"
#include "app/MainMenu.h"
#include "app/ScreenNames.h"
#include "ui/ButtonLabel.h"
#include "ui/ProgramWindow.h"

// One window holds every screen; the identification panel stands in front of the screen that asked for
// it and nothing behind it reacts until it is gone.
class ProgramWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void panelIsModalInsideTheOneWindow();
    void closingClosesThePanelFirstThenEndsTheRun();
};

namespace {
struct WindowFixture : AppFixture {
    WindowFixture()
    {
        navigator.registerScreen(ScreenNames::menu, [this] { return new MainMenu(context); });
        navigator.registerScreen(ScreenNames::identification, [this] { return new IdentificationPanel(context); });
        navigator.backToMenu();
    }
    QWidget* menu() { return navigator.existingScreen(ScreenNames::menu); }
    QWidget* panel() { return navigator.existingScreen(ScreenNames::identification); }
    QWindow* window() { return navigator.window().windowHandle(); }

    int visibleTopLevels() const
    {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += w->isVisible() ? 1 : 0;
        return count;
    }
};

QPoint centreInWindow(QWidget* widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}
} // namespace

void ProgramWindowTest::panelIsModalInsideTheOneWindow()
{
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window()));
    QCOMPARE(f.visibleTopLevels(), 1);
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, centreInWindow(f.menu()->findChild<ButtonLabel*>("Labtabella")));
    QVERIFY(f.panel() && f.panel()->isVisible());
    QCOMPARE(f.navigator.window().currentPanel(), f.panel());
    QCOMPARE(f.visibleTopLevels(), 1);
    QVERIFY(f.panel()->isAncestorOf(QApplication::focusWidget()));

    // A click on the menu behind the panel opens nothing.
    QTest::mouseClick(f.window(), Qt::LeftButton, {},
                      centreInWindow(f.menu()->findChild<ButtonLabel*>("LabVelandoria")));
    QVERIFY(!f.log.contains("shown velandoria"));
    QCOMPARE(f.navigator.window().currentScreen(), f.menu());

    // Tab goes round the panel's own boxes and label, never into the menu.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QVERIFY2(f.panel()->isAncestorOf(QApplication::focusWidget()), qPrintable(QString::number(i)));
    }

    // Confirming opens the activity and hands the pointer back to the screens.
    f.panel()->findChild<QLineEdit*>("NOME")->setText("Anna");
    f.panel()->findChild<QLineEdit*>("COGNOME")->setText("Rossi");
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, centreInWindow(f.panel()->findChild<ButtonLabel*>("LabConferma")));
    QVERIFY(!f.panel()->isVisible());
    QVERIFY(f.log.contains("shown Ftabella"));
    f.navigator.backToMenu();
    QTest::mouseClick(f.window(), Qt::LeftButton, {},
                      centreInWindow(f.menu()->findChild<ButtonLabel*>("LabVelandoria")));
    QVERIFY(f.log.contains("shown velandoria"));
}

void ProgramWindowTest::closingClosesThePanelFirstThenEndsTheRun()
{
    WindowFixture f;
    QSignalSpy ended(&f.navigator, &Navigator::programEnded);
    f.navigator.openActivity("schema");
    QVERIFY(f.panel()->isVisible());
    f.navigator.window().close();
    QVERIFY(!f.panel()->isVisible());
    QCOMPARE(ended.size(), 0);
    QVERIFY(f.navigator.window().isVisible());
    f.session.identify("ROSSI ANNA", std::nullopt);
    f.navigator.showScreen("Fschema");
    f.navigator.window().close();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!f.store.isOpen());
    QCOMPARE(f.storedBy("Fschema", "ROSSI ANNA").toInt(), 1);
}

QTEST_MAIN(ProgramWindowTest)
#include "ProgramWindowTest.moc"
