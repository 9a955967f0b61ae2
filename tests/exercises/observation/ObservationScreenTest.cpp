// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "../../speech/ReadAloudCheck.h"
#include "../../ui/LayoutCheck.h"
#include "../tables/ExerciseScreenFixture.h"
#include "exercises/observation/ObservationScreen.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/PictureView.h"

using namespace ExerciseInput;

namespace {

// Opens the real screen for one test and finds its controls by object name, or by type for the
// check button. The names here must follow those the screen gives its controls.
struct Fixture {
    ExerciseScreenFixture app{{ScreenNames::tables}};
    ObservationScreen* screen = nullptr;

    Fixture()
    {
        screen = app.open<ObservationScreen>(ScreenNames::observation);
        // Key presses and focus checks depend on an active window, so the fixture waits for it
        // before the test goes on.
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    QListWidget* list() const { return screen->findChild<QListWidget*>(QStringLiteral("List1")); }
    QComboBox* combo() const { return screen->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    AnimatedCheckButton* check() const { return screen->findChild<AnimatedCheckButton*>(); }
    QString shown(const char* name) const { return screen->findChild<QLabel*>(QLatin1String(name))->text(); }
    // Reads a saved field, so a test can compare the stored result with what shown() finds on the
    // labels.
    QVariant stored(const QString& field) const { return app.stored(QStringLiteral("osserva"), field); }
};

} // namespace

// Drives the screen with mouse and keyboard as a pupil would and compares the labels, the exercise
// behind the screen and the stored results. Each test builds its own Fixture, so no selection
// carries over.
class ObservationScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void completeBothByMouse();
    void completeBothByKeyboard();
    void aClickTogglesOneStatement();
    void numbersEmptyAfterAChoiceUntilTheNextCheck();
    void theCurrentStatementCanBeReadAloud();
};

void ObservationScreenTest::completeBothByMouse()
{
    Fixture s;
    QVERIFY(!s.stored("labvelandoria").isValid()); // no row yet
    // The five correct statements; with the four wrong ones untouched the score is 9 of 9.
    for (int i : {0, 1, 3, 7, 8})
        clickRow(s.list(), i);
    QTest::mouseClick(s.check(), Qt::LeftButton);
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("9"));
    QCOMPARE(s.shown("Labmax"), QStringLiteral("9"));
    QCOMPARE(s.stored("labvelandoria").toInt(), 9);
    QCOMPARE(s.stored("velandoriasu").toInt(), 9);
    QVERIFY(!s.stored("datalabvelandoria").toString().isEmpty());

    // The drop-down opened by a click; the popup's list is then walked with the keys.
    QTest::mouseClick(s.combo(), Qt::LeftButton);
    QVERIFY(s.combo()->view()->isVisible());
    // The popup opens on the current entry, the first, so one Down reaches the second and Return
    // chooses it.
    QTest::keyClick(s.combo()->view(), Qt::Key_Down);
    QTest::keyClick(s.combo()->view(), Qt::Key_Return);
    QCOMPARE(s.screen->exercise().currentObservation(), QStringLiteral("velandoria2"));
    const PictureView* picture = s.screen->findChild<PictureView*>(QStringLiteral("Image1"));
    QVERIFY(picture->hasPicture());
    QCOMPARE(picture->picturePath(), QStringLiteral("PerVeland/imveland/osserva2.jpg"));
    QCOMPARE(s.list()->count(), 10);
    for (int i : {1, 4, 6, 7, 9})
        clickRow(s.list(), i);
    QTest::mouseClick(s.check(), Qt::LeftButton);
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("10"));
    QCOMPARE(s.shown("Labmax"), QStringLiteral("10"));
    // The second exercise saves to fields of its own, ending in 2, so both results can stand side
    // by side.
    QCOMPARE(s.stored("labvelandoria2").toInt(), 10);
    QCOMPARE(s.stored("velandoriasu2").toInt(), 10);
    // The first exercise's result stays.
    QCOMPARE(s.stored("labvelandoria").toInt(), 9);
    QVERIFY(s.app.messages.isEmpty());
}

void ObservationScreenTest::completeBothByKeyboard()
{
    Fixture s;
    s.list()->setFocus(Qt::TabFocusReason);
    // In multi-selection mode the arrows move the current row without selecting it; Space then
    // toggles that row.
    for (int i : {0, 1, 3, 7, 8}) {
        arrowTo(s.list(), i);
        QTest::keyClick(s.list(), Qt::Key_Space);
    }
    // The picture, which a screen reader describes, then the check button.
    QTest::keyClick(s.list(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Image1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(s.check()->hasFocus());
    // Space here and Return for the second exercise: the button has to answer to both keys.
    QTest::keyClick(s.check(), Qt::Key_Space);
    QCOMPARE(s.stored("labvelandoria").toInt(), 9);

    chooseByKeys(s.combo(), 1);
    QCOMPARE(s.screen->exercise().currentObservation(), QStringLiteral("velandoria2"));
    s.list()->setFocus(Qt::TabFocusReason);
    for (int i : {1, 4, 6, 7, 9}) {
        arrowTo(s.list(), i);
        QTest::keyClick(s.list(), Qt::Key_Space);
    }
    // The Tab path was walked above, so the focus is set directly this time.
    s.check()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.check(), Qt::Key_Return);
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("10"));
    QCOMPARE(s.stored("labvelandoria2").toInt(), 10);
    QCOMPARE(s.stored("velandoriasu2").toInt(), 10);
}

void ObservationScreenTest::aClickTogglesOneStatement()
{
    Fixture s;
    // In this mode a plain click toggles one row and leaves the others alone, which the clicks
    // below rely on.
    QCOMPARE(s.list()->selectionMode(), QAbstractItemView::MultiSelection);
    clickRow(s.list(), 2);
    clickRow(s.list(), 5);
    clickRow(s.list(), 2);
    QVERIFY(!s.screen->exercise().isSelected(2));
    QVERIFY(s.screen->exercise().isSelected(5));
    // Only 5 is still selected. Statements 2, 4 and 6, wrong and unselected, earn the three
    // points; 5 and the five correct statements left out earn nothing.
    QTest::mouseClick(s.check(), Qt::LeftButton);
    // Statement 5 is wrong and selected; the other eight are judged right.
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("3"));
    QCOMPARE(s.stored("labvelandoria").toInt(), 3);
    // A check leaves the selection as it was.
    QVERIFY(s.list()->item(5)->isSelected());
}

void ObservationScreenTest::numbersEmptyAfterAChoiceUntilTheNextCheck()
{
    Fixture s;
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("0"));
    QCOMPARE(s.shown("Labmax"), QStringLiteral("0"));
    clickRow(s.list(), 0);
    QTest::mouseClick(s.check(), Qt::LeftButton);
    // One correct statement selected and four wrong ones left alone: 1 + 4 = 5.
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("5"));

    // Choosing the exercise on screen reloads it too.
    QTest::mouseClick(s.combo(), Qt::LeftButton);
    // Return picks the entry that is already current. The index does not change, so the reload has
    // to hang on the combo box's activated signal, which Qt sends for the same entry too, and not
    // on currentIndexChanged.
    QTest::keyClick(s.combo()->view(), Qt::Key_Return);
    QCOMPARE(s.shown("Labpunti"), QString());
    QCOMPARE(s.shown("Labmax"), QString());
    QVERIFY(s.list()->selectedItems().isEmpty());
    QVERIFY(!s.screen->exercise().isSelected(0));
    QTest::mouseClick(s.check(), Qt::LeftButton);
    // 4 rather than 5 shows that the earlier selection of row 0 no longer counts.
    QCOMPARE(s.shown("Labpunti"), QStringLiteral("4"));
    QCOMPARE(s.shown("Labmax"), QStringLiteral("9"));
}

QTEST_MAIN(ObservationScreenTest)
#include "ObservationScreenTest.moc"

// One control for the list reads the statement the pupil is on; every picture's statements still fit the
// shorter list without a scroll bar.
void ObservationScreenTest::theCurrentStatementCanBeReadAloud()
{
    Fixture f;
    for (int i = 0; i < f.combo()->count(); ++i) {
        // Sending the signal directly makes the screen load exercise i without opening the popup.
        emit f.combo()->activated(i);
        for (const QSize& display : LayoutCheck::displays()) {
            ReadAloudCheck::layOut(*f.screen, display);
            // The two lists are joined, so one failure message names reading problems and
            // scrolling ones together.
            const QStringList found = ReadAloudCheck::problems(*f.screen, f.list()) + LayoutCheck::scrolled(f.list());
            QVERIFY2(found.isEmpty(), qPrintable(f.combo()->itemText(i) + ": " + found.join('\n')));
        }
    }
    ReadAloudButton* control = ReadAloudCheck::controlsOf(*f.screen, f.list()).first();
    QCOMPARE(ReadAloudCheck::nextTabStop(f.list()), control);
    f.list()->setFocus();
    // Home goes to row 0 and Down to row 1, so the control has to follow the current row rather
    // than read a fixed one.
    QTest::keyClick(f.list(), Qt::Key_Home);
    QTest::keyClick(f.list(), Qt::Key_Down);
    QCOMPARE(control->textToRead(), f.list()->item(1)->text());
    // Moving to a statement to hear it must not select it, or listening would change the score.
    QVERIFY(f.list()->selectedItems().isEmpty());
}
