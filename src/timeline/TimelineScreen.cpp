// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "timeline/TimelineScreen.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

#include "app/CommonLabels.h"
#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/music/MusicPlayer.h"
#include "speech/ReadAloudButton.h"
#include "timeline/GaugeView.h"
#include "timeline/HoldGesture.h"
#include "timeline/TimelineLayout.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/PictureView.h"
#include "ui/Theme.h"

namespace {

using C = TimelineControl;

// This screen's own colours; the shared ones come from the theme.
const QColor darkGrey{0x40, 0x40, 0x40};
const QColor holdBlue{0x00, 0x00, 0xC0};

const QString questionnaireKey = QStringLiteral("questionario");

struct ControlPlace {
    QString objectName;
    CanvasPlace place;
    QString family;
    bool bold;
};

// In the order of TimelineControl.
const std::array<ControlPlace, timelineControlCount>& controlPlaces()
{
    static const std::array<ControlPlace, timelineControlCount> places = {{
        {QStringLiteral("LabAvanti"), TimelineLayout::hold, Theme::serif, true},
        {QStringLiteral("Labavantiveloce"), TimelineLayout::jumpForward, Theme::sans, false},
        {QStringLiteral("Labindietro"), TimelineLayout::jumpBack, Theme::sans, false},
        {QStringLiteral("Labsuccessiva"), TimelineLayout::next, Theme::comic, true},
        {QStringLiteral("Labprecedente"), TimelineLayout::previous, Theme::comic, true},
        {QStringLiteral("Labmenù"), TimelineLayout::menu, Theme::sans, true},
        {QStringLiteral("Labesci"), TimelineLayout::exit, Theme::sans, true},
    }};
    return places;
}

// The ovals behind the driving labels. They are background: moving over them restores the resting colours.
class Oval final : public QWidget {
    Q_DISABLE_COPY(Oval)

public:
    Oval(const QColor& fill, const QColor& border, QWidget* parent) : QWidget(parent), m_fill(fill), m_border(border)
    {
        // Without tracking, Qt sends move events only while a button is down. The oval does not
        // handle them, so they pass on to the parent.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, 2));
        painter.setBrush(m_fill);
        // The 2-pixel pen is centred on the outline. Insetting by 1 on each side turns a 290 x 120
        // widget into a 288 x 118 ellipse whose border just touches the edges instead of being
        // clipped.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor m_fill;
    QColor m_border;
};

QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                   const QColor& background, Qt::Alignment alignment)
{
    QLabel* label = Theme::textLabel(parent, text, colour, alignment, background);
    label->setObjectName(name);
    label->setWordWrap(false);
    label->setFont(Theme::font(Theme::sans, true));
    return label;
}

} // namespace

// The engine keeps a reference to m_catalogue and reads the introduction while it is being built,
// so the catalogue must be constructed first. The order of the member declarations decides that,
// not the order of this list.
TimelineScreen::TimelineScreen(ScreenContext& context, QWidget* parent)
    : Screen(screenName, Theme::background, fullCanvas, parent), m_context(context),
      m_catalogue(SlideCatalogue::load()), m_engine(m_catalogue, context.state), m_timer(this)
{
    for (const SlideCatalogue::Problem& problem : m_catalogue.problems())
        qWarning("%s", qPrintable(problem.toString()));
    // The widgets must exist before apply() below writes to them.
    buildLayout();
    m_timer.setObjectName(QStringLiteral("Timer3"));
    m_timer.setInterval(stepPeriodMs);
    // Qt's default coarse timer may drift by about 5 percent of the interval, which would show as
    // an uneven pace.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimelineScreen::step);

    // The engine fills its starting state without raising change bits, so every bit is set here to
    // paint all of it once. Marks and music stay empty: nothing is drawn on the gauge and no music
    // command is sent. Only the content problem is taken over from the engine's start.
    TimelineChanges everything;
    everything.parts = ~0u;
    everything.contentProblem = m_engine.lastChanges().contentProblem;
    apply(everything);
}

TimelineScreen::~TimelineScreen() = default;

void TimelineScreen::buildLayout()
{
    place(plainLabel(this, QStringLiteral("Label2"), QStringLiteral("La linea del tempo"), Theme::white, QColor(),
                     Qt::AlignCenter),
          TimelineLayout::heading);
    m_gauge = place(new GaugeView(this), TimelineLayout::gauge);
    m_gauge->setObjectName(QStringLiteral("Picture1"));

    // Qt stacks later siblings above earlier ones, so the ovals are created before the labels that
    // lie on them.
    m_holdOval = place(new Oval(holdBlue, Qt::black, this), TimelineLayout::holdOval);
    place(new Oval(darkGrey, darkGrey, this), TimelineLayout::jumpBackOval);
    place(new Oval(darkGrey, darkGrey, this), TimelineLayout::jumpForwardOval);

    m_counter = place(
        plainLabel(this, QStringLiteral("labAnni"), QString(), Qt::white, darkGrey, Qt::AlignRight | Qt::AlignVCenter),
        TimelineLayout::counter);
    place(plainLabel(this, QStringLiteral("Label1"), QStringLiteral("anni fa"), Qt::white, darkGrey, Qt::AlignCenter),
          TimelineLayout::counterUnit);

    m_eraList = place(new QListWidget(this), TimelineLayout::eraList);
    m_eraList->setObjectName(QStringLiteral("List1"));
    m_eraList->setSelectionMode(QAbstractItemView::NoSelection);
    // The list only displays the eras, so neither a click nor the Tab key should give it the
    // focus.
    m_eraList->setFocusPolicy(Qt::NoFocus);
    m_eraList->setFrameShape(QFrame::NoFrame);
    Theme::colourArea(m_eraList, darkGrey, Theme::pink);

    m_title = place(plainLabel(this, QStringLiteral("LabTitolo"), QString(), Qt::white, Qt::black, Qt::AlignCenter),
                    TimelineLayout::title);
    // plainLabel() turns wrapping off; the title turns it on again so that a long one can use more
    // than one line.
    m_title->setWordWrap(true);
    m_picture = place(new PictureView(this), TimelineLayout::picture);
    m_picture->setObjectName(QStringLiteral("Image1"));

    m_text = place(new QPlainTextEdit(this), TimelineLayout::text);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setAccessibleName(QStringLiteral("Testo della diapositiva"));
    m_text->setFont(Theme::font(Theme::sans));
    Theme::colourArea(m_text, Theme::navy, Theme::pink);
    // The slide read aloud, word by word; hidden where there is no voice or no sound.
    place(new ReadAloudButton(m_text, this), TimelineLayout::readAloud);

    for (int i = 0; i < timelineControlCount; ++i) {
        const ControlPlace& where = controlPlaces()[i];
        auto* label = new ButtonLabel(QString(), Qt::white, this);
        label->setObjectName(where.objectName);
        label->setFont(Theme::font(where.family, where.bold));
        // Hover colours come from the engine through pointerOver(), so the label gets no valid
        // colour of its own.
        label->setHoverColour(QColor());
        place(label, where.place);
        // Has to be stored before connectControl(), which looks the label up again by its control.
        m_labels[i] = label;
        connectControl(C(i));
    }
    // The engine's table starts the Previous caption in black, so on this background it cannot be
    // seen until a colour is set.
    for (C paging : {C::Next, C::Previous})
        label(paging)->setBackgroundColour(Qt::black);

    CommonLabels(*this, m_context)
        .speakers(QStringLiteral("Label3"), QStringLiteral("Label4"), TimelineLayout::speakers);

    m_hold = new HoldGesture(label(C::Hold));
    connect(m_hold, &HoldGesture::started, this, [this] { apply(m_engine.holdStart()); });
    connect(m_hold, &HoldGesture::ended, this, [this] { apply(m_engine.holdEnd()); });

    setReadingAreas({TimelineLayout::gaugeColumnArea, TimelineLayout::slideArea});
}

// Menu and Exit report press and release to the engine for their colours, but their clicks go
// straight to the navigator, since the engine's click() does nothing for them. The paging and jump
// labels send all their gestures to the engine.
void TimelineScreen::connectControl(TimelineControl control)
{
    ButtonLabel* l = label(control);
    connect(l, &ButtonLabel::hovered, this, [this, control] { apply(m_engine.pointerOver(control)); });
    if (control == C::Hold)
        return; // the hold gesture drives it
    connect(l, &ButtonLabel::pressed, this, [this, control] { apply(m_engine.press(control)); });
    connect(l, &ButtonLabel::released, this, [this, control] { apply(m_engine.release(control)); });
    if (control == C::Menu)
        connect(l, &ButtonLabel::clicked, &m_context.navigator, &Navigator::backToMenu);
    else if (control == C::Exit)
        connect(l, &ButtonLabel::clicked, &m_context.navigator, &Navigator::exitProgram);
    else
        connect(l, &ButtonLabel::clicked, this, [this, control] { apply(m_engine.click(control)); });
}

void TimelineScreen::step()
{
    apply(m_engine.step());
}

// Brings the widgets in line with the engine after one operation: the bits say which parts to
// refresh, and the values come from presentation(). The argument is usually the engine's own
// m_changes, which the next operation clears, so the delayed message below captures a copy of its
// text.
void TimelineScreen::apply(const TimelineChanges& changes)
{
    // Marks may overlap, so they are painted in the order in which the engine recorded them.
    for (const GaugeMark& mark : changes.marks)
        m_gauge->paintMark(mark);
    const TimelinePresentation& shown = m_engine.presentation();
    if (changes.has(TimelineChanges::Counter))
        m_counter->setText(shown.counter);
    if (changes.has(TimelineChanges::Title))
        m_title->setText(shown.title);
    if (changes.has(TimelineChanges::EraList)) {
        m_eraList->clear();
        m_eraList->addItems(shown.eraList);
    }
    if (changes.has(TimelineChanges::Picture)) {
        if (shown.picture.isEmpty())
            m_picture->clear();
        else
            m_picture->setPicture(shown.picture);
        // The scale limit depends on which picture is shown, so it is set again with each change
        // of picture.
        showPictureSize();
    }
    if (changes.has(TimelineChanges::Text))
        showText();
    if (changes.has(TimelineChanges::Controls))
        showControls();
    if (changes.has(TimelineChanges::Timer)) {
        if (shown.timerRunning)
            m_timer.start();
        else
            m_timer.stop();
    }
    // startMusic() follows the engine's update of the shared track, because the commands run only
    // after the operation has returned.
    for (MusicCommand command : changes.music) {
        if (command == MusicCommand::Stop)
            m_context.music.stopMusic();
        else
            m_context.music.startMusic();
    }
    // endChapter() has already stored the topic and subjects in the shared state, so the activity
    // can open at once.
    if (changes.openQuestionnaire)
        m_context.navigator.openActivity(questionnaireKey);
    // After the slide is on the screen, so that the pupil sees what the message speaks of.
    if (!changes.contentProblem.isEmpty())
        QTimer::singleShot(0, this, [this, text = changes.contentProblem] { MessageBox::inform(this, text); });
}

// The Controls bit does not say which label changed, so all of them are brought up to date.
void TimelineScreen::showControls()
{
    const TimelinePresentation& shown = m_engine.presentation();
    // Read before the loop, because disabling the label there already moves the focus away.
    const bool holdHadFocus = label(C::Hold)->hasFocus();
    for (int i = 0; i < timelineControlCount; ++i) {
        const ControlState& state = shown.controls[i];
        ButtonLabel* l = m_labels[i];
        if (l->caption() != state.caption)
            l->setCaption(state.caption);
        // Before an era opens the paging labels have no caption; a screen reader still says what they do.
        if (state.caption.trimmed().isEmpty() && (C(i) == C::Next || C(i) == C::Previous))
            l->setAccessibleName(C(i) == C::Next ? QStringLiteral("Diapositiva successiva")
                                                 : QStringLiteral("Diapositiva precedente"));
        // fromRgb() ignores the alpha byte, so a value such as 0xC0FFFF, which has none, still
        // gives an opaque colour.
        l->setCaptionColour(QColor::fromRgb(state.colour));
        // A disabled label reads grey whatever its caption colour, so the pupil sees it does not act now.
        QPalette p = l->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, Theme::disabledCaption);
        l->setPalette(p);
        l->setEnabled(state.enabled);
        l->setVisible(state.visible);
    }
    // isVisibleTo() tells whether the label would show once the screen does. isVisible() would be
    // false during construction, when the screen itself is not shown yet, and would hide the oval.
    m_holdOval->setVisible(label(C::Hold)->isVisibleTo(this));
    // Qt hands the focus of a disabled label to the next one in the chain, a jump label, where the next
    // Space would move the pupil a whole era; paging on is what the pupil wants.
    if (holdHadFocus && !label(C::Hold)->isEnabled()) {
        // In the last era Next is disabled, so the screen itself takes the focus rather than a
        // jump label.
        if (label(C::Next)->isEnabled() && label(C::Next)->isVisibleTo(this))
            label(C::Next)->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
}

void TimelineScreen::showPictureSize()
{
    // The start picture is smaller than the slides' area and is drawn at its own size, not blown up.
    const bool isStartPicture = m_engine.presentation().picture == TimelineEngine::layoutPicture;
    // The limit for the start picture follows the current canvas scale, so it goes stale when the
    // window changes size; resizeEvent() renews it.
    m_picture->setLargestScale(isStartPicture ? scale() : 0);
}

void TimelineScreen::resizeEvent(QResizeEvent* event)
{
    // The base class handles the new size first, and showPictureSize() reads scale() after it.
    Screen::resizeEvent(event);
    showPictureSize();
}

void TimelineScreen::showText()
{
    // The text widget breaks lines at line feeds alone.
    QString text = m_engine.presentation().text;
    // Works on a copy, so the engine's text keeps its "\r\n" and still compares equal when the
    // same slide is set again. Two paragraphs joined by "\r\n\r\n" arrive in the widget as "\n\n",
    // with an empty line between them.
    text.replace(SlideCatalogue::paragraphBreak, QStringLiteral("\n"));
    m_text->setPlainText(text);
}

void TimelineScreen::restoreRestingColours()
{
    // The engine decides, so the hold label keeps its pressed colour while time runs. Repeated
    // calls change nothing once the resting colours are back, because the setters raise no bit for
    // an equal colour.
    apply(m_engine.pointerOverBackground());
}

// This happens on each show, not just the first. While an era's chapter keeps the hold label
// disabled, the focus is left where it is.
void TimelineScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Keyboard users land on the label that lets time run.
    if (label(C::Hold)->isEnabled())
        label(C::Hold)->setFocus();
}
