// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/PictureView.h"
#include "ui/Screen.h"

// Tries the program's own widgets one at a time, without starting the whole program: button
// labels, screens, message boxes and picture views. Most tests send events straight to a widget,
// then count its signals with QSignalSpy or read back its colour, geometry or picture. Each test
// builds the widgets it needs, so none depends on another having run. Message boxes hold up the
// caller until they are closed, so the tests that open one must queue the answer with a zero timer
// beforehand.
class WidgetsTest final : public QObject {
    Q_OBJECT

private slots:
    void labelIsAnAccessibleButton();
    void keyboardActsLikeTheMouse();
    void keyReleaseClicksOnlyAfterItsPress_data();
    void keyReleaseClicksOnlyAfterItsPress();
    void enterThatClosesAMessageBoxDoesNotReopenIt();
    void holdingSpaceIsOneLongPress();
    void hoverAndRestingColours();
    void screenScalesUniformly_data();
    void screenScalesUniformly();
    void messageBoxHasTitleAndOneOk();
    void missingPictureLeavesAreaEmpty();
    void pictureIsSharpAtTheSizeShown_data();
    void pictureIsSharpAtTheSizeShown();
};

void WidgetsTest::labelIsAnAccessibleButton()
{
    ButtonLabel label(QString(22, ' ') + "Rielabora  ");
    QSignalSpy clicked(&label, &ButtonLabel::clicked);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Button);
    // The spaces around the caption are left out of the accessible name, while caption() must
    // still return them untouched.
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Rielabora"));
    QCOMPARE(label.caption(), QString(22, ' ') + "Rielabora  ");
    QVERIFY(a->state().focusable);
    QAccessibleActionInterface* actions = a->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(label.focusPolicy(), Qt::StrongFocus);

    // The interface obtained earlier is used again on the disabled label. The spy counts from the
    // beginning, so staying at 1 means that this second press was ignored.
    label.setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
}

void WidgetsTest::keyboardActsLikeTheMouse()
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // A new label and new spies for each key, so every count starts from 0.
        ButtonLabel label("Menù");
        QSignalSpy clicked(&label, &ButtonLabel::clicked);
        QSignalSpy pressed(&label, &ButtonLabel::pressed);
        QTest::keyClick(&label, key);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(clicked.size(), 1);
    }
    ButtonLabel label("Menù");
    QSignalSpy clicked(&label, &ButtonLabel::clicked);
    QTest::keyClick(&label, Qt::Key_A);
    QTest::mouseClick(&label, Qt::LeftButton);
    // Of the two inputs only the mouse click may count; if the letter clicked as well, the total
    // would be 2.
    QCOMPARE(clicked.size(), 1);
}

void WidgetsTest::keyReleaseClicksOnlyAfterItsPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressSeen");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("clicks");
    // Three keys by two by two make 12 rows, and only the three with the press seen and no
    // auto-repeat expect a click. The first pair spells out its type because the compiler cannot
    // deduce it from bare braces.
    for (const auto& [key, name] :
         {std::pair{Qt::Key_Space, "space"}, {Qt::Key_Return, "return"}, {Qt::Key_Enter, "enter"}})
        for (const bool pressSeen : {true, false})
            for (const bool autoRepeat : {false, true})
                QTest::addRow("%s, press %s, %s", name, pressSeen ? "seen" : "elsewhere",
                              autoRepeat ? "auto-repeat" : "single")
                    << int(key) << pressSeen << autoRepeat << (pressSeen && !autoRepeat ? 1 : 0);
}

void WidgetsTest::keyReleaseClicksOnlyAfterItsPress()
{
    QFETCH(int, key);
    QFETCH(bool, pressSeen);
    QFETCH(bool, autoRepeat);
    QFETCH(int, clicks);
    ButtonLabel label("Menù");
    QSignalSpy clicked(&label, &ButtonLabel::clicked);
    // In the "elsewhere" rows the label gets a release with no press before it, as when another
    // window took the press.
    if (pressSeen) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&label, &down);
    }
    if (autoRepeat) {
        // A key held down sends pairs of auto-repeated releases and presses.
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as auto-repeated, which is why the events are
            // built by hand.
            QKeyEvent repeatUp(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
            QKeyEvent repeatDown(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&label, &repeatUp);
            QApplication::sendEvent(&label, &repeatDown);
        }
        // Even with the press seen, repeated releases must not click. These rows stop here without
        // a final release, so their expected count is not compared below.
        QCOMPARE(clicked.size(), 0);
        return;
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&label, &up);
    QCOMPARE(clicked.size(), clicks);
}

// Follows one Enter too many. The first release clicks the label, which opens the box; the queued
// Return closes it, and the release of that Return then reaches the label. The label never saw its
// press, so it must not click again and open a second box.
void WidgetsTest::enterThatClosesAMessageBoxDoesNotReopenIt()
{
    QWidget window;
    auto* label = new ButtonLabel("Controlla", Qt::white, &window);
    int boxes = 0;
    QObject::connect(label, &ButtonLabel::clicked, &window, [&] {
        ++boxes;
        // The pupil presses Enter on the box; its release comes after the box has gone.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyPress(box, Qt::Key_Return);
        });
        MessageBox::inform(&window, "Il tuo nome non è completo..");
    });
    window.show();
    // Keyboard focus is only reported in an active window, so the test waits for activation before
    // relying on it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    label->setFocus();
    QTest::keyPress(label, Qt::Key_Return);
    QTest::keyRelease(label, Qt::Key_Return);
    QCOMPARE(boxes, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // As the window system does: the window that opened the box is active again, the label has the focus.
    window.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), label);
    // This is the late release, sent to whatever has the focus, as the window system would do.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    // Lets anything the release may have queued run before the boxes are counted again.
    QCoreApplication::processEvents();
    QCOMPARE(boxes, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void WidgetsTest::holdingSpaceIsOneLongPress()
{
    ButtonLabel label("Avanti");
    QSignalSpy pressed(&label, &ButtonLabel::pressed);
    QSignalSpy released(&label, &ButtonLabel::released);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&label, &down);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
        QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(&label, &repeatUp);
        QApplication::sendEvent(&label, &repeatDown);
    }
    // Five pairs of repeats leave a single press and no release; only the real release below ends
    // it.
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(released.size(), 0);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&label, &up);
    QCOMPARE(released.size(), 1);
}

void WidgetsTest::hoverAndRestingColours()
{
    Screen screen("prova", Qt::darkBlue);
    auto* label = screen.place(new ButtonLabel("Esco", QColor("#c0c0ff"), &screen), {10, 10, 100, 30});
    label->setHoverColour(QColor("#ff00ff"));
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(label, &overLabel);
    QCOMPARE(label->captionColour(), QColor("#ff00ff"));
    QSignalSpy background(&screen, &Screen::backgroundMoved);
    QCOMPARE(background.size(), 0);
    // The point (500, 500) lies outside the label, which covers 10 to 110 across and 10 to 40
    // down. Movement over the bare screen must announce itself once and give the label back its
    // resting colour.
    QMouseEvent overScreen(QEvent::MouseMove, QPointF(500, 500), QPointF(500, 500), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&screen, &overScreen);
    QCOMPARE(background.size(), 1);
    QCOMPARE(label->captionColour(), QColor("#c0c0ff"));
}

void WidgetsTest::screenScalesUniformly_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("1024x768") << QSize(1024, 768) << QRect(100, 200, 300, 40);
    // The height decides: 1080 / 768 = 1.40625, so 1024 becomes 1440 and (1920 - 1440) / 2 = 240
    // is left at each side. The expected numbers come from rounding the edges, not the sizes: top
    // 281.25 gives 281, bottom 337.5 gives 338, so the height is 57 although 40 * 1.40625 is
    // 56.25.
    QTest::newRow("1920x1080, centred") << QSize(1920, 1080) << QRect(240 + 141, 281, 422, 57);
    QTest::newRow("4K") << QSize(3840, 2160) << QRect(480 + 281, 563, 844, 112);
}

void WidgetsTest::screenScalesUniformly()
{
    QFETCH(QSize, display);
    QFETCH(QRect, expected);
    Screen screen("prova", Qt::black);
    auto* label = screen.place(new QLabel("anni fa", &screen), {100, 200, 300, 40}, 13);
    screen.resize(display);
    // Qt puts off the resize event of a widget that has not been shown, so it is delivered by
    // hand; otherwise the label would not be laid out again.
    QResizeEvent resized(display, QSize());
    QCoreApplication::sendEvent(&screen, &resized);
    QCOMPARE(label->geometry(), expected);
    // The font follows the same scale: 13 pixels become 18 at 1920x1080 (18.28) and 37 at 4K
    // (36.56).
    QCOMPARE(label->font().pixelSize(), qRound(13 * screen.scale()));
}

void WidgetsTest::messageBoxHasTitleAndOneOk()
{
    QString title;
    int buttons = -1;
    // Title and count are copied before the click, since the box is gone once inform returns.
    // Starting at -1, buttons also fails the test if this never ran.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    MessageBox::inform(nullptr, "Il tuo nome non è completo..");
    QCOMPARE(title, QStringLiteral("La Velandoria"));
    QCOMPARE(buttons, 1);
}

void WidgetsTest::missingPictureLeavesAreaEmpty()
{
    PictureView view;
    QVERIFY(!view.setPicture("PerVeland/non-esiste.jpg"));
    QVERIFY(!view.hasPicture());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath("rosso.png");
    QVERIFY(image.save(path));
    QVERIFY(view.setPicture(path));
    // With Keep a failed load still returns false but leaves the earlier picture and its path; the
    // default, tried next, clears the view.
    QVERIFY(!view.setPicture("PerVeland/non-esiste.jpg", PictureView::OnFailure::Keep));
    QCOMPARE(view.picturePath(), path);
    QVERIFY(!view.setPicture("PerVeland/non-esiste.jpg"));
    QVERIFY(!view.hasPicture());
}

void WidgetsTest::pictureIsSharpAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("firstShown");
    QTest::newRow("shown at its own size at once") << QSize(64, 48);
    QTest::newRow("shown smaller first, then at its own size") << QSize(32, 24);
    QTest::newRow("shown larger first, then at its own size") << QSize(128, 96);
}

// A picture is decoded at the size it is shown: grown back to its own size it shows every pixel again.
void WidgetsTest::pictureIsSharpAtTheSizeShown()
{
    QFETCH(QSize, firstShown);
    QImage checks(64, 48, QImage::Format_RGB32);
    // Squares of one pixel are the hardest case: any scaling mixes neighbouring colours, so an
    // image left over from another size cannot equal the original.
    for (int y = 0; y < checks.height(); ++y)
        for (int x = 0; x < checks.width(); ++x)
            checks.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 128));
    QTemporaryDir dir;
    const QString path = dir.filePath("scacchi.png");
    QVERIFY(checks.save(path));
    PictureView view;
    QVERIFY(view.setPicture(path));
    view.resize(firstShown);
    // grab() paints the view without showing it, so the picture is really drawn at the first size
    // before the view is resized. Its size equals the widget's only at a device pixel ratio of 1.
    const QImage first = view.grab().toImage();
    QCOMPARE(first.size(), firstShown);
    view.resize(checks.size());
    // Images of different formats may not compare equal, so the grab is brought to the format of
    // the original. PNG loses nothing, so every pixel must match.
    QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), checks);
}

QTEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
