// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "app/SharedState.h"
#include "timeline/SlideCatalogue.h"
#include "timeline/TimelineEngine.h"

using namespace TimelineTables;
using C = TimelineControl;

// Drives the timeline engine through complete user gestures and compares its presentation, shared
// state and gauge marks with fixed expectations. Each test function builds its own Journey, which
// feeds the engine generated slides and gives access to the shared state it writes to, so nothing
// carries over between tests. Time passes by calling step() directly instead of waiting for a real
// timer, and a hold has to be started first because a stopped timeline takes no steps. Gauge
// drawing is checked through the marks returned by a gesture, while captions, colours, pictures
// and text are read back from the presentation. The metatype declaration lets lists of controls
// travel through a test data column.
Q_DECLARE_METATYPE(QList<C>)

namespace {

// Slides that name themselves, so that a test sees which one is on the screen. Chapters 2 and 3 open with
// a slide that keeps the screen as it is, as the real content does.
SlideCatalogue namedSlides()
{
    SlideCatalogue catalogue;
    for (int era = 0; era < eraCount; ++era) {
        // The two text lines reach the screen joined by a blank line, and the second holds a
        // single space. For era 1 the tests therefore expect "Apertura 1\r\n\r\n ".
        QString text = QStringLiteral("[apertura]\nimmagine: apertura%1.jpg\n|Apertura %1\n| \n").arg(era);
        if (era == 0)
            text += QStringLiteral("[introduzione]\n|Introduzione\n");
        // The qualification is required: the local variable is already in scope in its own
        // initialiser and hides the function of the same name.
        const Chapter* chapter = TimelineTables::chapter(era);
        // A null chapter ends the loop at once, so such an era gets its opening but no numbered
        // slides. With endIndex 3 the slides written are 0, 1 and 2.
        for (int s = 0; chapter && s < chapter->endIndex; ++s) {
            text += QStringLiteral("[diapositiva %1]\n").arg(s);
            if (s == 0 && (era == 2 || era == 3))
                text += QStringLiteral("invariata\n");
            else
                text += QStringLiteral("immagine: era%1-%2.jpg\n|Era %1, diapositiva %2\n").arg(era).arg(s);
        }
        catalogue.read(era, text);
    }
    return catalogue;
}

// Has to match the image name written by namedSlides(), here with the folder in front of it as the
// presentation reports it. Era 7, slide 2 gives "PerVeland/imveland/era7-2.jpg".
QString namedPicture(int era, int slide)
{
    return QStringLiteral("PerVeland/imveland/era%1-%2.jpg").arg(era).arg(slide);
}

// Members are initialised in declaration order, so the catalogue and the state have to stay above
// the engine that is constructed from them.
struct Journey {
    SlideCatalogue catalogue = namedSlides();
    SharedState state;
    TimelineEngine engine{catalogue, state};

    const TimelinePresentation& shown() const { return engine.presentation(); }
    const ControlState& control(C c) const { return shown().control(c); }

    void jumpsForward(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.jumpForward();
    }
    // Steps until the timer stops or the count is reached; the marks of the last step are returned.
    std::vector<GaugeMark> steps(int count)
    {
        std::vector<GaugeMark> last;
        for (int i = 0; i < count && shown().timerRunning; ++i)
            last = engine.step().marks;
        return last;
    }
    // The count is effectively unlimited, so the loop ends when the opening of the next era stops
    // the timer. The hold is still active at that point and has to be released explicitly,
    // otherwise later jumps would be ignored.
    void holdUntilNextEra()
    {
        engine.holdStart();
        steps(std::numeric_limits<int>::max());
        engine.holdEnd();
    }
    // Relies on the engine disabling the next label at the end of the chapter. Where the label is
    // already disabled, as in the introduction, nothing is paged.
    void pageToChapterEnd()
    {
        while (control(C::Next).enabled)
            engine.nextSlide();
    }
};

// Builds the marks expected when a whole region is filled by a jump forward, or painted black by a
// jump back. The order follows the region's rectangles, and the vector comparison is sensitive to
// it.
std::vector<GaugeMark> regionMarks(int era, Rgb colour)
{
    std::vector<GaugeMark> marks;
    for (const GaugeRect& r : region(era).rects)
        marks.push_back({r.from, r.to, colour});
    return marks;
}

} // namespace

// Found by argument-dependent lookup, next to the engine's own type.
bool operator==(const GaugeMark& a, const GaugeMark& b)
{
    return a.from == b.from && a.to == b.to && a.colour == b.colour;
}

// Gives QCOMPARE a readable failure message for mark lists. Qt Test releases the returned text
// with delete[], which is why it is allocated by qstrdup. The colour is padded to six hexadecimal
// digits, so 0xFF prints as 0000ff.
char* toString(const std::vector<GaugeMark>& marks)
{
    QStringList parts;
    for (const GaugeMark& m : marks)
        parts << QStringLiteral("(%1,%2)-(%3,%4) #%5")
                     .arg(m.from.x())
                     .arg(m.from.y())
                     .arg(m.to.x())
                     .arg(m.to.y())
                     .arg(m.colour, 6, 16, QLatin1Char('0'));
    return qstrdup(qPrintable(parts.join(QStringLiteral("; "))));
}

// Qt Test calls the private slots in declaration order. A slot ending in _data is not a test of
// its own: it fills the table for the slot with the same base name, which then runs once per row.
class TimelineEngineTest final : public QObject {
    Q_OBJECT

private slots:
    void screenStart();
    void firstStep();
    void steps_data();
    void steps();
    void noDotBeyondTheWidth();
    void holdThroughTwoErasEndsAboveTheRegion();
    void holdEndAndPause();
    void jumpForwardFromTheIntroduction();
    void jumpBackTwiceAfterHolding();
    void jumpBackToTheIntroduction();
    void jumpBackAtTheIntroductionChangesNothing();
    void jumpForwardAtTheEnd();
    void jumpBackAfterHoldingIntoHistory();
    void gesturesDuringAHold();
    void colours_data();
    void colours();
    void chapters_data();
    void chapters();
    void secondChapterEndOpensTheQuestionnaireAgain();
    void pagingBackInTheLastEra();
};

void TimelineEngineTest::screenStart()
{
    Journey j;
    // The starting counter is grouped with spaces. Once the engine counts, or returns here by a
    // jump, the digits are ungrouped, as the other tests expect.
    QCOMPARE(j.shown().counter, QStringLiteral("5 000 000"));
    QCOMPARE(j.shown().title, QStringLiteral("Prima degli ominidi"));
    QCOMPARE(j.shown().eraList, QStringList{"5 000 000 Gli esseri antropomorfi"});
    QCOMPARE(j.shown().picture, TimelineEngine::layoutPicture);
    QCOMPARE(j.shown().text, QStringLiteral("Introduzione"));
    QCOMPARE(j.state.musicTrack, 1);
    QCOMPARE(j.engine.pen(), QPoint(0, 0));
    QVERIFY(!j.shown().timerRunning);
    for (C paging : {C::Next, C::Previous}) {
        QVERIFY(!j.control(paging).enabled);
        QCOMPARE(j.control(paging).caption, QString());
    }
    QVERIFY(j.control(C::Hold).enabled && j.control(C::Hold).visible);
    // The 42 leading spaces are part of the caption and position its text, which adds another 79
    // characters.
    QCOMPARE(j.control(C::Hold).caption.size(), 42 + 79);
    QVERIFY(j.control(C::Hold).caption.startsWith(QString(42, QLatin1Char(' ')) + QStringLiteral("Vieni qui")));
    QCOMPARE(j.control(C::Exit).caption, QString(10, QLatin1Char(' ')) + QStringLiteral("Esci"));
    QCOMPARE(j.control(C::Previous).colour, Rgb(0x000000));
}

void TimelineEngineTest::firstStep()
{
    Journey j;
    const TimelineChanges& started = j.engine.holdStart();
    QCOMPARE(started.music, std::vector<MusicCommand>{MusicCommand::Play});
    QVERIFY(started.has(TimelineChanges::Timer));
    QCOMPARE(j.shown().text, QString());
    QCOMPARE(j.control(C::Hold).colour, Rgb(0xAA44FF));

    const TimelineChanges& stepped = j.engine.step();
    // The pen moves before it draws, so the first dot lies at x 10 and not at 0. A dot is a mark
    // whose two corners coincide.
    QCOMPARE(stepped.marks, (std::vector<GaugeMark>{{{10, 0}, {10, 0}, 0x7D0000}}));
    // One step takes 120 years off the counter: 5000000 - 120 = 4999880.
    QCOMPARE(j.shown().counter, QStringLiteral("4999880"));
    // Exact equality also proves that an ordinary step reports no other changed part, so the view
    // need not refresh the rest of the screen.
    QCOMPARE(stepped.parts, unsigned(TimelineChanges::Counter));
    QCOMPARE(j.engine.tickCount(), 1);
}

void TimelineEngineTest::steps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("pen");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<int>("era");
    QTest::addColumn<bool>("running");

    // The pen advances 10 per step and the year falls by 120: 373 steps give x 3730 and 5000000 -
    // 44760 = 4955240.
    QTest::newRow("last dot of the first row") << 373 << QPoint(3730, 0) << "4955240" << 0 << true;
    // A row takes 374 steps, after which x restarts at 0 and y grows by 30.
    QTest::newRow("the width wraps to the next row") << 374 << QPoint(0, 30) << "4955120" << 0 << true;
    // 4165 is 11 full rows of 374 plus 51 steps, hence x 510 and y 330.
    QTest::newRow("one step before the Australopithecus") << 4165 << QPoint(510, 330) << "4500200" << 0 << true;
    // Plain counting would give 5000000 - 4166 * 120 = 4500080. Opening the era replaces that with
    // its exact starting year.
    QTest::newRow("step 4166 opens era 1 with the exact year") << 4166 << QPoint(520, 330) << "4500000" << 1 << false;
    // Asks for more steps than the era has. The helper stops with the timer, so the result equals
    // that of step 4166.
    QTest::newRow("the opening stops the timer") << 5000 << QPoint(520, 330) << "4500000" << 1 << false;
}

void TimelineEngineTest::steps()
{
    QFETCH(int, count);
    QFETCH(QPoint, pen);
    QFETCH(QString, counter);
    QFETCH(int, era);
    QFETCH(bool, running);
    Journey j;
    j.engine.holdStart();
    j.steps(count);
    QCOMPARE(j.engine.pen(), pen);
    QCOMPARE(j.shown().counter, counter);
    QCOMPARE(j.engine.eraIndex(), era);
    QCOMPARE(j.shown().eraList.size(), era + 1);
    QCOMPARE(j.shown().timerRunning, running);
}

void TimelineEngineTest::noDotBeyondTheWidth()
{
    Journey j;
    j.engine.holdStart();
    QList<int> rowStarts;
    while (j.shown().timerRunning) {
        const GaugeMark dot = j.engine.step().marks.front();
        QVERIFY2(dot.from.x() <= gaugeWidth, qPrintable(QString::number(dot.from.x())));
        // The first row is not recorded, since its first dot lies at x 10. The 11 starts found are
        // the wrapped rows at y 30, 60 and so on up to 330.
        if (dot.from.x() == 0)
            rowStarts << dot.from.y();
    }
    QCOMPARE(rowStarts.size(), 11);
    QCOMPARE(rowStarts.first(), 30);
    QCOMPARE(rowStarts.last(), 330);
}

void TimelineEngineTest::holdThroughTwoErasEndsAboveTheRegion()
{
    Journey j;
    j.engine.holdStart();
    j.steps(4166);
    QCOMPARE(j.state.musicTrack, 2);
    // The opening reached during the hold disables the hold label; the release still ends the hold.
    QVERIFY(!j.control(C::Hold).enabled);
    // The timer has already stopped by itself here, yet the release must still stop the music and
    // clear the holding state.
    QCOMPARE(j.engine.holdEnd().music, std::vector<MusicCommand>{MusicCommand::Stop});
    QVERIFY(!j.engine.isHolding());
    j.pageToChapterEnd();
    QVERIFY(j.control(C::Hold).enabled);
    j.engine.holdStart();
    std::vector<GaugeMark> last = j.steps(std::numeric_limits<int>::max());
    QCOMPARE(j.engine.eraIndex(), 2);
    // The pen is a pure function of the step count while only holds are used: 20810 = 55 * 374 +
    // 240, so the last dot lies at x 2400 and y 55 * 30 = 1650.
    QCOMPARE(j.engine.tickCount(), 20810);
    QCOMPARE(last.front().from, QPoint(2400, 1650));
    QCOMPARE(last.front().colour, Rgb(0xFF0000));
    QCOMPARE(j.shown().counter, QStringLiteral("2500000"));
    QCOMPARE(j.shown().title, QStringLiteral("I primi strumenti"));
}

void TimelineEngineTest::holdEndAndPause()
{
    Journey j;
    j.engine.holdStart();
    j.steps(50);
    const TimelineChanges& ended = j.engine.holdEnd();
    QCOMPARE(ended.music, std::vector<MusicCommand>{MusicCommand::Stop});
    QVERIFY(!j.shown().timerRunning);
    QCOMPARE(j.control(C::Hold).colour, TimelineEngine::buttonFace);
    QCOMPARE(j.engine.slideIndex(), 0);
    // A step that arrives after the release must be ignored. The counter stays at 5000000 - 50 *
    // 120 = 4994000.
    QVERIFY(j.engine.step().marks.empty());
    QCOMPARE(j.shown().counter, QStringLiteral("4994000"));
    // Paused inside an era: only a new hold, a jump or the navigation act.
    QVERIFY(!j.control(C::Next).enabled && !j.control(C::Previous).enabled);
    QVERIFY(j.control(C::Hold).enabled);
    // A second release without a hold reports no changes.
    QCOMPARE(j.engine.holdEnd().parts, 0u);
}

void TimelineEngineTest::jumpForwardFromTheIntroduction()
{
    Journey j;
    const std::vector<GaugeMark> marks = j.engine.jumpForward().marks;
    // The jump fills the region of the era being left, in that era's colour, instead of adding
    // dots one by one.
    QCOMPARE(marks, regionMarks(0, 0x7D0000));
    QCOMPARE(j.engine.eraIndex(), 1);
    // The jump lands on the same step count and pen position that a hold reaches at step 4166, so
    // both ways of travelling agree on where the era begins.
    QCOMPARE(j.engine.tickCount(), 4166);
    QCOMPARE(j.engine.advanceMode(), TimelineEngine::AdvanceMode::Jumped);
    QVERIFY(j.control(C::Hold).enabled);
    QCOMPARE(j.control(C::Next).caption, QStringLiteral("AVANTI >>"));
    QCOMPARE(j.control(C::Previous).caption, QStringLiteral("<< INDIETRO"));
    QVERIFY(j.control(C::Next).enabled && !j.control(C::Previous).enabled);
    QCOMPARE(j.shown().picture, QStringLiteral("PerVeland/imveland/apertura1.jpg"));
    QCOMPARE(j.shown().text, QStringLiteral("Apertura 1\r\n\r\n "));
    QCOMPARE(j.engine.pen(), QPoint(520, 330));

    j.engine.holdStart();
    // Starting a hold after a jump raises the pen by 15, from y 330 to 315, before any dot is
    // drawn. The x position is kept, so the first dot follows at 530.
    QCOMPARE(j.engine.pen(), QPoint(520, 315));
    QCOMPARE(j.engine.step().marks.front().from, QPoint(530, 315));
    QCOMPARE(j.engine.fillColour(), Rgb(0xFF0000));
    // Only the first hold after a jump lifts the pen.
    j.engine.holdEnd();
    j.engine.holdStart();
    QCOMPARE(j.engine.step().marks.front().from, QPoint(540, 315));
}

void TimelineEngineTest::jumpBackTwiceAfterHolding()
{
    Journey j;
    j.jumpsForward(2);
    j.holdUntilNextEra();
    QCOMPARE(j.engine.eraIndex(), 3);
    // Copied before the jumps back, which shorten the list shown by the engine.
    const QStringList reached = j.shown().eraList;
    QCOMPARE(reached.size(), 4);

    // After a hold, the first jump back only returns to the start of the current era: its region
    // is blacked out, while the era and the list stay as they are.
    QCOMPARE(j.engine.jumpBack().marks, regionMarks(3, black));
    QCOMPARE(j.engine.eraIndex(), 3);
    QCOMPARE(j.shown().eraList, reached);
    QCOMPARE(j.engine.pen(), QPoint(2910, 2340));
    QCOMPARE(j.engine.tickCount(), 25800);
    QVERIFY(j.control(C::Hold).enabled && j.control(C::Hold).visible);

    // With the engine already at the start of era 3, the next jump back blacks out region 2 and
    // drops the last list entry.
    QCOMPARE(j.engine.jumpBack().marks, regionMarks(2, black));
    QCOMPARE(j.engine.eraIndex(), 2);
    QCOMPARE(j.shown().eraList, reached.mid(0, 3));
    QCOMPARE(j.engine.pen(), QPoint(1580, 1950));
    QCOMPARE(j.shown().counter, QStringLiteral("2500000"));
    QCOMPARE(j.shown().title, QStringLiteral("I primi strumenti"));
    QCOMPARE(j.state.musicTrack, 3);
    QCOMPARE(j.engine.slideIndex(), 0);
}

void TimelineEngineTest::jumpBackToTheIntroduction()
{
    Journey j;
    j.engine.jumpForward();
    // Paging first makes both labels active, so the checks below prove that the return clears
    // them.
    j.engine.nextSlide();
    QCOMPARE(j.engine.jumpBack().marks, regionMarks(0, black));
    QCOMPARE(j.engine.eraIndex(), 0);
    QCOMPARE(j.engine.tickCount(), 0);
    // The return does not restore the initial screen exactly: the pen rests at y 10 instead of 0,
    // the counter has no spaces, and the opening of era 0 replaces the introduction text.
    QCOMPARE(j.engine.pen(), QPoint(0, 10));
    QCOMPARE(j.shown().eraList, QStringList{"5 000 000 Gli esseri antropomorfi"});
    QCOMPARE(j.shown().counter, QStringLiteral("5000000"));
    QCOMPARE(j.shown().picture, QStringLiteral("PerVeland/imveland/apertura0.jpg"));
    QCOMPARE(j.shown().text, QStringLiteral("Apertura 0\r\n\r\n "));
    for (C paging : {C::Next, C::Previous}) {
        QVERIFY(!j.control(paging).enabled);
        QCOMPARE(j.control(paging).caption, QString());
    }
    QVERIFY(j.control(C::Hold).enabled);
    QCOMPARE(j.state.musicTrack, 1);
}

void TimelineEngineTest::jumpBackAtTheIntroductionChangesNothing()
{
    Journey j;
    j.engine.holdStart();
    j.steps(20);
    j.engine.holdEnd();
    const TimelineChanges& changes = j.engine.jumpBack();
    QCOMPARE(changes.parts, 0u);
    QVERIFY(changes.marks.empty());
    // The pen stays where 20 steps of 10 left it, so a refused jump neither erases the dots nor
    // changes the way of advancing.
    QCOMPARE(j.engine.pen(), QPoint(200, 0));
    QCOMPARE(j.engine.advanceMode(), TimelineEngine::AdvanceMode::Held);
}

void TimelineEngineTest::jumpForwardAtTheEnd()
{
    Journey j;
    // Nine jumps lead from era 0 to era 9, the last one, where the hold label is hidden because
    // there is nothing further to reach.
    j.jumpsForward(9);
    QCOMPARE(j.engine.eraIndex(), 9);
    QCOMPARE(j.shown().counter, QStringLiteral("5500"));
    QVERIFY(!j.control(C::Hold).visible);
    QCOMPARE(j.state.musicTrack, 7);
    const QPoint pen = j.engine.pen();
    const TimelineChanges& changes = j.engine.jumpForward();
    QVERIFY(changes.marks.empty());
    QCOMPARE(j.engine.eraIndex(), 9);
    QCOMPARE(j.shown().eraList.size(), 10);
    QCOMPARE(j.engine.pen(), pen);
    QVERIFY(!j.control(C::Hold).visible);
}

void TimelineEngineTest::jumpBackAfterHoldingIntoHistory()
{
    Journey j;
    j.jumpsForward(8);
    j.holdUntilNextEra();
    QCOMPARE(j.engine.eraIndex(), 9);
    QCOMPARE(j.engine.tickCount(), 41580);
    QVERIFY(!j.control(C::Hold).visible && !j.control(C::Hold).enabled);

    // History has no region: the jump returns to the start of the Neolithic, as after a jump forward.
    QCOMPARE(j.engine.jumpBack().marks, regionMarks(8, black));
    QCOMPARE(j.engine.eraIndex(), 8);
    // Holding from here reached the last era at step 41580, so the jump takes back the 43 steps of
    // that hold.
    QCOMPARE(j.engine.tickCount(), 41537);
    QCOMPARE(j.shown().eraList.size(), 9);
    QCOMPARE(j.shown().eraList.last(), QStringLiteral("11 000 Neolitico"));
    QVERIFY(j.control(C::Hold).visible && j.control(C::Hold).enabled);
    QCOMPARE(j.engine.pen(), QPoint(3300, 3600));
    // Holding again proves that the return left a usable state: the last era opens a second time
    // and is listed once.
    j.holdUntilNextEra();
    QCOMPARE(j.engine.eraIndex(), 9);
    QCOMPARE(j.shown().eraList.size(), 10);
}

void TimelineEngineTest::gesturesDuringAHold()
{
    Journey j;
    j.engine.jumpForward();
    j.engine.holdStart();
    // Zero changed parts means the gesture was ignored. Jumps and pointer movement must not
    // disturb a running hold, and a repeated hold start must not restart the music.
    QCOMPARE(j.engine.jumpForward().parts, 0u);
    QCOMPARE(j.engine.jumpBack().parts, 0u);
    QCOMPARE(j.engine.pointerOver(C::Hold).parts, 0u);
    QCOMPARE(j.engine.holdStart().music, std::vector<MusicCommand>{});
    QCOMPARE(j.engine.eraIndex(), 1);
    QCOMPARE(j.control(C::Hold).colour, Rgb(0xAA44FF));
}

void TimelineEngineTest::colours_data()
{
    // Qt Test requires the streamed values to have exactly the column's type, so controls and
    // colours are passed as int and converted back in the test.
    QTest::addColumn<int>("jumps");
    QTest::addColumn<QList<C>>("presses");
    QTest::addColumn<bool>("released");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("colour");

    using L = QList<C>;
    const int jf = int(C::JumpForward), jb = int(C::JumpBack), next = int(C::Next), prev = int(C::Previous);
    QTest::newRow("jump forward held before the end") << 0 << L{C::JumpForward} << false << jf << 0x0F0000;
    // At the last era a press gives the same colour as a release, since there is nowhere left to
    // jump. The jump back label behaves likewise at the start.
    QTest::newRow("jump forward held at the end") << 9 << L{C::JumpForward} << false << jf << 0xC0FFFF;
    QTest::newRow("jump forward released") << 0 << L{C::JumpForward} << true << jf << 0xC0FFFF;
    QTest::newRow("jump back held at the start") << 0 << L{C::JumpBack} << false << jb << 0xE0E0E0;
    QTest::newRow("jump back held later") << 1 << L{C::JumpBack} << false << jb << 0xEE0E00;
    QTest::newRow("jump back released") << 1 << L{C::JumpBack} << true << jb << 0xE0E0E0;
    QTest::newRow("next held greys itself") << 1 << L{C::Next} << false << next << 0x808080;
    // Pressing one label also recolours the other, so the pressed control and the inspected
    // control are separate columns.
    QTest::newRow("next held lights previous") << 1 << L{C::Next} << false << prev << 0xC0C0FF;
    QTest::newRow("next released") << 1 << L{C::Next} << true << next << 0xC0C0FF;
    QTest::newRow("previous stays black until next is pressed") << 1 << L{} << false << prev << 0x000000;
    QTest::newRow("menu held") << 0 << L{C::Menu} << false << int(C::Menu) << 0x0F0000;
    QTest::newRow("menu released") << 0 << L{C::Menu} << true << int(C::Menu) << 0xFFC0FF;
    QTest::newRow("hold after its release") << 0 << L{C::Hold} << true << int(C::Hold) << 0xF0F0F0;
}

void TimelineEngineTest::colours()
{
    QFETCH(int, jumps);
    QFETCH(QList<C>, presses);
    QFETCH(bool, released);
    QFETCH(int, control);
    QFETCH(int, colour);
    Journey j;
    j.jumpsForward(jumps);
    // An empty list leaves the colours as the jumps set them. Otherwise a release follows its own
    // press directly, or is left out to inspect the held state.
    for (C c : presses) {
        j.engine.press(c);
        if (released)
            j.engine.release(c);
    }
    QCOMPARE(j.control(C(control)).colour, Rgb(colour));
}

void TimelineEngineTest::chapters_data()
{
    QTest::addColumn<int>("era");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slides");
    QTest::addColumn<bool>("keepsSlideZero");
    for (int era = 1; era < lastEra; ++era) {
        const Chapter* c = chapter(era);
        // The last column has to repeat the condition used in namedSlides(), because it decides
        // which picture is expected after paging back to slide 0.
        QTest::newRow(qPrintable(c->procedure)) << era << c->topic << c->endIndex << (era == 2 || era == 3);
    }
}

void TimelineEngineTest::chapters()
{
    QFETCH(int, era);
    QFETCH(QString, topic);
    QFETCH(int, slides);
    QFETCH(bool, keepsSlideZero);
    Journey j;
    // Different values are set beforehand so that the later comparison proves the chapter's end
    // wrote all three subjects.
    j.state.observeSubject = j.state.tableSubject = j.state.rewriteSubject = QStringLiteral("altro");
    // Stops one era short, so that the chapter under test is opened by holding. For era 1 this
    // means no jump at all.
    j.jumpsForward(era - 1);
    // An opening reached by holding leaves the hold label disabled until the chapter's end.
    j.holdUntilNextEra();
    QCOMPARE(j.engine.eraIndex(), era);
    QVERIFY(!j.control(C::Hold).enabled);
    QCOMPARE(j.shown().picture, QStringLiteral("PerVeland/imveland/apertura%1.jpg").arg(era));

    // The opening occupies index 0 on the way forward, so the first click shows slide 1. Slide 0
    // appears only when paging back.
    for (int s = 1; s < slides; ++s) {
        const TimelineChanges& c = j.engine.nextSlide();
        QVERIFY(!c.openQuestionnaire);
        QCOMPARE(j.engine.slideIndex(), s);
        QCOMPARE(j.shown().picture, namedPicture(era, s));
        QCOMPARE(j.shown().text, QStringLiteral("Era %1, diapositiva %2").arg(era).arg(s));
        QVERIFY(j.control(C::Previous).enabled && j.control(C::Next).enabled);
        QVERIFY(!j.control(C::Hold).enabled);
    }
    // One click beyond the last slide ends the chapter. The picture stays, while the index moves
    // to the number of slides: with three slides the clicks give 1, 2 and then the end at 3.
    const TimelineChanges& end = j.engine.nextSlide();
    QVERIFY(end.openQuestionnaire);
    QCOMPARE(j.state.currentTopic, topic);
    QCOMPARE(j.state.observeSubject, QStringLiteral("velandoria"));
    QCOMPARE(j.state.tableSubject, QStringLiteral("velandoria"));
    QCOMPARE(j.state.rewriteSubject, QStringLiteral("velandoria"));
    QVERIFY(!j.control(C::Next).enabled && j.control(C::Previous).enabled);
    QVERIFY(j.control(C::Hold).enabled);
    QCOMPARE(j.control(C::Hold).colour, Rgb(0xC0C0FF));
    QCOMPARE(j.shown().picture, namedPicture(era, slides - 1));

    // Back to the beginning: slide 0 shows itself again, except in the two chapters that keep the screen.
    for (int s = slides - 1; s >= 0; --s)
        QVERIFY(!j.engine.previousSlide().openQuestionnaire);
    QCOMPARE(j.engine.slideIndex(), 0);
    QVERIFY(!j.control(C::Previous).enabled && j.control(C::Next).enabled);
    // A slide that keeps the screen leaves the picture of slide 1 in place, the last one shown on
    // the way back.
    QCOMPARE(j.shown().picture, keepsSlideZero ? namedPicture(era, 1) : namedPicture(era, 0));
}

void TimelineEngineTest::secondChapterEndOpensTheQuestionnaireAgain()
{
    Journey j;
    j.jumpsForward(7);
    j.pageToChapterEnd();
    // Overwritten so that the final check proves the topic is set again, and not merely left over
    // from the first time.
    j.state.currentTopic = QStringLiteral("altro");
    j.engine.previousSlide();
    QCOMPARE(j.shown().picture, namedPicture(7, 2));
    QVERIFY(j.engine.nextSlide().openQuestionnaire);
    QCOMPARE(j.state.currentTopic, QStringLiteral("mesolitico"));
}

void TimelineEngineTest::pagingBackInTheLastEra()
{
    Journey j;
    j.jumpsForward(8);
    // Enables the back label while still in era 8, which is the state carried into the last era by
    // the next jump.
    j.engine.nextSlide();
    j.jumpsForward(1);
    // The back label stays as the Neolithic left it; its clicks only count down.
    QVERIFY(j.control(C::Previous).enabled);
    const QString text = j.shown().text;
    j.engine.previousSlide();
    j.engine.previousSlide();
    // The jump started the last era at index 0, and two clicks take it to -2 without a lower
    // limit. The index matches no slide, so the text must stay unchanged.
    QCOMPARE(j.engine.slideIndex(), -2);
    QCOMPARE(j.shown().text, text);
    j.engine.jumpBack();
    // The jump back resets the index, so the negative count does not leak into the chapter of era
    // 8.
    QCOMPARE(j.engine.slideIndex(), 0);
    QCOMPARE(j.engine.eraIndex(), 8);
}

// Creates a core application without GUI support, which suffices because the engine is tested
// through its data and no window is shown. The moc output is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(TimelineEngineTest)
#include "TimelineEngineTest.moc"
