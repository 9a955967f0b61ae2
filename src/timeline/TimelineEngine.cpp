// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "timeline/TimelineEngine.h"

#include <optional>

#include "app/SharedState.h"
#include "timeline/SlideCatalogue.h"

using namespace TimelineTables;
using C = TimelineControl;

namespace {

// Tells press() in which eras a held label takes its pressed colour, by comparing m_eraIndex with
// the ends of the time line. In era 0 the label for going back stays as it is, and so does the
// fast-forward label in the last era. Only the colour depends on it, not the click.
enum class PressWhen { Always, BeforeLastEra, AfterFirstEra };

// Caption colours of each label: as laid out, under the pointer, back from the background, while a button
// is held on it and after its release. None means the event leaves the colour as it is.
struct ControlRule {
    QString layoutCaption;
    Rgb layoutColour;
    std::optional<Rgb> hover;
    std::optional<Rgb> resting;
    // holdStart() dereferences this without a test, so the Hold row must have a value here. For
    // the other labels press() tests it first, and a row without one ignores the press.
    std::optional<Rgb> pressed;
    PressWhen pressWhen;
    // holdEnd() dereferences this untested, so the Hold row needs it as well.
    std::optional<Rgb> released;
    // A press on "AVANTI >>" also lights up its partner, which stays black on black until then.
    std::optional<C> partner;
    // Read only when partner is set; rows without a partner hold 0 as a filler.
    Rgb partnerColour;
};

constexpr Rgb red = TimelineEngine::hoverColour;
constexpr Rgb lightCyan = 0xC0FFFF;
constexpr Rgb lightGrey = 0xE0E0E0;
constexpr Rgb lilac = 0xC0C0FF;
constexpr Rgb pink = 0xFFC0FF;
constexpr Rgb grey = 0x808080;
constexpr Rgb violet = 0xAA44FF;
constexpr Rgb nearBlack = 0x0F0000;
constexpr Rgb vermilion = 0xEE0E00;

const QString nextCaption = QStringLiteral("AVANTI >>");
// The layout row of the same label has two blanks after the arrows. This spelling replaces it when
// era 1 opens.
const QString previousCaption = QStringLiteral("<< INDIETRO");
const QString subjectKey = QStringLiteral("velandoria");

const std::array<ControlRule, timelineControlCount>& rules()
{
    // The rows must stay in the order of TimelineControl, because rule() uses the enumerator as
    // the index. Swapping two rows would give each label the other's captions and colours without
    // any compile error.
    static const std::array<ControlRule, timelineControlCount> table = {{
        {QString(42, QLatin1Char(' ')) +
             QStringLiteral("Vieni qui col mouse e tieni premuto il tasto sinistro per far avanzare il tempo"),
         lightCyan, red, lightCyan, violet, PressWhen::Always, TimelineEngine::buttonFace, std::nullopt, 0},
        {QStringLiteral("Avanti veloce nel tempo"), lightCyan, red, lightCyan, nearBlack, PressWhen::BeforeLastEra,
         lightCyan, std::nullopt, 0},
        {QStringLiteral("Indietro veloce nel tempo"), lightGrey, red, lightGrey, vermilion, PressWhen::AfterFirstEra,
         lightGrey, std::nullopt, 0},
        {nextCaption, lilac, std::nullopt, std::nullopt, grey, PressWhen::Always, lilac, C::Previous, lilac},
        {QStringLiteral("<<  INDIETRO"), black, std::nullopt, std::nullopt, grey, PressWhen::Always, lilac,
         std::nullopt, 0},
        {QStringLiteral("Menù"), pink, red, pink, nearBlack, PressWhen::Always, pink, std::nullopt, 0},
        {QString(10, QLatin1Char(' ')) + QStringLiteral("Esci"), lilac, red, lilac, std::nullopt, PressWhen::Always,
         std::nullopt, std::nullopt, 0},
    }};
    return table;
}

const ControlRule& rule(C c)
{
    return rules()[size_t(c)];
}

// The counter is read back from its text at every step, as plain digits or grouped by blanks.
int readCounter(const QString& text)
{
    // Blanks are skipped and digits accumulate, so "5 000 000" and "5000000" both give 5000000.
    // Text without digits gives 0, and the number must fit an int.
    int value = 0;
    // A minus anywhere negates the result, which lets a count that has dropped below zero survive
    // the round trip through QString::number().
    bool negative = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('-'))
            negative = true;
        else if (ch.isDigit())
            value = value * 10 + ch.digitValue();
    }
    return negative ? -value : value;
}

} // namespace

// start() runs inside the constructor, so the shared music track is set and lastChanges() can
// carry a problem with era 0's file before any event arrives.
TimelineEngine::TimelineEngine(const SlideCatalogue& catalogue, SharedState& state)
    : m_catalogue(catalogue), m_state(state)
{
    start();
}

// Each public operation passes through here first. The returned reference is to the one m_changes
// object, so a caller that needs a value beyond the next operation must copy it. m_shown is left
// untouched, as it holds the lasting state.
const TimelineChanges& TimelineEngine::begin()
{
    m_changes.parts = 0;
    m_changes.marks.clear();
    m_changes.music.clear();
    m_changes.openQuestionnaire = false;
    m_changes.contentProblem.clear();
    return m_changes;
}

void TimelineEngine::start()
{
    begin();
    // As the layout has it before the first event.
    for (int i = 0; i < timelineControlCount; ++i)
        m_shown.controls[i] = {rules()[i].layoutCaption, rules()[i].layoutColour, true, true};
    // These fields are written directly, not through the setters, so they raise no change bits.
    // Whoever shows the engine for the first time must paint the whole presentation.
    m_shown.counter = QStringLiteral("5 000 000");
    m_shown.title = era(0).title;
    m_shown.eraList = {era(0).listItem};
    m_shown.picture = layoutPicture;
    m_pen = QPoint(0, 0);

    m_eraIndex = m_tickCount = m_slideIndex = 0;
    m_fill = era(0).fill;
    setTimer(false);
    setText(m_catalogue.introduction().text());
    // The introduction goes straight to setText(), which does not look at the era's file as
    // showSlide() does. Without this call a fault in era 0's file would stay unreported until era
    // 0 was opened again.
    meetContentOf(0);
    // The paging labels lose their layout captions here and get captions back when era 1 opens.
    for (C paging : {C::Previous, C::Next}) {
        setEnabled(paging, false);
        setCaption(paging, QString());
    }
    m_state.musicTrack = era(0).track;
}

const TimelineChanges& TimelineEngine::step()
{
    begin();
    if (!m_shown.timerRunning)
        return m_changes;
    // The pen moves one step to the right. Reaching gaugeWidth exactly still belongs to the row;
    // only going past it wraps to x = 0, one rowHeight lower.
    QPoint next(m_pen.x() + stepWidth, m_pen.y());
    if (next.x() > gaugeWidth)
        next = QPoint(0, next.y() + rowHeight);
    mark(next, next, m_fill);
    // The shown text is the only store of the year count. The first step also turns the grouped "5
    // 000 000" into plain digits.
    setCounter(QString::number(readCounter(m_shown.counter) - yearsPerStep));
    ++m_tickCount;
    for (int e = 1; e < eraCount; ++e) {
        // Equality is enough because the count rises by one per step and opening an era sets it to
        // that era's threshold. Era 0 is left out, as time starts inside it.
        if (m_tickCount == era(e).threshold) {
            // The timer stops with the opening, but m_holding stays set until holdEnd(). Until
            // then jumps and paging do nothing.
            stopMusic();
            openEra(e);
            break;
        }
    }
    return m_changes;
}

const TimelineChanges& TimelineEngine::holdStart()
{
    begin();
    if (m_holding || !usable(C::Hold))
        return m_changes;
    m_holding = true;
    setTimer(true);
    setText(QString());
    setColour(C::Hold, *rule(C::Hold).pressed);
    setEnabled(C::Previous, false);
    setEnabled(C::Next, false);
    m_changes.music.push_back(MusicCommand::Play);
    // A jump leaves the pen at a corner of a region, so the first hold after it lifts the pen
    // before dots follow. Setting the mode to Held below keeps a second hold from lifting it
    // again.
    if (m_advanceMode == AdvanceMode::Jumped)
        m_pen.ry() -= penLiftAfterJump;
    m_advanceMode = AdvanceMode::Held;
    return m_changes;
}

const TimelineChanges& TimelineEngine::holdEnd()
{
    begin();
    // A release without a running hold must not send a Stop or reset the slide index.
    if (!m_holding)
        return m_changes;
    m_holding = false;
    setTimer(false);
    setColour(C::Hold, *rule(C::Hold).released);
    stopMusic();
    m_slideIndex = 0;
    return m_changes;
}

const TimelineChanges& TimelineEngine::jumpForward()
{
    begin();
    if (m_holding)
        return m_changes;
    m_advanceMode = AdvanceMode::Jumped;
    if (m_eraIndex < lastEra) {
        // The era being left is filled completely in its own colour, as if its time had run out.
        // This has to come before openEra(), which changes both m_eraIndex and m_fill.
        drawRegion(m_eraIndex, era(m_eraIndex).fill);
        openEra(m_eraIndex + 1);
    }
    // Opening a middle era disables the hold label until its chapter ends; a jump lifts that at
    // once. In the last era the label is hidden too, so usable() still refuses it.
    setEnabled(C::Hold, true);
    m_slideIndex = 0;
    return m_changes;
}

const TimelineChanges& TimelineEngine::jumpBack()
{
    begin();
    if (m_holding)
        return m_changes;
    if (m_eraIndex > 0)
        --m_eraIndex;
    const int n = int(m_shown.eraList.size());
    // With only era 0 in the list there is nothing to go back to, not even after time has run in
    // era 0.
    if (n <= 1)
        return m_changes;
    setTimer(false);
    bool withinEra = false;
    // After a hold, going back first returns to the start of the current era, so the decrement is
    // undone. The mode becomes Jumped, so a second jump back reaches the era before.
    if (m_advanceMode == AdvanceMode::Held) {
        ++m_eraIndex;
        m_advanceMode = AdvanceMode::Jumped;
        withinEra = true;
    }
    // The start of history has no region and no time left to run, so going back from it always means
    // going back to the Neolithic, however it was reached.
    if (m_eraIndex == lastEra) {
        --m_eraIndex;
        withinEra = false;
    }
    drawRegion(m_eraIndex, black);
    openEra(m_eraIndex);
    // drawRegion() left the pen at the end of the blackened region; time has to run again from its
    // start.
    m_pen = region(m_eraIndex).start;
    setEnabled(C::Hold, true);
    setVisible(C::Hold, true);
    // openFirstEra() has already cut the list to one item, so the removals below would miss their
    // targets.
    if (m_eraIndex == 0)
        return m_changes;
    QStringList items = m_shown.eraList;
    // n dates from before openEra() appended the reopened era. From era 3 back to 2 the list is
    // 0,1,2,3,2; removing positions 3 and 2 leaves 0,1,2. Restarting era 3 gives 0,1,2,3,3, and
    // removing position 3 is enough.
    items.removeAt(n - 1);
    if (!withinEra)
        items.removeAt(n - 2);
    setEraList(items);
    m_slideIndex = 0;
    return m_changes;
}

const TimelineChanges& TimelineEngine::nextSlide()
{
    begin();
    if (m_holding || !usable(C::Next))
        return m_changes;
    ++m_slideIndex;
    runSlideProcedure();
    return m_changes;
}

const TimelineChanges& TimelineEngine::previousSlide()
{
    begin();
    if (m_holding || !usable(C::Previous))
        return m_changes;
    --m_slideIndex;
    runSlideProcedure();
    return m_changes;
}

void TimelineEngine::runSlideProcedure()
{
    // Eras without a chapter have no slides to page through, so nothing changes on the screen.
    const Chapter* chapter = TimelineTables::chapter(m_eraIndex);
    if (!chapter)
        return;
    setEnabled(C::Next, true);
    if (m_slideIndex <= 0) {
        setEnabled(C::Previous, false);
        showSlide(m_catalogue.chapterSlide(m_eraIndex, 0));
    } else if (m_slideIndex < chapter->endIndex) {
        showSlide(m_catalogue.chapterSlide(m_eraIndex, m_slideIndex));
        if (m_slideIndex <= chapter->lastSlideEnablingPrevious)
            setEnabled(C::Previous, true);
    } else {
        endChapter(*chapter);
    }
}

void TimelineEngine::endChapter(const Chapter& chapter)
{
    // The last slide stays on the screen. The hold label is enabled again here, so finishing the
    // chapter is what lets time run on without a jump.
    setEnabled(C::Next, false);
    setEnabled(C::Previous, true);
    setEnabled(C::Hold, true);
    setColour(C::Hold, lilac);
    m_state.currentTopic = chapter.topic;
    m_state.observeSubject = m_state.tableSubject = m_state.rewriteSubject = subjectKey;
    m_changes.openQuestionnaire = true;
}

// Each of the three openings sets m_eraIndex before showSlide(), which uses it to decide whose
// file to report on. Each also stops the timer.
void TimelineEngine::openEra(int index)
{
    if (index == 0)
        openFirstEra();
    else if (index == lastEra)
        openLastEra();
    else
        openMiddleEra(index);
}

void TimelineEngine::openFirstEra()
{
    const Era& first = era(0);
    m_eraIndex = m_tickCount = 0;
    setTimer(false);
    setVisible(C::Hold, true);
    setCounter(QString::number(readCounter(first.yearText)));
    m_fill = first.fill;
    setTitle(first.title);
    showSlide(m_catalogue.opening(0));
    for (C paging : {C::Next, C::Previous}) {
        setCaption(paging, QString());
        setEnabled(paging, false);
    }
    setEraList({first.listItem});
    m_state.musicTrack = first.track;
}

void TimelineEngine::openMiddleEra(int index)
{
    const Era& opened = era(index);
    setTimer(false);
    m_eraIndex = index;
    // Setting the count to the threshold makes an era reached by a jump last as many steps as one
    // reached by holding.
    m_tickCount = opened.threshold;
    m_fill = opened.fill;
    showSlide(m_catalogue.opening(index));
    setTitle(opened.title);
    setCounter(QString::number(readCounter(opened.yearText)));
    setColour(C::Next, lilac);
    setEnabled(C::Previous, false);
    setEnabled(C::Next, true);
    setEnabled(C::Hold, false);
    setEraList(m_shown.eraList + QStringList{opened.listItem});
    m_state.musicTrack = opened.track;
    // Later eras keep these captions. Only going back to era 0 blanks them, and the way forward
    // from there leads through era 1.
    if (index == 1) {
        setCaption(C::Next, nextCaption);
        setCaption(C::Previous, previousCaption);
    }
}

void TimelineEngine::openLastEra()
{
    const Era& last = era(lastEra);
    m_state.musicTrack = last.track;
    m_eraIndex = lastEra;
    m_tickCount = last.threshold;
    setTimer(false);
    showSlide(m_catalogue.opening(lastEra));
    m_fill = last.fill;
    setCounter(QString::number(readCounter(last.yearText)));
    setTitle(last.title);
    setEnabled(C::Hold, false);
    setVisible(C::Hold, false);
    setEnabled(C::Next, false);
    setEraList(m_shown.eraList + QStringList{last.listItem});
    setColour(C::Next, lilac);
}

void TimelineEngine::drawRegion(int index, Rgb colour)
{
    for (const GaugeRect& r : region(index).rects) {
        mark(r.from, r.to, colour);
        m_pen = r.to;
    }
}

// Also moves the pen to the end of the mark, which is where step() continues.
void TimelineEngine::mark(QPoint from, QPoint to, Rgb colour)
{
    m_changes.marks.push_back({from, to, colour});
    m_pen = to;
}

void TimelineEngine::stopMusic()
{
    m_changes.music.push_back(MusicCommand::Stop);
}

const TimelineChanges& TimelineEngine::press(C c)
{
    if (c == C::Hold)
        return holdStart();
    begin();
    const ControlRule& r = rule(c);
    if (m_holding || !usable(c) || !r.pressed)
        return m_changes;
    const bool applies = r.pressWhen == PressWhen::Always ||
                         (r.pressWhen == PressWhen::BeforeLastEra && m_eraIndex < lastEra) ||
                         (r.pressWhen == PressWhen::AfterFirstEra && m_eraIndex > 0);
    if (applies)
        setColour(c, *r.pressed);
    // Stands outside the era test: the partner lights up on any accepted press.
    if (r.partner)
        setColour(*r.partner, r.partnerColour);
    return m_changes;
}

const TimelineChanges& TimelineEngine::release(C c)
{
    if (c == C::Hold)
        return holdEnd();
    begin();
    // usable() is not tested here, so a label that was disabled between press and release still
    // loses its pressed colour.
    const ControlRule& r = rule(c);
    if (!m_holding && r.released)
        setColour(c, *r.released);
    return m_changes;
}

const TimelineChanges& TimelineEngine::click(C c)
{
    switch (c) {
    case C::JumpForward:
        return jumpForward();
    case C::JumpBack:
        return jumpBack();
    case C::Next:
        return nextSlide();
    case C::Previous:
        return previousSlide();
    case C::Hold:
    case C::Menu:
    case C::Exit:
        break; // the hold runs on press and release; navigation belongs to the screen
    }
    // Returning m_changes without begin() would hand the previous operation's changes to the
    // screen a second time.
    return begin();
}

const TimelineChanges& TimelineEngine::pointerOver(C c)
{
    begin();
    const ControlRule& r = rule(c);
    // While time runs the hold label keeps its pressed colour; disabled labels do not react.
    if (m_holding || !usable(c) || !r.hover)
        return m_changes;
    setColour(c, *r.hover);
    return m_changes;
}

const TimelineChanges& TimelineEngine::pointerOverBackground()
{
    begin();
    for (int i = 0; i < timelineControlCount; ++i) {
        const C c = C(i);
        // The paging labels have no resting colour and keep theirs. The lilac that endChapter()
        // gives the hold label lasts until this sweep.
        if (rules()[i].resting && !(m_holding && c == C::Hold))
            setColour(c, *rules()[i].resting);
    }
    return m_changes;
}

void TimelineEngine::setCounter(const QString& text)
{
    if (m_shown.counter == text)
        return;
    m_shown.counter = text;
    m_changes.parts |= TimelineChanges::Counter;
}

void TimelineEngine::setTitle(const QString& title)
{
    if (m_shown.title == title)
        return;
    m_shown.title = title;
    m_changes.parts |= TimelineChanges::Title;
}

void TimelineEngine::setEraList(const QStringList& items)
{
    // Unlike the other setters this one does not compare, so the list is repainted even when its
    // items are the same.
    m_shown.eraList = items;
    m_changes.parts |= TimelineChanges::EraList;
}

void TimelineEngine::meetContentOf(int era)
{
    if (m_contentMet[size_t(era)])
        return;
    m_contentMet[size_t(era)] = true;
    m_changes.contentProblem = m_catalogue.problemMessage(era);
}

void TimelineEngine::showSlide(const Slide& slide)
{
    // Comes before the test for an unchanged slide, so that a broken file is reported even when
    // its opening leaves the screen as it is.
    meetContentOf(m_eraIndex);
    if (slide.unchanged)
        return;
    setPicture(SlideCatalogue::picturePath(slide.picture));
    setText(slide.text());
}

void TimelineEngine::setPicture(const QString& path)
{
    if (m_shown.picture == path)
        return;
    m_shown.picture = path;
    m_changes.parts |= TimelineChanges::Picture;
}

void TimelineEngine::setText(const QString& text)
{
    if (m_shown.text == text)
        return;
    m_shown.text = text;
    m_changes.parts |= TimelineChanges::Text;
}

void TimelineEngine::setTimer(bool running)
{
    if (m_shown.timerRunning == running)
        return;
    m_shown.timerRunning = running;
    m_changes.parts |= TimelineChanges::Timer;
}

// Asking for write access already raises the Controls bit. The setters below therefore compare
// through the const m_shown.control() first and call this only for a real change.
ControlState& TimelineEngine::control(C c)
{
    m_changes.parts |= TimelineChanges::Controls;
    return m_shown.controls[size_t(c)];
}

void TimelineEngine::setColour(C c, Rgb colour)
{
    if (m_shown.control(c).colour != colour)
        control(c).colour = colour;
}

void TimelineEngine::setEnabled(C c, bool enabled)
{
    if (m_shown.control(c).enabled != enabled)
        control(c).enabled = enabled;
}

void TimelineEngine::setVisible(C c, bool visible)
{
    if (m_shown.control(c).visible != visible)
        control(c).visible = visible;
}

void TimelineEngine::setCaption(C c, const QString& caption)
{
    if (m_shown.control(c).caption != caption)
        control(c).caption = caption;
}

bool TimelineEngine::usable(C c) const
{
    const ControlState& s = m_shown.control(c);
    return s.enabled && s.visible;
}
