// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "ExerciseScreenFixture.h"
#include "exercises/tables/TablesScreen.h"
#include "ui/AnimatedCheckButton.h"

using namespace ExerciseInput;

namespace {

// Drives the tables screen as a pupil would, with mouse and keys, and looks at what the grid, the
// counters and the stored results show afterwards. The fixture opens the screen, finds its widgets
// by object name or type and turns cells counted from 1 into the grid's own, counted from 0. The
// tests pick a table, make a cell current, choose a list entry for it and press the check button,
// which updates the labels and stores the counts. Each test builds a fixture of its own and must
// choose the cell before the list entry.
struct Fixture {
    ExerciseScreenFixture app{{ScreenNames::observation}};
    TablesScreen* screen = nullptr;

    Fixture()
    {
        screen = app.open<TablesScreen>(ScreenNames::tables);
        // Focus and popups depend on the window being active, so the tests wait for it here. A
        // failed QVERIFY ends this constructor only; the test itself still goes on.
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    // The lookup goes by object name, and a renamed widget gives a null pointer that the callers
    // use unchecked.
    QTableWidget* grid() const { return screen->findChild<QTableWidget*>(QStringLiteral("Grid1")); }
    QListWidget* list() const { return screen->findChild<QListWidget*>(QStringLiteral("List1")); }
    QComboBox* combo() const { return screen->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    AnimatedCheckButton* check() const { return screen->findChild<AnimatedCheckButton*>(); }
    QString shown(const char* name) const { return screen->findChild<QLabel*>(QLatin1String(name))->text(); }
    // The grid keeps its headers apart from its cells, so cell (1, 1) of the exercise is item (0,
    // 0) here. text() is called on the item directly, so an empty cell must have an item too.
    QString cell(int row, int column) const { return grid()->item(row - 1, column - 1)->text(); }
    QVariant stored(const QString& field) const { return app.stored(QStringLiteral("tabelle"), field); }

    void clickCell(int row, int column) const
    {
        QTableWidgetItem* item = grid()->item(row - 1, column - 1);
        // visualItemRect() is given in viewport coordinates, and the viewport is the widget that
        // receives the mouse events of a table.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, grid()->visualItemRect(item).center());
    }

    // Opens the list with a click and picks in it with the keys: the popup takes no click so soon after opening.
    void chooseInPopup(int index) const
    {
        QTest::mouseClick(combo(), Qt::LeftButton);
        QAbstractItemView* view = combo()->view();
        QVERIFY(view->isVisible());
        // At most one of the two loops runs. When the wanted entry is already current neither
        // does, and Return alone picks it again, which is how a table is chosen a second time.
        while (view->currentIndex().row() < index)
            QTest::keyClick(view, Qt::Key_Down);
        while (view->currentIndex().row() > index)
            QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!view->isVisible());
    }

    // Moves the current cell of the focused grid with the arrow keys.
    void arrowToCell(int row, int column) const
    {
        QTableWidget* g = grid();
        // Counts in grid rows: from the first row to row 3, currentRow() goes from 0 to 2 with two
        // presses. The loops end only if each key press moves the current cell, so the target must
        // lie inside the table.
        while (g->currentRow() < row - 1)
            QTest::keyClick(g, Qt::Key_Down);
        while (g->currentRow() > row - 1)
            QTest::keyClick(g, Qt::Key_Up);
        while (g->currentColumn() < column - 1)
            QTest::keyClick(g, Qt::Key_Right);
        while (g->currentColumn() > column - 1)
            QTest::keyClick(g, Qt::Key_Left);
    }
};

} // namespace

class TablesScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void completeByMouse_data();
    void completeByMouse();
    void completeByKeyboard_data();
    void completeByKeyboard();
    void wrongCellsEmptiedAndCountsStored();
    void choosingATableKeepsTheCounters();
    void cellsNamedByTheirHeaders();
};

void TablesScreenTest::completeByMouse_data()
{
    // The same number serves as the position in the combo box and in TableContent::tables(), so
    // both must keep the same order.
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("rightField");
    QTest::addColumn<QString>("wrongField");
    QTest::addColumn<QString>("dateField");
    QTest::newRow("Gli ominidi") << 0 << "tabvelandoria1pun"
                                 << "tabvelandoria1err"
                                 << "datavelandoria1";
    QTest::newRow("Periodi della Velandoria") << 1 << "tabvelandoria2pun"
                                              << "tabvelandoria2err"
                                              << "datavelandoria2";
}

void TablesScreenTest::completeByMouse()
{
    QFETCH(int, table);
    QFETCH(QString, rightField);
    QFETCH(QString, wrongField);
    QFETCH(QString, dateField);
    Fixture s;
    // Table 0 is on the screen from the start, so it needs no choosing.
    if (table != 0)
        s.chooseInPopup(table);
    const TableDefinition& definition = TableContent::tables()[size_t(table)];
    // Row headers are not counted as a column: 4 for the first table, 5 for the second.
    QCOMPARE(s.grid()->columnCount(), definition.columns());
    for (int i = 0; i < int(definition.items.size()); ++i) {
        const TableItem& item = definition.items[size_t(i)];
        s.clickCell(item.row, item.column);
        // Row i of the list must be item i of the table. The click puts its text into the cell
        // made current just before.
        clickRow(s.list(), i);
        QCOMPARE(s.cell(item.row, item.column), item.text);
    }
    QTest::mouseClick(s.check(), Qt::LeftButton);

    const QString total = QString::number(definition.total());
    QCOMPARE(s.shown("Labpunti"), total);
    QCOMPARE(s.shown("Laberrori"), QStringLiteral("0"));
    // The click on the check button is enough to store the counts; no separate save step follows.
    QCOMPARE(s.stored(rightField).toInt(), definition.total());
    QCOMPARE(s.stored(wrongField).toInt(), 0);
    // The moment of the check is not known here, so the test asks only that a date was written.
    QVERIFY(!s.stored(dateField).toString().isEmpty());
    QVERIFY(s.app.messages.isEmpty());
}

void TablesScreenTest::completeByKeyboard_data()
{
    // Both ways of working share the same rows. The date column is simply not fetched by the
    // keyboard test.
    completeByMouse_data();
}

void TablesScreenTest::completeByKeyboard()
{
    QFETCH(int, table);
    QFETCH(QString, rightField);
    QFETCH(QString, wrongField);
    Fixture s;
    if (table != 0)
        chooseByKeys(s.combo(), table);
    const TableDefinition& definition = TableContent::tables()[size_t(table)];
    QCOMPARE(s.screen->exercise().currentTable(), definition.key);

    s.grid()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < int(definition.items.size()); ++i) {
        const TableItem& item = definition.items[size_t(i)];
        s.arrowToCell(item.row, item.column);
        // Return in the grid hands the focus to the list; Return in the list places the entry and
        // hands the focus back. The whole table can be filled this way without the mouse.
        QTest::keyClick(s.grid(), Qt::Key_Return);
        QVERIFY(s.list()->hasFocus());
        arrowTo(s.list(), i);
        QTest::keyClick(s.list(), Qt::Key_Return);
        QVERIFY(s.grid()->hasFocus());
        QCOMPARE(s.cell(item.row, item.column), item.text);
    }
    // From the grid the list and then the check button follow.
    QTest::keyClick(s.grid(), Qt::Key_Tab);
    QTest::keyClick(s.list(), Qt::Key_Tab);
    QVERIFY(s.check()->hasFocus());
    // Space presses the focused button here, and the test of wrong cells uses Return, so both keys
    // are covered.
    QTest::keyClick(s.check(), Qt::Key_Space);

    QCOMPARE(s.shown("Labpunti"), QString::number(definition.total()));
    QCOMPARE(s.stored(rightField).toInt(), definition.total());
    QCOMPARE(s.stored(wrongField).toInt(), 0);
}

void TablesScreenTest::wrongCellsEmptiedAndCountsStored()
{
    Fixture s;
    // Homo Erectus / Aspetto fisico rightly, Homo Habilis / Aspetto fisico with the Australopithecus' text.
    s.clickCell(3, 1);
    clickRow(s.list(), 0);
    s.clickCell(2, 1);
    clickRow(s.list(), 5);
    QTest::mouseClick(s.check(), Qt::LeftButton);
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("1"));
    QCOMPARE(s.shown("Laberrori"), QStringLiteral("23"));
    // The right cell keeps its text through the check while the wrong one next to it in the same
    // column is emptied.
    QCOMPARE(s.cell(3, 1), TableContent::tables()[0].items[0].text);
    QVERIFY(s.cell(2, 1).isEmpty());
    QCOMPARE(s.stored("tabvelandoria1pun").toInt(), 1);
    QCOMPARE(s.stored("tabvelandoria1err").toInt(), 23);

    s.clickCell(2, 1);
    clickRow(s.list(), 1);
    QTest::keyClick(s.check(), Qt::Key_Return);
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("2"));
    // The second check replaces the stored counts and does not add to them: 2 and 22, where sums
    // would give 3 and 45.
    QCOMPARE(s.stored("tabvelandoria1pun").toInt(), 2);
    QCOMPARE(s.stored("tabvelandoria1err").toInt(), 22);
    // The other table's fields were never written.
    QVERIFY(s.stored("tabvelandoria2err").isNull());
}

void TablesScreenTest::choosingATableKeepsTheCounters()
{
    Fixture s;
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("0"));
    QCOMPARE(s.shown("Laberrori"), QStringLiteral("0"));
    QTest::mouseClick(s.check(), Qt::LeftButton);
    // Nothing has been placed, so all 24 cells count as wrong, and the check is stored all the
    // same.
    QCOMPARE(s.shown("Laberrori"), QStringLiteral("24"));
    QCOMPARE(s.stored("tabvelandoria1err").toInt(), 24);
    QCOMPARE(s.stored("tabvelandoria1pun").toInt(), 0);

    s.chooseInPopup(1);
    QCOMPARE(s.grid()->columnCount(), 5);
    QCOMPARE(s.grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Società"));
    QCOMPARE(s.grid()->verticalHeaderItem(1)->text(), QStringLiteral("Paleotitico Superiore"));
    // Still the count of the first table, although the one now shown has only 20 cells: the labels
    // change at the next check.
    QCOMPARE(s.shown("Laberrori"), QStringLiteral("24"));

    // Choosing the table on screen again empties it, the fifth column too.
    s.clickCell(4, 5);
    clickRow(s.list(), 16);
    QCOMPARE(s.cell(4, 5), QStringLiteral("Comunità formata da lavoratori, sciamani, capi e guerrieri."));
    // The combo box index stays at 1, so a screen that reacted only to a changed index would miss
    // this choice and keep the text.
    s.chooseInPopup(1);
    QVERIFY(s.cell(4, 5).isEmpty());
    // Loading puts the current cell back to the first one, which is (0, 0) in grid terms.
    QCOMPARE(s.grid()->currentRow(), 0);
    QCOMPARE(s.grid()->currentColumn(), 0);
    QTest::mouseClick(s.check(), Qt::LeftButton);
    QCOMPARE(s.shown("Laberrori"), QStringLiteral("20"));
    QCOMPARE(s.stored("tabvelandoria2err").toInt(), 20);
}

void TablesScreenTest::cellsNamedByTheirHeaders()
{
    Fixture s;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(s.grid());
    QVERIFY(grid && grid->tableInterface());
    // Reads the name that assistive technology is given for a cell: row header, column header,
    // then the text, or "vuota" when the cell is empty.
    const auto name = [grid](int row, int column) {
        return grid->tableInterface()->cellAt(row - 1, column - 1)->text(QAccessible::Name);
    };
    QCOMPARE(name(3, 1), QStringLiteral("Homo Erectus, Aspetto fisico: vuota"));
    s.clickCell(6, 2);
    clickRow(s.list(), 23);
    QCOMPARE(name(6, 2), QStringLiteral("Homo Sapiens Sapiens, Attività: E' onnivoro: caccia, raccolta e pesca."));
    QTest::mouseClick(s.check(), Qt::LeftButton);
    // A right cell keeps its name through the check, just as it keeps its text.
    QCOMPARE(name(6, 2), QStringLiteral("Homo Sapiens Sapiens, Attività: E' onnivoro: caccia, raccolta e pesca."));
    QCOMPARE(name(1, 1), QStringLiteral("Australopiteco, Aspetto fisico: vuota"));
}

// Widgets need a QApplication, so the main with a user interface is used here.
QTEST_MAIN(TablesScreenTest)
#include "TablesScreenTest.moc"
