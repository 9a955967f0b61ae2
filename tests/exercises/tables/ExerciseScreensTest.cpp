// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "../../ui/LayoutCheck.h"
#include "ExerciseScreenFixture.h"
#include "exercises/observation/ObservationScreen.h"
#include "exercises/tables/TablesScreen.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"
#include "ui/OtherLabsFrame.h"

using namespace ExerciseInput;

// What the tables and observation screens share: the check button, the "Altri LABORATORI" links, the
// navigation colours, a save that fails, and texts that fit at every display size.
namespace {

// Opens one of the two screens by name and hides what differs between them: how to change an
// answer, and the table and columns the result goes to. The tests can then run the same steps on
// both.
struct Fixture {
    QString name;
    ExerciseScreenFixture app{{ScreenNames::tables, ScreenNames::observation}};
    Screen* screen = nullptr;

    explicit Fixture(const QString& screenName) : name(screenName)
    {
        if (name == ScreenNames::tables)
            screen = app.open<TablesScreen>(name);
        else
            screen = app.open<ObservationScreen>(name);
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    // Gives null when the screen has no such widget. changeAnswer() and textsFit() rely on this to
    // tell the screens apart, as only the tables screen has a "Grid1".
    template <class W> W* child(const QString& objectName) const { return screen->findChild<W*>(objectName); }
    AnimatedCheckButton* check() const { return screen->findChild<AnimatedCheckButton*>(); }
    OtherLabsFrame* frame() const { return screen->findChild<OtherLabsFrame*>(); }
    QListWidget* list() const { return child<QListWidget>(QStringLiteral("List1")); }

    // One change that alters the score: a right item in the first cell, or the first statement selected.
    void changeAnswer() const
    {
        // The cell is clicked before the item, because the item goes into the cell chosen. Row 5
        // of the list is a right item for that cell, and the change must be worth exactly one
        // point, as failedSaveKeepsTheEarlierResult counts on it.
        if (auto* grid = child<QTableWidget>(QStringLiteral("Grid1"))) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid->visualItemRect(grid->item(0, 0)).center());
            clickRow(list(), 5);
        } else
            clickRow(list(), 0);
    }
    QString table() const
    {
        return name == ScreenNames::tables ? QStringLiteral("tabelle") : QStringLiteral("osserva");
    }
    // The column must hold the same score that "Labpunti" shows, since
    // failedSaveKeepsTheEarlierResult compares the two.
    QString scoreField() const
    {
        return name == ScreenNames::tables ? QStringLiteral("tabvelandoria1pun") : QStringLiteral("labvelandoria");
    }
    QString dateField() const
    {
        return name == ScreenNames::tables ? QStringLiteral("datavelandoria1") : QStringLiteral("datalabvelandoria");
    }
};

// Shared by the data slots of the tests that run the same way on both screens. The column name has
// to match the QFETCH in each of them.
void addScreens()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("Ftabella") << ScreenNames::tables;
    QTest::newRow("FOsserva") << ScreenNames::observation;
}

} // namespace

class ExerciseScreensTest final : public QObject {
    Q_OBJECT

private slots:
    void checkButtonNamed_data() { addScreens(); }
    void checkButtonNamed();
    void links_data();
    void links();
    void hoverColours_data();
    void hoverColours();
    void failedSaveKeepsTheEarlierResult_data() { addScreens(); }
    void failedSaveKeepsTheEarlierResult();
    void textsFit_data() { addScreens(); }
    void textsFit();
};

void ExerciseScreensTest::checkButtonNamed()
{
    QFETCH(QString, screen);
    Fixture s(screen);
    // Qt keeps and deletes the interface itself, so the test must not.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(s.check());
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Controlla le risposte"));
    QCOMPARE(button->role(), QAccessible::Button);
    // The press action is what lets a screen reader work the button without mouse or keys.
    QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // At rest first, then moving once focused, so a keyboard user sees where the focus is. The
    // focus only arrives because the fixture waited for an active window.
    QVERIFY(!s.check()->isAnimating());
    s.check()->setFocus(Qt::TabFocusReason);
    QVERIFY(s.check()->isAnimating());
}

void ExerciseScreensTest::links_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("shown"); // empty: the screen does not exist yet

    // Each screen links to the other three activities and leaves itself out, so the middle caption
    // differs. The link column counts into these lists: 1 is the other screen under test, 0 and 2
    // lead to screens the navigator cannot open here.
    const QStringList tables{"Schemi", "Osservare", "Rielaborare"};
    const QStringList observation{"Schemi", "Tabelle", "Rielaborare"};
    QTest::newRow("Ftabella, Osservare") << ScreenNames::tables << tables << 1 << false << ScreenNames::observation;
    QTest::newRow("Ftabella, Osservare by keyboard")
        << ScreenNames::tables << tables << 1 << true << ScreenNames::observation;
    QTest::newRow("Ftabella, Schemi") << ScreenNames::tables << tables << 0 << false << QString();
    QTest::newRow("Ftabella, Rielaborare") << ScreenNames::tables << tables << 2 << true << QString();
    QTest::newRow("FOsserva, Tabelle") << ScreenNames::observation << observation << 1 << false << ScreenNames::tables;
    QTest::newRow("FOsserva, Schemi") << ScreenNames::observation << observation << 0 << true << QString();
    QTest::newRow("FOsserva, Rielaborare") << ScreenNames::observation << observation << 2 << false << QString();
}

void ExerciseScreensTest::links()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, captions);
    QFETCH(int, link);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, shown);
    Fixture s(screen);
    // The heading is an ordinary label among the frame's children, so it is only looked for, in no
    // fixed place.
    QStringList texts;
    for (const QLabel* label : s.frame()->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Altri LABORATORI")));
    QStringList present;
    for (ButtonLabel* label : s.frame()->links())
        present << label->caption();
    // Comparing whole lists checks the order as well as the captions, and the index used next
    // depends on that order.
    QCOMPARE(present, captions);

    ButtonLabel* label = s.frame()->links()[size_t(link)];
    if (byKeyboard) {
        label->setFocus(Qt::TabFocusReason);
        QTest::keyClick(label, Qt::Key_Return);
    } else
        QTest::mouseClick(label, Qt::LeftButton);
    if (shown.isEmpty()) {
        // The pupil is told once and stays on the screen: nothing may reach the log.
        QCOMPARE(s.app.messages, QStringList{QStringLiteral("Questa parte del programma non è ancora disponibile.")});
        QVERIFY(s.app.log.isEmpty());
    } else {
        // The whole log is compared, so a second screen shown on the way would fail the test too.
        QCOMPARE(s.app.log, QStringList{QStringLiteral("shown ") + shown});
        QVERIFY(s.app.messages.isEmpty());
    }
    // No identification and no save on the way.
    QVERIFY(s.app.stored(s.table(), s.dateField()).isNull());
}

void ExerciseScreensTest::hoverColours_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("resting");
    QTest::addColumn<QColor>("hover");
    const QColor pink(0xFF, 0xC0, 0xFF), red(0xFF, 0, 0), lilac(0xC0, 0xC0, 0xFF);
    QTest::newRow("Ftabella Menù") << ScreenNames::tables << "Labmenù" << pink << red;
    QTest::newRow("Ftabella Esco") << ScreenNames::tables << "Labesci" << pink << red;
    // This label is already red at rest, so it needs another colour to show the pointer. On the
    // observation screen the archive label rests grey and turns red like the others.
    QTest::newRow("Ftabella archive") << ScreenNames::tables << "LabArchivio" << red << QColor(0xFF, 0, 0xFF);
    QTest::newRow("Ftabella Schemi") << ScreenNames::tables << "LablabSchemi" << lilac << red;
    QTest::newRow("Ftabella Rielaborare") << ScreenNames::tables << "LablabRielaborare" << lilac << red;
    QTest::newRow("FOsserva Menù") << ScreenNames::observation << "Labmenù" << pink << red;
    QTest::newRow("FOsserva Esco") << ScreenNames::observation << "Labesci" << pink << red;
    QTest::newRow("FOsserva archive") << ScreenNames::observation << "LabArchivio" << QColor(0xC0, 0xC0, 0xC0) << red;
    QTest::newRow("FOsserva Tabelle") << ScreenNames::observation << "LablabTabelle" << lilac << red;
}

void ExerciseScreensTest::hoverColours()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(QColor, resting);
    QFETCH(QColor, hover);
    Fixture s(screen);
    auto* target = s.child<ButtonLabel>(label);
    QVERIFY(target);
    // The resting colour is checked before the pointer arrives, so that a label stuck in its hover
    // colour cannot pass.
    QCOMPARE(target->captionColour(), resting);
    QTest::mouseMove(target, target->rect().center());
    QCOMPARE(target->captionColour(), hover);

    // Only the links sit directly in the frame. The other labels have one way back, over the
    // screen's background.
    const bool inFrame = target->parentWidget() == s.frame();
    if (inFrame) {
        // The frame's own background sets its links back.
        QTest::mouseMove(s.frame(), QPoint(3, s.frame()->height() - 3));
        QCOMPARE(target->captionColour(), resting);
        // The link is lit again, or the last comparison would pass on a label that was already
        // back at rest.
        QTest::mouseMove(target, target->rect().center());
    }
    // So does the screen's background, just under the frame.
    QTest::mouseMove(s.screen, s.frame()->geometry().bottomLeft() + QPoint(4, 8));
    // The pointer went 4 pixels right of and 8 below the frame's lower left corner. For a frame at
    // (20, 300) of size 200 by 100 that corner is (20, 399) and the point (24, 407). The frame's
    // geometry counts from its parent, so the frame has to stay a direct child of the screen.
    QCOMPARE(target->captionColour(), resting);
}

void ExerciseScreensTest::failedSaveKeepsTheEarlierResult()
{
    QFETCH(QString, screen);
    Fixture s(screen);
    // This first check stores a result before anything is answered. It is the earlier result that
    // the failed save must leave alone.
    QTest::mouseClick(s.check(), Qt::LeftButton);
    const QVariant earlier = s.app.stored(s.table(), s.scoreField());
    const QVariant earlierDate = s.app.stored(s.table(), s.dateField());
    QVERIFY(earlier.isValid() && !earlierDate.isNull());

    // Closing the store makes the next save fail. The stored values can still be read, because
    // stored() goes through the fixture's files and not through the store.
    s.app.store.close();
    s.changeAnswer();
    QTest::mouseClick(s.check(), Qt::LeftButton);
    // The store's failure reporter and the message box both write to this list, so a size of 1
    // means the pupil is told exactly once.
    QCOMPARE(s.app.messages.size(), 1);
    QVERIFY(s.app.messages.front().contains(QStringLiteral("I risultati salvati prima sono al sicuro.")));
    QCOMPARE(s.app.stored(s.table(), s.scoreField()), earlier);
    // The date is compared as well as the score, so a save that went only half through would show.
    QCOMPARE(s.app.stored(s.table(), s.dateField()), earlierDate);
    // The screen shows the new score although it could not be saved: with 0 stored, the label
    // reads 1.
    QCOMPARE(s.child<QLabel>(QStringLiteral("Labpunti"))->text(), QString::number(earlier.toInt() + 1));

    // With the archive back, the next check stores what is shown.
    QVERIFY(s.app.store.open(s.app.files.path).ok);
    // No answer is changed in between, so the check has to store again even when the score on the
    // screen is the same as at the last check.
    QTest::mouseClick(s.check(), Qt::LeftButton);
    QCOMPARE(s.app.stored(s.table(), s.scoreField()).toInt(), earlier.toInt() + 1);
    // Still the one message from the failed save: the successful one adds none.
    QCOMPARE(s.app.messages.size(), 1);
}

void ExerciseScreensTest::textsFit()
{
    QFETCH(QString, screen);
    Fixture s(screen);
    auto* choice = s.child<QComboBox>(QStringLiteral("Combo1"));
    // One screen serves every size and option, so each round starts from the option the last one
    // left.
    for (QSize display : LayoutCheck::displays())
        for (int option = 0; option < choice->count(); ++option) {
            const QString where =
                QStringLiteral("%1 at %2x%3").arg(choice->itemText(option)).arg(display.width()).arg(display.height());
            choice->setFocus();
            // Walks either way: up through the options within a size, then back from the last to
            // the first when the next size begins.
            while (choice->currentIndex() != option)
                QTest::keyClick(choice, choice->currentIndex() < option ? Qt::Key_Down : Qt::Key_Up);
            const QStringList problems = LayoutCheck::problems(*s.screen, display);
            QVERIFY2(problems.isEmpty(),
                     qPrintable(where + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));

            QListWidget* list = s.list();
            // Qt lays list items out lazily. Without this the scroll range and the item rectangles
            // could still be those of the previous option.
            list->doItemsLayout();
            // A maximum of 0 means there is nothing to scroll to, so every item is in view from
            // top to bottom.
            QVERIFY2(list->verticalScrollBar()->maximum() == 0, qPrintable(where + QStringLiteral(": list scrolls")));
            // The viewport's width leaves out the list's border, so it is the space the words
            // really have.
            const int room = list->viewport()->width();
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->visualItemRect(list->item(i)).right() <= room,
                         qPrintable(where + QStringLiteral(": ") + list->item(i)->text()));

            // Every item of a table fits the cell it belongs to, and every header fits its section.
            auto* grid = s.child<QTableWidget>(QStringLiteral("Grid1"));
            // The observation screen has no grid, and its options must not be used as an index
            // into the tables below.
            if (!grid)
                continue;
            // The options of the drop-down have to stand in the same order as the tables, since
            // the index is shared.
            const TableDefinition& table = TableContent::tables()[size_t(option)];
            const QFontMetrics metrics(grid->font());
            for (const TableItem& item : table.items) {
                // Items give their place counted from 1 and the widget counts from 0, so row 1,
                // column 1 is item(0, 0).
                const QRect cell = grid->visualItemRect(grid->item(item.row - 1, item.column - 1));
                // The text is wrapped at the cell's width less 6 pixels, 114 for a cell of 120,
                // and the height of the wrapped lines is then compared with the cell.
                const QRect needed = metrics.boundingRect(cell.adjusted(0, 0, -6, 0), Qt::TextWordWrap, item.text);
                QVERIFY2(needed.height() <= cell.height(), qPrintable(where + QStringLiteral(": ") + item.text));
            }
            // The header is measured with its own font, which need not be the one used in the
            // cells.
            const QFontMetrics headerMetrics(grid->verticalHeader()->font());
            for (int r = 0; r < table.rows(); ++r) {
                const QRect section(0, 0, grid->verticalHeader()->width() - 6, grid->rowHeight(r));
                const QRect needed = headerMetrics.boundingRect(section, Qt::TextWordWrap, table.rowHeaders[r]);
                // The width is checked too, because wrapping breaks only between words: a single
                // word longer than the section gives a rectangle wider than the one asked for.
                QVERIFY2(needed.height() <= section.height() && needed.width() <= section.width(),
                         qPrintable(where + QStringLiteral(": ") + table.rowHeaders[r]));
            }
            // The header's length is the sum of all row heights, so this catches a grid whose rows
            // fit their texts but run past its lower edge.
            QVERIFY2(grid->verticalHeader()->length() <= grid->viewport()->height(),
                     qPrintable(where + QStringLiteral(": grid rows cut off")));
        }
}

QTEST_MAIN(ExerciseScreensTest)
#include "ExerciseScreensTest.moc"
