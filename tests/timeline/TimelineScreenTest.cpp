// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>

#include "../common/TestContext.h"
#include "app/Navigator.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "app/music/MusicPlayer.h"
#include "store/ResultsStore.h"
#include "timeline/GaugeView.h"
#include "timeline/TimelineScreen.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/PictureView.h"
#include "ui/ProgramWindow.h"

using C = TimelineControl;

namespace {

// Tells the test which files the music player opens and when it falls silent.
class LoggingOutput final : public MidiOutput {
public:
    explicit LoggingOutput(QStringList* log) : m_log(log) {}
    // Logs the request before refusing it, so a test can check which file was asked for although
    // nothing is ever opened or played.
    bool open(const QString& path) override
    {
        m_log->append(QStringLiteral("play ") + path);
        return false;
    }
    void play() override {}
    // A close shows up in the log as "silence", which is how the tests see the music stop. It is
    // logged on each call, even though no file was open.
    void close() override { m_log->append(QStringLiteral("silence")); }
    bool isOpen() const override { return false; }
    bool hasFinished() const override { return false; }

private:
    QStringList* m_log;
};

// Stands for the identification panel, the questionnaire and the menu.
class FakeScreen final : public QWidget {
public:
    FakeScreen(const QString& name, QStringList* log) : m_log(log) { setObjectName(name); }

protected:
    void showEvent(QShowEvent*) override { m_log->append(QStringLiteral("shown ") + objectName()); }

private:
    QStringList* m_log;
};

// Builds a program around one timeline screen and collects what it does in log and messages.
// Member order matters: log comes before program because the music output keeps a pointer to it,
// so the list exists first and is destroyed last. The references state, session and navigator are
// bound from program and must stay below it.
struct Fixture {
    ResultsStore store{QStringLiteral("timeline-screen-test")};
    QStringList log;
    TestContext program{store, std::make_unique<LoggingOutput>(&log)};
    SharedState& state = program.state;
    ResultsSession& session = program.session;
    Navigator& navigator = program.navigator;
    TimelineScreen* screen = nullptr;
    QStringList messages; // the message boxes the pupil would have seen

    Fixture()
    {
        // Installed before the screen is created, so a message raised while it is being built is
        // collected too.
        MessageBox::setTestResponder([this](const QString& text) { messages << text; });
        program.knowActivities();
        for (const QString& name : {ScreenNames::identification, QStringLiteral("FQuest"), ScreenNames::menu})
            navigator.registerScreen(name, [this, name] { return new FakeScreen(name, &log); });
        // The cast on the next line relies on this factory: the screen registered under this name
        // is a TimelineScreen, and static_cast would not notice another type.
        navigator.registerScreen(TimelineScreen::screenName, [this] { return new TimelineScreen(program.context); });
        screen = static_cast<TimelineScreen*>(navigator.showScreen(TimelineScreen::screenName));
    }
    // The responder captured this fixture, so it has to be removed before the fixture is gone; a
    // later message box would otherwise write into a dead list.
    ~Fixture() { MessageBox::setTestResponder({}); }

    ButtonLabel* label(C c) const { return screen->label(c); }
    const TimelineEngine& engine() const { return screen->engine(); }
    // The picture the screen asks for; the file itself may still be missing.
    QString picture() const { return engine().presentation().picture; }
    PictureView* pictureView() const { return screen->findChild<PictureView*>(QStringLiteral("Image1")); }
    QString text() const { return screen->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(); }
    void click(C c) const { QTest::mouseClick(label(c), Qt::LeftButton); }
    // A new fixture stands at era 0 and each click moves on one era, so the count is also the era
    // reached: jumpsForward(3) ends in era 3.
    void jumpsForward(int count) const
    {
        for (int i = 0; i < count; ++i)
            click(C::JumpForward);
    }
};

// Brings a slide's text into the form QPlainTextEdit returns, so the two can be compared: line
// ends become a single \n and no-break spaces become plain ones.
QString shownText(const Slide& slide)
{
    // The text box gives back its no-break spaces as plain ones.
    return slide.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar::Nbsp, u' ');
}

// Renders the widget as it would be painted now and drops the alpha byte, so an opaque 0xFF7D0000
// compares equal to 0x7D0000.
QRgb pixelOf(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixel(at) & 0xFFFFFF;
}

// Delivers a move with no button pressed straight to the widget. It is handled before the call
// returns and needs neither an active window nor the real pointer.
void sendMove(QWidget* widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

// Drives the timeline screen through its labels, as a pupil would, and checks captions, colours,
// pictures, the log and the shared state. Qt Test runs the private slots in the order they are
// declared, and a slot ending in _data fills the rows for its namesake. Every test builds its own
// Fixture, and a test with rows builds one per row, so jumps, messages and log entries do not
// carry over from one run to the next.
class TimelineScreenTest final : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void chapterEnd_data();
    void chapterEnd();
    void choppersFirstPageChangesOnlyTheBackLabel();
    void erectusPagesBackToItsTextUnderTheSecondPicture();
    void holdWithTheMouse();
    void holdWithTheSpaceBar();
    void releaseAfterTheOpeningTookTheLabel_data();
    void releaseAfterTheOpeningTookTheLabel();
    void spaceAfterTheOpeningPagesAndNeverJumps();
    void hoverWorksAtOnceAfterAHold();
    void startPictureKeepsItsSize();
    void gaugeKeepsItsDrawing();
    void hoverAndBackground();
    void navigation();
    void missingContentShowsEmptySlides();
    void brokenSlideFileIsToldOnceWhenMet();
};

void TimelineScreenTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("heading") << "Label2"
                             << "La linea del tempo";
    QTest::newRow("counter") << "labAnni"
                             << "5 000 000";
    QTest::newRow("years") << "Label1"
                           << "anni fa";
    QTest::newRow("title") << "LabTitolo"
                           << "Prima degli ominidi";
    QTest::newRow("hold") << "LabAvanti"
                          << "Vieni qui col mouse e tieni premuto il tasto sinistro per far avanzare il tempo";
    QTest::newRow("jump back") << "Labindietro"
                               << "Indietro veloce nel tempo";
    QTest::newRow("jump forward") << "Labavantiveloce"
                                  << "Avanti veloce nel tempo";
    // The two paging labels exist from the start but carry no caption, because the opening has no
    // slides to turn.
    QTest::newRow("next, empty at the start") << "Labsuccessiva"
                                              << "";
    QTest::newRow("previous, empty at the start") << "Labprecedente"
                                                  << "";
    QTest::newRow("menu") << "Labmenù"
                          << "Menù";
    QTest::newRow("exit") << "Labesci"
                          << "Esci";
}

void TimelineScreenTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Fixture f;
    QCOMPARE(f.screen->objectName(), QStringLiteral("velandoria"));
    auto* label = f.screen->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QVERIFY(f.screen->findChild<GaugeView*>(QStringLiteral("Picture1")));
    QCOMPARE(f.screen->findChild<QListWidget*>(QStringLiteral("List1"))->item(0)->text(),
             QStringLiteral("5 000 000 Gli esseri antropomorfi"));
    QCOMPARE(f.picture(), QStringLiteral("PerVeland/layout/crani.jpg"));
    // Compared with the file's existence instead of with true, so the test holds whether or not
    // the picture is installed.
    QCOMPARE(f.pictureView()->hasPicture(), QFile::exists(f.picture()));
    QCOMPARE(f.text(), shownText(f.screen->catalogue().introduction()));
    QVERIFY(f.screen->findChild<QTimer*>(QStringLiteral("Timer3")));
    QVERIFY(f.screen->findChild<ButtonLabel*>(QStringLiteral("Label3")));
    QVERIFY(f.screen->findChild<ButtonLabel*>(QStringLiteral("Label4")));
}

void TimelineScreenTest::chapterEnd_data()
{
    QTest::addColumn<int>("era");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("topic");
    // Era 0 and the last era get no rows, as the loop runs from 1 to one before lastEra. Each era
    // in between gets two: without a pupil the chapter should end at the identification screen,
    // with one at the questionnaire.
    for (int era = 1; era < TimelineTables::lastEra; ++era) {
        const TimelineTables::Chapter* chapter = TimelineTables::chapter(era);
        QTest::addRow("%s, nobody identified", qPrintable(chapter->procedure))
            << era << ResultsSession::nobody << ScreenNames::identification << chapter->topic;
        QTest::addRow("%s, pupil identified", qPrintable(chapter->procedure))
            << era << QStringLiteral("ROSSI ANNA") << QStringLiteral("FQuest") << chapter->topic;
    }
}

void TimelineScreenTest::chapterEnd()
{
    QFETCH(int, era);
    QFETCH(QString, student);
    QFETCH(QString, shown);
    QFETCH(QString, topic);
    Fixture f;
    f.session.identify(student, std::nullopt);
    // This and the next line set values that differ from the expected ones, so the checks further
    // down can only pass if the end of the chapter wrote them.
    f.state.requestedActivity = QStringLiteral("tabella");
    f.state.observeSubject = f.state.tableSubject = f.state.rewriteSubject = QString();
    f.jumpsForward(era);
    QCOMPARE(f.engine().eraIndex(), era);

    const int slides = TimelineTables::chapter(era)->endIndex;
    // Starts at 1 because the jump already shows the first slide. With an endIndex of 4, three
    // clicks reach slide 3, the last one, and the click after the loop is the one that ends the
    // chapter.
    for (int page = 1; page < slides; ++page)
        f.click(C::Next);
    // Guards against the chapter ending one page early: the target screen must not have appeared
    // while the last slide is still showing.
    QVERIFY(!f.log.contains(QStringLiteral("shown ") + shown));
    const Slide& last = f.screen->catalogue().chapterSlide(era, slides - 1);
    f.click(C::Next);

    QVERIFY2(f.log.contains(QStringLiteral("shown ") + shown), qPrintable(f.log.join(QLatin1Char('\n'))));
    // The two possible targets exclude each other, so the one not expected must be absent from the
    // log.
    const QString other = shown == ScreenNames::identification ? QStringLiteral("FQuest") : ScreenNames::identification;
    QVERIFY(!f.log.contains(QStringLiteral("shown ") + other));
    QCOMPARE(f.state.currentTopic, topic);
    QCOMPARE(f.state.requestedActivity, QStringLiteral("questionario"));
    QCOMPARE(f.state.observeSubject, QStringLiteral("velandoria"));
    QCOMPARE(f.state.tableSubject, QStringLiteral("velandoria"));
    QCOMPARE(f.state.rewriteSubject, QStringLiteral("velandoria"));
    QCOMPARE(f.session.currentStudent(), student);

    // Back from the questionnaire: the last slide, ready to page back or to let time run.
    f.navigator.showScreen(TimelineScreen::screenName);
    QCOMPARE(f.picture(), SlideCatalogue::picturePath(last.picture));
    QCOMPARE(f.text(), shownText(last));
    // The chapter is used up, so paging on is closed; the ways left are back through the slides or
    // onward with the hold label.
    QVERIFY(!f.label(C::Next)->isEnabled());
    QVERIFY(f.label(C::Previous)->isEnabled());
    QVERIFY(f.label(C::Hold)->isEnabled());
    QCOMPARE(f.label(C::Hold)->captionColour(), QColor(0xC0, 0xC0, 0xFF));
}

// In era 2 the first click on Next leaves picture and text as they were. The only visible sign of
// the step is that the back label gets its caption and colour and can be used.
void TimelineScreenTest::choppersFirstPageChangesOnlyTheBackLabel()
{
    Fixture f;
    f.jumpsForward(2);
    const QString picture = f.picture();
    const QString text = f.text();
    QVERIFY(picture.endsWith(QStringLiteral("chopper11.jpg")));
    QVERIFY(!f.label(C::Previous)->isEnabled());
    f.click(C::Next);
    QCOMPARE(f.picture(), picture);
    QCOMPARE(f.text(), text);
    QVERIFY(f.label(C::Previous)->isEnabled());
    QCOMPARE(f.label(C::Previous)->captionColour(), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(f.label(C::Previous)->text(), QStringLiteral("<< INDIETRO"));
}

// Paging back in era 3 restores the text of the opening but keeps the second picture. This is
// expected behaviour, so the picture is checked for erectusb.jpg both before and after the step
// back.
void TimelineScreenTest::erectusPagesBackToItsTextUnderTheSecondPicture()
{
    Fixture f;
    f.jumpsForward(3);
    const QString openingText = f.text();
    QVERIFY(f.picture().endsWith(QStringLiteral("erectus.jpg")));
    f.click(C::Next);
    QVERIFY(f.picture().endsWith(QStringLiteral("erectusb.jpg")));
    f.click(C::Previous);
    QVERIFY(f.picture().endsWith(QStringLiteral("erectusb.jpg")));
    QCOMPARE(f.text(), openingText);
    // Although the picture is the second one, this counts as the first slide again, and there is
    // nothing before it to go back to.
    QVERIFY(!f.label(C::Previous)->isEnabled());
}

void TimelineScreenTest::holdWithTheMouse()
{
    Fixture f;
    auto* timer = f.screen->findChild<QTimer*>(QStringLiteral("Timer3"));
    // Uses the right button on purpose: the hold starts with it as well, although the caption
    // speaks of the left one.
    QTest::mousePress(f.label(C::Hold), Qt::RightButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 10);
    // Starting the hold empties the text box; the introduction does not stay beside the running
    // years.
    QCOMPARE(f.text(), QString());
    QCOMPARE(f.label(C::Hold)->captionColour(), QColor(0xAA, 0x44, 0xFF));
    QCOMPARE(f.log.last(), QStringLiteral("play PerVeland/canyon.mid"));
    // Here the real timer does the stepping. QTRY_VERIFY keeps the event loop turning until ticks
    // have come in, which a plain check would not do.
    QTRY_VERIFY(f.engine().tickCount() > 2);
    QVERIFY(f.screen->findChild<QLabel*>(QStringLiteral("labAnni"))->text() != QStringLiteral("5 000 000"));

    // Time runs alone: nothing else on the screen takes a click meanwhile.
    f.click(C::JumpForward);
    // The click above must neither change the era nor end the hold.
    QCOMPARE(f.engine().eraIndex(), 0);
    QVERIFY(f.engine().isHolding());

    QTest::mouseRelease(f.label(C::Hold), Qt::RightButton);
    QVERIFY(!timer->isActive());
    QVERIFY(!f.engine().isHolding());
    QCOMPARE(f.label(C::Hold)->captionColour(), QColor(0xF0, 0xF0, 0xF0));
    // Ending the hold also stops the music that began with it, so this is the latest entry in the
    // log.
    QCOMPARE(f.log.last(), QStringLiteral("silence"));
}

// The space bar must act like a held mouse button: the hold starts on press, goes on through
// auto-repeat and ends at the real release.
void TimelineScreenTest::holdWithTheSpaceBar()
{
    Fixture f;
    ButtonLabel* hold = f.label(C::Hold);
    QTest::keyPress(hold, Qt::Key_Space);
    QVERIFY(f.engine().isHolding());
    // A held key repeats: the repeated releases are not the end of the hold.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(hold, &repeated);
    QVERIFY(f.engine().isHolding());
    QTRY_VERIFY(f.engine().tickCount() > 2);
    QTest::keyRelease(hold, Qt::Key_Space);
    QVERIFY(!f.engine().isHolding());
    QVERIFY(!f.screen->findChild<QTimer*>(QStringLiteral("Timer3"))->isActive());
}

void TimelineScreenTest::releaseAfterTheOpeningTookTheLabel_data()
{
    // The same course is run with both inputs, since mouse and keyboard releases reach the screen
    // by different events.
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("mouse button") << false;
    QTest::newRow("space bar") << true;
}

void TimelineScreenTest::releaseAfterTheOpeningTookTheLabel()
{
    QFETCH(bool, keyboard);
    Fixture f;
    // Era 8 is the one from which a hold leads into the last era, where the hold label disappears
    // while still pressed.
    f.jumpsForward(8);
    ButtonLabel* hold = f.label(C::Hold);
    QVERIFY(hold->isEnabled());
    if (keyboard)
        QTest::keyPress(hold, Qt::Key_Space);
    else
        QTest::mousePress(hold, Qt::LeftButton);
    // Steps by hand instead of waiting for the timer. The tick limit ends the loop if the last era
    // is never reached, so the comparison below fails instead of the test hanging.
    while (f.engine().eraIndex() < TimelineTables::lastEra && f.engine().tickCount() < 41580)
        f.screen->step();
    QCOMPARE(f.engine().eraIndex(), TimelineTables::lastEra);
    QVERIFY(!hold->isVisible());
    // Reaching the last era does not end the hold by itself; the button or key is still down, and
    // only its release counts.
    QVERIFY(f.engine().isHolding());
    // The blue oval behind the label goes with it.
    for (QWidget* child : f.screen->findChildren<QWidget*>())
        if (child->geometry().contains(hold->geometry()) && child != hold && child->parentWidget() == f.screen)
            QVERIFY2(!child->isVisible(), child->metaObject()->className());

    // The label is gone, so the release lands elsewhere; it must end the hold and click nothing.
    ButtonLabel* elsewhere = f.label(C::JumpBack);
    if (keyboard)
        QTest::keyRelease(elsewhere, Qt::Key_Space);
    else
        QTest::mouseRelease(elsewhere, Qt::LeftButton);
    QVERIFY(!f.engine().isHolding());
    // Had the release been taken as a click on the jump label, the era would now be 8. The real
    // click below does lead there.
    QCOMPARE(f.engine().eraIndex(), TimelineTables::lastEra);
    QCOMPARE(f.log.last(), QStringLiteral("silence"));
    f.click(C::JumpBack);
    QCOMPARE(f.engine().eraIndex(), 8);
    // Leaving the last era brings the hold label back, so time can run again.
    QVERIFY(hold->isVisible());
}

namespace {
// Runs the step timer by hand until the hold label gives way to the opening of the next era.
void stepToTheOpening(const Fixture& f)
{
    // Remembers the starting era, since the loop ends only when the index changes. Both callers
    // start a hold first.
    const int era = f.engine().eraIndex();
    while (f.engine().eraIndex() == era)
        f.screen->step();
}

QPoint centreInWindow(QWidget* widget)
{
    // Mouse events sent to a QWindow need window coordinates, so the centre is mapped from the
    // label to its top-level window.
    return widget->mapTo(widget->window(), widget->rect().center());
}
} // namespace

// Keys are sent to the window here, not to a label, so Qt passes them to whichever widget has the
// focus. That makes the test cover the focus moving from the hold label to Next when the opening
// comes up.
void TimelineScreenTest::spaceAfterTheOpeningPagesAndNeverJumps()
{
    Fixture f;
    QWindow* window = f.navigator.window().windowHandle();
    // Without an active window no widget has the keyboard focus and the keys below would go
    // nowhere.
    QVERIFY(QTest::qWaitForWindowActive(window));
    f.label(C::Hold)->setFocus();
    QTest::keyPress(window, Qt::Key_Space);
    QVERIFY(f.engine().isHolding());
    stepToTheOpening(f);
    QTest::keyRelease(window, Qt::Key_Space);
    // Still era 1 after the release: letting go of the space bar must not act on the label that
    // has just received the focus.
    QCOMPARE(f.engine().eraIndex(), 1);
    QVERIFY(!f.label(C::Hold)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.label(C::Next));
    const QString opening = f.text();
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(f.engine().eraIndex(), 1);
    // The second space turned a page: the text is new while the era stays the same.
    QVERIFY(f.text() != opening);
}

// Events go through the window so that Qt itself chooses the receiving widget. A pressed widget
// keeps getting the mouse until the release, and here it is disabled in between; the moves
// afterwards must still reach the other labels.
void TimelineScreenTest::hoverWorksAtOnceAfterAHold()
{
    Fixture f;
    QWindow* window = f.navigator.window().windowHandle();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QPoint hold = centreInWindow(f.label(C::Hold));
    QTest::mouseMove(window, hold);
    QTest::mousePress(window, Qt::LeftButton, {}, hold);
    QVERIFY(f.engine().isHolding());
    stepToTheOpening(f);
    QTest::mouseRelease(window, Qt::LeftButton, {}, hold);
    QVERIFY(!f.engine().isHolding());
    QSignalSpy hovered(f.label(C::Exit), &ButtonLabel::hovered);
    QTest::mouseMove(window, centreInWindow(f.label(C::Exit)));
    // Red on the very first move shows that no extra click or move is needed to free the mouse
    // after the hold.
    QCOMPARE(f.label(C::Exit)->captionColour(), QColor(Qt::red));
    QTest::mouseMove(window, centreInWindow(f.label(C::Menu)));
    QCOMPARE(f.label(C::Menu)->captionColour(), QColor(Qt::red));
}

void TimelineScreenTest::startPictureKeepsItsSize()
{
    Fixture f;
    const QImage drawn = f.pictureView()->grab().toImage();
    const QImage source(f.picture());
    // This test measures the real picture, so unlike the layout test it cannot do without the
    // file.
    QVERIFY(!source.isNull());
    // Count the painted columns of the middle row: the picture's own width, times the screen's scale.
    int painted = 0;
    // The leftmost pixel of the middle row serves as the background colour; columns that differ
    // from it count as painted.
    const QRgb empty = drawn.pixel(0, drawn.height() / 2);
    for (int x = 0; x < drawn.width(); ++x)
        painted += drawn.pixel(x, drawn.height() / 2) != empty ? 1 : 0;
    // Allows two columns plus a twentieth of the expected width, for rounding and for picture
    // pixels that match the background. A picture 400 wide at scale 0.5 should cover 200 columns,
    // give or take 12.
    QVERIFY2(qAbs(painted - source.width() * f.screen->scale()) <= 2 + source.width() * f.screen->scale() / 20,
             qPrintable(QString::number(painted)));
}

// Follows the gauge through hiding, resizing and jumping back. drawing() is read in its own fixed
// coordinates, while pixelOf reads the scaled copy on the screen; both must agree.
void TimelineScreenTest::gaugeKeepsItsDrawing()
{
    Fixture f;
    auto* gauge = f.screen->findChild<GaugeView*>(QStringLiteral("Picture1"));
    const QRgb era0 = 0x7D0000;
    const QRgb era1 = 0xFF0000;
    f.jumpsForward(2);
    // After two jumps the bands of era 0 and era 1 are filled, at y 5 and y 60, and y 200 is still
    // black.
    QCOMPARE(gauge->drawing().pixel(5, 5) & 0xFFFFFF, era0);
    QCOMPARE(gauge->drawing().pixel(5, 60) & 0xFFFFFF, era1);
    QCOMPARE(gauge->drawing().pixel(5, 200) & 0xFFFFFF, 0u);

    // Hiding and showing the screen must not lose the drawing, so the same colour is looked for at
    // the scaled position of point (5, 5).
    f.screen->hide();
    f.navigator.showScreen(TimelineScreen::screenName);
    const qreal s = f.screen->scale();
    QCOMPARE(pixelOf(gauge, QPoint(int(5 * s), int(5 * s))), era0);

    // A larger display rebuilds the scaled copy from the drawing.
    f.screen->resize(2048, 1536);
    // At this size the gauge is twice its canvas, so drawing point (5, 5) is found at (10, 10) and
    // (5, 60) at (10, 120).
    QCOMPARE(gauge->width(), 2 * GaugeView::canvasPixels);
    QCOMPARE(pixelOf(gauge, QPoint(10, 10)), era0);
    QCOMPARE(pixelOf(gauge, QPoint(10, 120)), era1);

    // Back to era 1 blacks out its region only.
    f.click(C::JumpBack);
    QCOMPARE(f.engine().eraIndex(), 1);
    QCOMPARE(gauge->drawing().pixel(5, 5) & 0xFFFFFF, era0);
    QCOMPARE(gauge->drawing().pixel(5, 60) & 0xFFFFFF, 0u);
    // The scaled copy must follow the drawing: era 1 turns black on the screen as well, and era 0
    // keeps its colour.
    QCOMPARE(pixelOf(gauge, QPoint(10, 120)), 0u);
    QCOMPARE(pixelOf(gauge, QPoint(10, 10)), era0);
}

void TimelineScreenTest::hoverAndBackground()
{
    Fixture f;
    sendMove(f.label(C::Hold));
    QCOMPARE(f.label(C::Hold)->captionColour(), QColor(Qt::red));
    sendMove(f.label(C::Exit));
    QCOMPARE(f.label(C::Exit)->captionColour(), QColor(Qt::red));
    // A move over the screen itself ends the hover. Each label goes back to its own resting
    // colour, not to a common one.
    sendMove(f.screen);
    QCOMPARE(f.label(C::Hold)->captionColour(), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(f.label(C::Exit)->captionColour(), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(f.label(C::Menu)->captionColour(), QColor(0xFF, 0xC0, 0xFF));
    QCOMPARE(f.label(C::JumpBack)->captionColour(), QColor(0xE0, 0xE0, 0xE0));
}

void TimelineScreenTest::navigation()
{
    Fixture f;
    // Press and release are sent separately because the pressed colour exists only between them; a
    // single mouseClick would skip past it.
    QTest::mousePress(f.label(C::Menu), Qt::LeftButton);
    QCOMPARE(f.label(C::Menu)->captionColour(), QColor(0x0F, 0x00, 0x00));
    QTest::mouseRelease(f.label(C::Menu), Qt::LeftButton);
    QCOMPARE(f.label(C::Menu)->captionColour(), QColor(0xFF, 0xC0, 0xFF));
    QCOMPARE(f.log.last(), QStringLiteral("shown FMenù"));

    f.state.musicTrack = 3;
    QTest::mouseClick(f.screen->findChild<ButtonLabel*>(QStringLiteral("Label4")), Qt::LeftButton);
    QCOMPARE(f.log.last(), QStringLiteral("silence"));
    QTest::mouseClick(f.screen->findChild<ButtonLabel*>(QStringLiteral("Label3")), Qt::LeftButton);
    // From track 3 the click leads to track 5, not 4, and the log entry below confirms the file
    // that goes with it.
    QCOMPARE(f.state.musicTrack, 5);
    QCOMPARE(f.log.last(), QStringLiteral("play PerVeland/sonata-c.mid"));
}

void TimelineScreenTest::missingContentShowsEmptySlides()
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // Slide texts and pictures are looked up by relative path, so moving to an empty folder makes
    // them all missing at once.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    {
        Fixture f;
        // The catalogue records ten problems, but the pupil is told only about the file of the era
        // on display, here era0.txt.
        QCOMPARE(f.screen->catalogue().problems().size(), 10);
        QCOMPARE(f.text(), QString());
        // The message comes through the event loop after the screen is up, so the test waits for
        // it instead of checking at once.
        QTRY_COMPARE(f.messages.size(), 1);
        QVERIFY2(f.messages.first().contains(QStringLiteral("PerVeland/testi/era0.txt ha un errore: il file manca")),
                 qPrintable(f.messages.first()));
        f.jumpsForward(1);
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.picture(), QString());
        QVERIFY(!f.pictureView()->hasPicture());
        // The title is there without any slide file, so it does not depend on the texts.
        QCOMPARE(f.screen->findChild<QLabel*>(QStringLiteral("LabTitolo"))->text(), QStringLiteral("Australopiteco"));
        f.click(C::Next);
        // Paging still counts slides that have nothing to show.
        QCOMPARE(f.engine().slideIndex(), 1);
    }
    QVERIFY(QDir::setCurrent(previous));
}

void TimelineScreenTest::brokenSlideFileIsToldOnceWhenMet()
{
    QTemporaryDir elsewhere;
    const QString texts = elsewhere.filePath(SlideCatalogue::defaultFolder);
    QVERIFY(QDir().mkpath(texts));
    // Copies the real texts first, and before the working directory changes, because the source
    // path is relative to it. Only two files are spoilt afterwards, so the other eras load
    // normally.
    for (int era = 0; era < TimelineTables::eraCount; ++era)
        QVERIFY(QFile::copy(SlideCatalogue::defaultFolder + u'/' + SlideCatalogue::fileName(era),
                            texts + u'/' + SlideCatalogue::fileName(era)));
    // A paragraph of era1.txt saved by an editor in Latin-1; era2.txt a pipe nothing writes into.
    QFile latin1(texts + QStringLiteral("/era1.txt"));
    QVERIFY(latin1.open(QIODevice::ReadWrite));
    QList<QByteArray> lines = latin1.readAll().split('\n');
    const auto paragraph =
        std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith('|'); });
    QVERIFY(paragraph != lines.end());
    const int badLine = int(paragraph - lines.begin()) + 1;
    *paragraph = "|Citt\xe0 e caccia";
    // The file is cut to nothing first, so the changed lines replace the old content instead of
    // following it.
    QVERIFY(latin1.resize(0) && latin1.write(lines.join('\n')) > 0);
    latin1.close();
    QVERIFY(QFile::remove(texts + QStringLiteral("/era2.txt")));
    // Opening a pipe for reading normally waits for a writer. If the catalogue opened this one
    // like a plain file, the test would hang here instead of failing.
    QVERIFY(::mkfifo(qPrintable(texts + QStringLiteral("/era2.txt")), 0644) == 0);

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // A failing QVERIFY returns from the function at once, and the guard restores the directory on
    // that way out too. It is declared before the fixture, so the screen is destroyed while its
    // folder is still the current one.
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    Fixture f;
    // Gives a waiting message the chance to appear. None may come: the files of eras 1 and 2 are
    // broken, but the pupil has not met them yet.
    QCoreApplication::processEvents();
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(u'\n')));

    f.jumpsForward(1);
    QTRY_COMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages.first().contains(QStringLiteral("PerVeland/testi/era1.txt ha un errore alla riga %1: il file "
                                                        "non è salvato in UTF-8.")
                                             .arg(badLine)),
             qPrintable(f.messages.first()));
    QVERIFY(f.messages.first().contains(QStringLiteral("Avvisa l'insegnante")));
    // The slides go on with what could be read, and the same file is not told again.
    f.click(C::Next);
    f.click(C::Next);
    QCOMPARE(f.engine().slideIndex(), 2);
    QVERIFY(!f.text().isEmpty());
    // Leaves era 1 and enters it again. The events are processed before counting, so a repeated
    // message would be seen.
    f.click(C::JumpBack);
    f.jumpsForward(1);
    QCoreApplication::processEvents();
    QCOMPARE(f.messages.size(), 1);

    f.jumpsForward(1);
    QCOMPARE(f.engine().eraIndex(), 2);
    QTRY_COMPARE(f.messages.size(), 2);
    // This message names no line, since the trouble is with the file as a whole and not with a
    // place in it.
    QVERIFY2(f.messages.last().contains(QStringLiteral("era2.txt ha un errore: non è un file di testo")),
             qPrintable(f.messages.last()));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TimelineScreenTest)
#include "TimelineScreenTest.moc"
