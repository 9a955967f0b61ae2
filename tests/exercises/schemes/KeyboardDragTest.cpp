// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QtTest>

#include "exercises/schemes/KeyboardDrag.h"

using Item = PaletteItem;
using Target = DropTarget;
using Step = KeyboardDrag::Step;

namespace {

// Arrows and texts are numbered separately, so arrow(1) and text(1) are two different items.
Item arrow(int i)
{
    return {Item::Kind::Arrow, i};
}
Item text(int i)
{
    return {Item::Kind::Text, i};
}

// One key, and the palette item that has the focus when it is pressed.
struct Press {
    int key;
    // Matters only while nothing is carried, when Return or Space picks this item up. Empty means
    // that no palette item has the focus.
    std::optional<Item> focused;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

// The tables keep these types in a QVariant, which needs them declared as meta types, at global
// scope and after Press is complete.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(QList<Press>)
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(DropOutcome)

class KeyboardDragTest final : public QObject {
    Q_OBJECT

private slots:
    // No widget takes part in these tests: keyPress() is given the key, the modifiers and the
    // focused item directly, and the outcome is read from its result and from the SchemeModel
    // behind it.
    void keys_data();
    void keys();
    void theRoundVisitsEveryTargetOnce_data();
    void theRoundVisitsEveryTargetOnce();
    void arrowsGoByPosition_data();
    void arrowsGoByPosition();
    void judgedAsAMouseDrop();
    void aTargetGoneWithItsSchemeStartsTheRoundAgain();
};

void KeyboardDragTest::keys_data()
{
    QTest::addColumn<QList<Press>>("presses");
    // One step for each press, in the same order, so the two lists of a row must be equally long.
    QTest::addColumn<QList<Step>>("steps");
    // Compared only when the last press is a drop. In the other rows Ignored merely fills the
    // column.
    QTest::addColumn<DropOutcome>("lastOutcome");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("carrying");

    const Item cold = text(4);
    // Picking selects the first target at once, so a second Return drops there without any move.
    // The item still has the focus at that press, but while one is carried the key drops instead
    // of picking.
    QTest::newRow("Enter picks, Enter drops on the first box")
        << QList<Press>{{Qt::Key_Return, cold}, {Qt::Key_Return, cold}} << QList<Step>{Step::Picked, Step::Dropped}
        << DropOutcome::Right << 1 << 0 << false;
    // Tab leads from the first box to an arrow slot, where arrow(1) is right. Return and Enter are
    // two key codes in Qt, and both must drop.
    QTest::newRow("Space picks, Tab goes on to the slot below")
        << QList<Press>{{Qt::Key_Space, arrow(1)}, {Qt::Key_Tab, {}}, {Qt::Key_Enter, {}}}
        << QList<Step>{Step::Picked, Step::Moved, Step::Dropped} << DropOutcome::Right << 1 << 0 << false;
    QTest::newRow("arrow keys go down, across and back")
        << QList<Press>{{Qt::Key_Return, text(1)}, {Qt::Key_Down, {}}, {Qt::Key_Right, {}},
                        {Qt::Key_Left, {}},        {Qt::Key_Down, {}}, {Qt::Key_Return, {}}}
        << QList<Step>{Step::Picked, Step::Moved, Step::Moved, Step::Moved, Step::Moved, Step::Dropped}
        << DropOutcome::Right << 1 << 0 << false;
    // Nothing lies above the first box, so the target stays the same, yet the step is still Moved.
    // The drop then lands on the first box, where text(5) is wrong.
    QTest::newRow("Up from the top box stays on it")
        << QList<Press>{{Qt::Key_Return, text(5)}, {Qt::Key_Up, {}}, {Qt::Key_Return, {}}}
        << QList<Step>{Step::Picked, Step::Moved, Step::Dropped} << DropOutcome::Wrong << 0 << 1 << false;
    // Going back from the first target wraps round to the end of the list. Two steps back and one
    // forward leave the target one step back from the start, and text(2) belongs there.
    QTest::newRow("Shift+Tab and Backtab go back")
        << QList<Press>{{Qt::Key_Return, text(2)},
                        {Qt::Key_Tab, {}, Qt::ShiftModifier},
                        {Qt::Key_Backtab, {}},
                        {Qt::Key_Tab, {}},
                        {Qt::Key_Return, {}}}
        << QList<Step>{Step::Picked, Step::Moved, Step::Moved, Step::Moved, Step::Dropped} << DropOutcome::Right << 1
        << 0 << false;
    QTest::newRow("Escape puts the item back")
        << QList<Press>{{Qt::Key_Return, text(1)}, {Qt::Key_Tab, {}}, {Qt::Key_Escape, {}}}
        << QList<Step>{Step::Picked, Step::Moved, Step::Cancelled} << DropOutcome::Ignored << 0 << 0 << false;
    // An item of the wrong kind ends the carrying like any other drop, but counts neither as right
    // nor as wrong.
    QTest::newRow("an arrow dropped on a box")
        << QList<Press>{{Qt::Key_Return, arrow(1)}, {Qt::Key_Return, {}}} << QList<Step>{Step::Picked, Step::Dropped}
        << DropOutcome::OnlyTextHere << 0 << 0 << false;
    QTest::newRow("a text dropped on a slot")
        << QList<Press>{{Qt::Key_Return, text(1)}, {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}}
        << QList<Step>{Step::Picked, Step::Moved, Step::Dropped} << DropOutcome::OnlyArrowHere << 0 << 0 << false;
    // Without a focused item there is nothing to carry, so Tab is not taken either and stays free
    // to move the focus on the screen.
    QTest::newRow("nothing to pick without a focused item")
        << QList<Press>{{Qt::Key_Return, {}}, {Qt::Key_Tab, {}}} << QList<Step>{Step::None, Step::None}
        << DropOutcome::Ignored << 0 << 0 << false;
    // A and Home change nothing while an item is carried: it is neither dropped nor put back, and
    // the row ends still carrying.
    QTest::newRow("other keys neither pick nor drop")
        << QList<Press>{{Qt::Key_A, text(1)}, {Qt::Key_Return, text(1)}, {Qt::Key_A, {}}, {Qt::Key_Home, {}}}
        << QList<Step>{Step::None, Step::Picked, Step::None, Step::None} << DropOutcome::Ignored << 0 << 0 << true;
    // The drop leaves the object ready for another item, and the counters add up over both drops:
    // one right, then one wrong.
    QTest::newRow("picked again after a drop")
        << QList<Press>{{Qt::Key_Return, cold}, {Qt::Key_Return, {}}, {Qt::Key_Space, text(0)}, {Qt::Key_Return, {}}}
        << QList<Step>{Step::Picked, Step::Dropped, Step::Picked, Step::Dropped} << DropOutcome::Wrong << 1 << 1
        << false;
}

void KeyboardDragTest::keys()
{
    QFETCH(QList<Press>, presses);
    QFETCH(QList<Step>, steps);

    // The drag works on this model and not on a copy, so a drop made through it shows in the
    // counters read below.
    SchemeModel model;
    KeyboardDrag drag(model);
    QList<Step> seen;
    KeyboardDrag::Result last;
    for (const Press& p : presses) {
        // Has to be read before the key is handled, because a drop or Escape ends the carrying.
        // For Escape it is true here and isCarrying() is false afterwards, yet the key must count
        // as consumed.
        const bool wasCarrying = drag.isCarrying();
        last = drag.keyPress(p.key, p.modifiers, p.focused);
        seen << last.step;
        // The keys of a carried item never reach the rest of the screen; the others always do.
        QCOMPARE(last.consumed, wasCarrying || last.step == Step::Picked);
    }
    QCOMPARE(seen, steps);
    if (last.step == Step::Dropped)
        QTEST(last.outcome, "lastOutcome");
    QTEST(model.rightCount(), "right");
    QTEST(model.wrongCount(), "wrong");
    QTEST(drag.isCarrying(), "carrying");
    // A target exists exactly while an item is carried, so the other tests may dereference
    // target() only between a pick and the drop.
    QCOMPARE(drag.target().has_value(), drag.isCarrying());
}

void KeyboardDragTest::theRoundVisitsEveryTargetOnce_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Velandoria1 by Tab") << 0 << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    QTest::newRow("Velandoria2 by Tab") << 1 << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    // Going backwards must also reach every target once, only in the opposite order.
    QTest::newRow("Velandoria2 by Shift+Tab") << 1 << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void KeyboardDragTest::theRoundVisitsEveryTargetOnce()
{
    QFETCH(int, scheme);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    SchemeModel model;
    // The callback accepts an argument of any type and answers true.
    model.chooseScheme(scheme, QDateTime(), [](const auto&) { return true; });
    KeyboardDrag drag(model);
    drag.keyPress(Qt::Key_Return, Qt::NoModifier, arrow(0));
    const std::vector<Target> all = model.targets();
    // The pick alone already selects a target, so the first one counts as visited before any key
    // of the round.
    QList<Target> visited{*drag.target()};
    // One press fewer than there are targets, each of which must lead to a new one. With 3
    // targets, two presses reach the other two and the press after the loop has to come back to
    // the first.
    for (size_t i = 1; i < all.size(); ++i) {
        drag.keyPress(key, modifiers, std::nullopt);
        QVERIFY(!visited.contains(*drag.target()));
        visited << *drag.target();
    }
    drag.keyPress(key, modifiers, std::nullopt);
    QCOMPARE(*drag.target(), visited.front());
    QCOMPARE(size_t(visited.size()), all.size());
}

void KeyboardDragTest::arrowsGoByPosition_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("Velandoria1") << 0;
    QTest::newRow("Velandoria2") << 1;
}

// From every target each arrow goes to a target that lies that way, or stays where nothing does; Right
// from the first box reaches the diagram's right-hand side.
void KeyboardDragTest::arrowsGoByPosition()
{
    QFETCH(int, scheme);
    SchemeModel model;
    model.chooseScheme(scheme, QDateTime(), [](const auto&) { return true; });
    const std::vector<Target> all = model.targets();
    // Each key with its direction as a unit vector. Screen coordinates grow downwards, so Down is
    // {0, 1} and Up is {0, -1}.
    const struct {
        int key;
        QPoint way;
    } arrows[] = {{Qt::Key_Right, {1, 0}}, {Qt::Key_Left, {-1, 0}}, {Qt::Key_Down, {0, 1}}, {Qt::Key_Up, {0, -1}}};
    for (size_t start = 0; start < all.size(); ++start)
        for (const auto& press : arrows) {
            // A new drag for each pair of target and key, so that no case starts from where the
            // one before it ended. The Tabs below then bring it to the target numbered start.
            KeyboardDrag drag(model);
            drag.keyPress(Qt::Key_Return, Qt::NoModifier, arrow(0));
            for (size_t i = 0; i < start; ++i)
                drag.keyPress(Qt::Key_Tab, Qt::NoModifier, std::nullopt);
            const QPoint from = model.targetRect(*drag.target()).center();
            drag.keyPress(press.key, Qt::NoModifier, std::nullopt);
            const QPoint moved = model.targetRect(*drag.target()).center() - from;
            // The dot product keeps the part of the move that lies along the key's direction, and
            // only its sign counts. A move by (120, -30) gives 120 for Right and passes; a move
            // straight down gives 0 for Right and fails. A null move means that the target stayed.
            QVERIFY2(moved.isNull() || QPoint::dotProduct(moved, press.way) > 0,
                     qPrintable(QStringLiteral("target %1, key %2").arg(start).arg(press.key, 0, 16)));
        }

    KeyboardDrag drag(model);
    drag.keyPress(Qt::Key_Return, Qt::NoModifier, arrow(0));
    // As many presses as there are targets, so the drag has time to reach the end even if each
    // press advances by a single target.
    for (size_t i = 0; i < all.size(); ++i)
        drag.keyPress(Qt::Key_Right, Qt::NoModifier, std::nullopt);
    int rightmost = 0;
    for (const Target& t : all)
        rightmost = std::max(rightmost, model.targetRect(t).center().x());
    // Asks only for the right half and not for the last target itself: with the rightmost centre
    // at 800, any centre beyond 400 passes.
    QVERIFY(model.targetRect(*drag.target()).center().x() > rightmost / 2);
}

// Every item on every target of both schemes: the keyboard and the mouse get the same verdict and leave the
// same diagram and counters.
void KeyboardDragTest::judgedAsAMouseDrop()
{
    for (int scheme = 0; scheme < SchemeTables::schemeCount; ++scheme) {
        // Serves only to list the targets. No item is dropped on it, so the list does not depend
        // on the cases already tried.
        SchemeModel layout;
        layout.chooseScheme(scheme, QDateTime(), [](const auto&) { return true; });
        const std::vector<Target> targets = layout.targets();
        for (size_t t = 0; t < targets.size(); ++t)
            for (const Item& item : {arrow(0), arrow(1), arrow(4), arrow(5), text(0), text(1), text(3), text(5)}) {
                // Two new models for each pair of item and target, set up alike, so that any
                // difference afterwards comes from the way the item was dropped.
                SchemeModel byMouse;
                SchemeModel byKeys;
                for (SchemeModel* m : {&byMouse, &byKeys})
                    m->chooseScheme(scheme, QDateTime(), [](const auto&) { return true; });
                const DropOutcome mouse = byMouse.drop(item, targets[t]);

                KeyboardDrag drag(byKeys);
                drag.keyPress(Qt::Key_Space, Qt::NoModifier, item);
                // Tab follows the order of targets(), so t presses after the pick reach
                // targets[t]. The comparison below confirms this before the drop, since verdicts
                // on two different targets would prove nothing.
                for (size_t i = 0; i < t; ++i)
                    drag.keyPress(Qt::Key_Tab, Qt::NoModifier, std::nullopt);
                QCOMPARE(*drag.target(), targets[t]);
                const KeyboardDrag::Result keys = drag.keyPress(Qt::Key_Return, Qt::NoModifier, std::nullopt);

                QCOMPARE(keys.outcome, mouse);
                QCOMPARE(byKeys.rightCount(), byMouse.rightCount());
                QCOMPARE(byKeys.wrongCount(), byMouse.wrongCount());
                // The counters could agree while the item ended up in different places, so the
                // content of every box and slot is compared as well.
                for (int b = 0; b < SchemeTables::boxCount; ++b)
                    QCOMPARE(byKeys.boxText(b), byMouse.boxText(b));
                for (int s = 0; s < SchemeTables::slotCount; ++s)
                    QCOMPARE(byKeys.slot(s), byMouse.slot(s));
            }
    }
}

void KeyboardDragTest::aTargetGoneWithItsSchemeStartsTheRoundAgain()
{
    SchemeModel model;
    model.chooseScheme(1, QDateTime(), [](const auto&) { return true; });
    KeyboardDrag drag(model);
    drag.keyPress(Qt::Key_Return, Qt::NoModifier, arrow(4));
    // Walks the round until slot 5 is the target; this relies on scheme 1 having that slot.
    while (!(*drag.target() == Target{Target::Kind::ArrowSlot, 5}))
        drag.keyPress(Qt::Key_Tab, Qt::NoModifier, std::nullopt);
    // Velandoria1 has no slot 5.
    model.chooseScheme(0, QDateTime(), [](const auto&) { return true; });
    // The current target is not in the new scheme's list, so there is no place to go on from and
    // the Tab starts from the first target.
    drag.keyPress(Qt::Key_Tab, Qt::NoModifier, std::nullopt);
    QCOMPARE(*drag.target(), model.targets().front());
    // The arrow is still carried after the change of scheme, and the first target is a box, hence
    // the refusal of anything but a text.
    QCOMPARE(drag.keyPress(Qt::Key_Return, Qt::NoModifier, std::nullopt).outcome, DropOutcome::OnlyTextHere);
}

// Needs no display: the test reads positions as plain QRect and QPoint values from the model and
// draws nothing.
QTEST_GUILESS_MAIN(KeyboardDragTest)
#include "KeyboardDragTest.moc"
