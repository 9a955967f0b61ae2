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
#include "ui/Screen.h"
#include "ui/Theme.h"

// One window holds every screen; the identification panel stands in front of the screen that asked for
// it and nothing behind it reacts until it is gone.
class ProgramWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void panelIsModalInsideTheOneWindow();
    void closingClosesThePanelFirstThenEndsTheRun();
    void thePanelCanBeLeftWithoutAName_data();
    void thePanelCanBeLeftWithoutAName();
    void aScreenReaderSeesOnlyThePanel();
    void theSecondClickOfADoubleClickStopsAtTheNewScreen_data();
    void theSecondClickOfADoubleClickStopsAtTheNewScreen();
};

namespace {
// Adds the real menu and the real identification panel to AppFixture and opens the menu, so a test
// starts with one window showing one screen.
struct WindowFixture : AppFixture {
    WindowFixture()
    {
        navigator.registerScreen(ScreenNames::menu, [this] { return new MainMenu(context); });
        navigator.registerScreen(ScreenNames::identification, [this] { return new IdentificationPanel(context); });
        navigator.backToMenu();
    }
    QWidget* menu() { return navigator.existingScreen(ScreenNames::menu); }
    // Null until the panel has first been asked for. After that it stays available while hidden,
    // which lets tests check isVisible() on it.
    QWidget* panel() { return navigator.existingScreen(ScreenNames::identification); }
    // Clicks are sent to this native window and not to a widget. Qt then finds the widget under
    // the point itself, so a covered label does not get them.
    QWindow* window() { return navigator.window().windowHandle(); }

    // Counts top-level widgets on screen. A panel opened as a window of its own would raise the
    // count from 1 to 2.
    int visibleTopLevels() const
    {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += w->isVisible() ? 1 : 0;
        return count;
    }
};

// Translates the widget's centre to window coordinates, as clicks on the window need. The result
// is the same whether or not something lies in front of the widget.
QPoint centreInWindow(QWidget* widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// A screen with one label at the same place on every screen, counting its clicks.
class OneLabelScreen final : public Screen {
public:
    explicit OneLabelScreen(const QString& name) : Screen(name, Theme::background)
    {
        // The rectangle is the same for each instance, so the point that hits the label on one
        // screen hits it on the other too.
        label = place(new ButtonLabel(name, Theme::pink, this), {400, 300, 200, 100}, 20);
        connect(label, &ButtonLabel::clicked, this, [this] { ++clicks; });
    }
    ButtonLabel* label;
    int clicks = 0;
};

// Lists the object names of the direct children that assistive technology is offered, one level
// deep. Anything hidden from a screen reader should be absent here.
QStringList accessibleChildren(QWidget* widget)
{
    QStringList names;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; i < window->childCount(); ++i)
        names << window->child(i)->object()->objectName();
    return names;
}
} // namespace

void ProgramWindowTest::panelIsModalInsideTheOneWindow()
{
    WindowFixture f;
    // Keyboard focus is reliable only in an active window, and the checks below read
    // focusWidget().
    QVERIFY(QTest::qWaitForWindowActive(f.window()));
    QCOMPARE(f.visibleTopLevels(), 1);
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, centreInWindow(f.menu()->findChild<ButtonLabel*>("Labtabella")));
    QVERIFY(f.panel() && f.panel()->isVisible());
    QCOMPARE(f.navigator.window().currentPanel(), f.panel());
    QCOMPARE(f.visibleTopLevels(), 1);
    // Focus must have moved into the panel by itself, with no click in it.
    QVERIFY(f.panel()->isAncestorOf(QApplication::focusWidget()));

    // A click on the menu behind the panel opens nothing.
    QTest::mouseClick(f.window(), Qt::LeftButton, {},
                      centreInWindow(f.menu()->findChild<ButtonLabel*>("LabVelandoria")));
    QVERIFY(!f.log.contains("shown velandoria"));
    QCOMPARE(f.navigator.window().currentScreen(), f.menu());

    // Tab goes round the panel's own boxes and label, never into the menu.
    for (int i = 0; i < 7; ++i) {
        // Seven presses are sent to the window, so the focus handling decides where each goes. The
        // loop number is printed if focus escapes.
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QVERIFY2(f.panel()->isAncestorOf(QApplication::focusWidget()), qPrintable(QString::number(i)));
    }

    // Confirming opens the activity and hands the pointer back to the screens.
    f.panel()->findChild<QLineEdit*>("NOME")->setText("Anna");
    f.panel()->findChild<QLineEdit*>("COGNOME")->setText("Rossi");
    QTest::mouseClick(f.window(), Qt::LeftButton, {},
                      centreInWindow(f.panel()->findChild<ButtonLabel*>("LabConferma")));
    QVERIFY(!f.panel()->isVisible());
    QVERIFY(f.log.contains("shown Ftabella"));
    // The same click that did nothing behind the panel is repeated on the menu and must now work.
    // A block left in place after the panel had gone would show here.
    f.navigator.backToMenu();
    QTest::mouseClick(f.window(), Qt::LeftButton, {},
                      centreInWindow(f.menu()->findChild<ButtonLabel*>("LabVelandoria")));
    QVERIFY(f.log.contains("shown velandoria"));
}

void ProgramWindowTest::closingClosesThePanelFirstThenEndsTheRun()
{
    WindowFixture f;
    QSignalSpy ended(&f.navigator, &Navigator::programEnded);
    // Nobody is identified yet, so asking for an activity brings up the panel instead.
    f.navigator.openActivity("schema");
    QVERIFY(f.panel()->isVisible());
    // The first close is used up by the panel: it hides, the window stays and programEnded has not
    // been emitted.
    f.navigator.window().close();
    QVERIFY(!f.panel()->isVisible());
    QCOMPARE(ended.size(), 0);
    QVERIFY(f.navigator.window().isVisible());
    // A pupil and a shown exercise give the second close something to save, which is looked up
    // after the store has been closed.
    f.session.identify("ROSSI ANNA", std::nullopt);
    f.navigator.showScreen("Fschema");
    f.navigator.window().close();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!f.store.isOpen());
    QCOMPARE(f.storedBy("Fschema", "ROSSI ANNA").toInt(), 1);
}

void ProgramWindowTest::thePanelCanBeLeftWithoutAName_data()
{
    // The value picks the branch that leaves the panel; what is checked afterwards is the same for
    // all three rows.
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape in the name box") << "escape";
    QTest::newRow("a click on Torna indietro") << "click";
    QTest::newRow("Enter on Torna indietro") << "enter";
}

void ProgramWindowTest::thePanelCanBeLeftWithoutAName()
{
    QFETCH(QString, way);
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window()));
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, centreInWindow(f.menu()->findChild<ButtonLabel*>("Labquest")));
    QVERIFY(f.panel()->isVisible());
    // The pointer is used again at the end of the test, after the panel has been opened a second
    // time, so it relies on the panel being reused.
    auto* nome = f.panel()->findChild<QLineEdit*>("NOME");
    // Something is typed first, so that the empty box at the end shows the text was cleared and
    // not merely never entered.
    QTest::keyClicks(nome, "Anna");
    auto* back = f.panel()->findChild<ButtonLabel*>("LabTornaIndietro");
    QCOMPARE(back->caption(), QStringLiteral("Torna indietro"));
    if (way == "escape") {
        QTest::keyClick(nome, Qt::Key_Escape);
    } else if (way == "click") {
        QTest::mouseClick(f.window(), Qt::LeftButton, {}, centreInWindow(back));
    } else {
        // Tabs on until the label itself has focus, so the row does not depend on how many boxes
        // come before it.
        while (QApplication::focusWidget() != back)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(back, Qt::Key_Return);
    }
    QVERIFY(!f.panel()->isVisible());
    QCOMPARE(f.navigator.window().currentScreen(), f.menu());
    // Focus must return to the menu or to something in it; left in the hidden panel, it would make
    // the keyboard useless.
    QVERIFY(f.menu()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f.menu());
    QVERIFY(!f.session.isIdentified());
    // Leaving without a name must not write a result, so each of the six tables has to be empty.
    for (const char* table : {"questionari", "tabelle", "schemi", "osserva", "rielabora", "concetti"})
        QCOMPARE(f.rows(table), 0);
    // The menu answers again, and the panel comes back empty.
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, centreInWindow(f.menu()->findChild<ButtonLabel*>("Labquest")));
    QVERIFY(f.panel()->isVisible());
    QCOMPARE(nome->text(), QString());
}

void ProgramWindowTest::aScreenReaderSeesOnlyThePanel()
{
    WindowFixture f;
    // Before the panel opens, the menu is the single child offered, which is the state the last
    // line expects again.
    QCOMPARE(accessibleChildren(&f.navigator.window()), QStringList{ScreenNames::menu});
    f.navigator.openActivity("tabella");
    const QStringList shown = accessibleChildren(&f.navigator.window());
    // The count stays at one: the panel takes the menu's place for a screen reader instead of
    // being added beside it.
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first() != ScreenNames::menu);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(f.panel());
    QCOMPARE(panel->role(), QAccessible::Dialog);
    // The panel sits two levels down, inside an unnamed-by-this-test child of the window, which is
    // why the check above only says that the child is not the menu.
    QCOMPARE(QAccessible::queryAccessibleInterface(&f.navigator.window())->child(0)->child(0)->object(), f.panel());
    f.panel()->hide();
    QCOMPARE(accessibleChildren(&f.navigator.window()), QStringList{ScreenNames::menu});
}

void ProgramWindowTest::theSecondClickOfADoubleClickStopsAtTheNewScreen_data()
{
    QTest::addColumn<bool>("guarded");
    QTest::addColumn<int>("clicksOnTheNewScreen");
    QTest::newRow("as the program runs") << true << 0;
    // The control row. It shows that the second click really reaches the new screen when nothing
    // stops it; without it, the 0 in the first row could come from a click that missed.
    QTest::newRow("without the guard the click goes through") << false << 1;
}

void ProgramWindowTest::theSecondClickOfADoubleClickStopsAtTheNewScreen()
{
    QFETCH(bool, guarded);
    QFETCH(int, clicksOnTheNewScreen);
    AppFixture f;
    // Both screens are built here and their factories hand out these pointers, so the test can
    // read the click counters directly.
    auto* first = new OneLabelScreen("primo");
    auto* second = new OneLabelScreen("secondo");
    f.navigator.registerScreen("primo", [first] { return first; });
    f.navigator.registerScreen("secondo", [second] { return second; });
    // The first label's click changes the screen at once, so the rest of the double click falls on
    // whatever is shown next.
    QObject::connect(first->label, &ButtonLabel::clicked, &f.navigator, [&f] { f.navigator.showScreen("secondo"); });
    ProgramWindow& window = f.navigator.window();
    if (guarded)
        window.guardClicks();
    f.navigator.showScreen("primo");
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Waits longer than the double-click time, so that nothing earlier can count as the first half
    // of the pair sent below.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // One point serves both screens because their labels share a rectangle.
    const QPoint where = centreInWindow(first->label);
    // Sends two presses and releases at the same spot. The first click switches from "primo" to
    // "secondo"; the second is the one the guard has to stop.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, where);
    QCOMPARE(first->clicks, 1);
    QCOMPARE(window.currentScreen(), second);
    QCOMPARE(second->clicks, clicksOnTheNewScreen);
    // A click of its own, later, is the pupil's.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, where);
    // One more than before in both rows: 0 + 1 with the guard, 1 + 1 without it. The guard must
    // let a later click through.
    QCOMPARE(second->clicks, clicksOnTheNewScreen + 1);
}

QTEST_MAIN(ProgramWindowTest)
#include "ProgramWindowTest.moc"
