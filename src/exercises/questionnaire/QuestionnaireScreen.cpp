// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/questionnaire/QuestionnaireScreen.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "app/CommonLabels.h"
#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "exercises/questionnaire/PictureStrip.h"
#include "exercises/questionnaire/QuestionnaireLayout.h"
#include "exercises/questionnaire/SlideReview.h"
#include "session/ResultsSession.h"
#include "speech/ReadAloudButton.h"
#include "ui/Accessibility.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

namespace {

// A wrong row stays red, dark enough for its lilac statement to read at 4.9:1 (pure red gave 2.3:1).
const QColor wrongRow{0xA0, 0x00, 0x00};

// Captions, boxes and the drop-down in one colour on one background, the same in every state.
void colour(QWidget* widget, const QColor& text, const QColor& background)
{
    Theme::colourControl(widget, background, text);
    // An invalid background, which the check boxes pass, leaves the fill off, so whatever lies
    // behind the widget shows through.
    widget->setAutoFillBackground(background.isValid());
}

// Statements and titles come from the question bank and are shown as they are written.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QColor& fg, const QColor& bg,
              Qt::Alignment alignment)
{
    QLabel* l = Theme::textLabel(parent, name, text, fg, {alignment, bg, true, false});
    // QLabel guesses the format by default and would render a text that looks like HTML as rich
    // text, swallowing its tags.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The chapter openings of the time line, one for each topic, make the strip along the bottom.
QStringList stripPictures(const SlideCatalogue& slides)
{
    QStringList paths;
    // Walks the same list that fills the drop-down, so the pictures stand in the order of its
    // entries.
    for (const QuestionnaireTopic& topic : QuestionnaireTopics::all())
        paths << SlideCatalogue::picturePath(slides.opening(QuestionnaireTopics::chapterEra(topic.key)).picture);
    return paths;
}

} // namespace

const Activity& QuestionnaireScreen::activity()
{
    // Built at the first call and shared by every later one, so the returned reference stays
    // valid. The screens its function creates read the default question-bank and slide folders.
    static const Activity questionnaire{QStringLiteral("questionario"),
                                        ScreenNames::questionnaire,
                                        Schema::ResultsTable::Questionari,
                                        {},
                                        [](ScreenContext& context) { return new QuestionnaireScreen(context); }};
    return questionnaire;
}

// Creates every control once, empty, and leaves the filling to build(). That call has to stay
// last: through showRows() and showScore() it writes to the title, the rows, the score and the
// check button, which must all exist by then.
QuestionnaireScreen::QuestionnaireScreen(ScreenContext& context, const QString& questionBankFolder,
                                         const QString& slideFolder)
    : Screen(ScreenNames::questionnaire, Theme::background), m_context(context),
      m_references(QuestionBankSource::readFolder(questionBankFolder)), m_slides(SlideCatalogue::load(slideFolder)),
      m_questionnaire(context.random)
{
    m_title = place(label(this, QStringLiteral("Label2"), QString(), Theme::background, Theme::lilac, Qt::AlignCenter),
                    QuestionnaireLayout::title);
    m_header = place(label(this, QStringLiteral("labelverofalso"), QStringLiteral("V    F"), Theme::pink,
                           Theme::background, Qt::AlignLeft | Qt::AlignBottom),
                     QuestionnaireLayout::boxesHeader);
    // In a fixed-width font "V" and its four blanks span the gap from the V to the F boxes.
    m_header->setFont(Theme::font(Theme::mono, true));

    // Every row repeats the layout's first row, i steps lower: with a step of 50, the statement of
    // row 3 starts at 74 + 3 * 50 = 224. The index i is also the slot number in m_questionnaire,
    // and the two must keep matching.
    for (int i = 0; i < Questionnaire::slotCount; ++i) {
        Row& row = m_rows[i];
        row.statement = place(label(this, QStringLiteral("Label1_%1").arg(i), QString(), Theme::lilac, Theme::darkGrey,
                                    Qt::AlignLeft | Qt::AlignVCenter),
                              stepped(QuestionnaireLayout::statement, i, QuestionnaireLayout::rowStep));
        row.statement->setWordWrap(true);
        row.statement->setIndent(8);
        row.readAloud = place(new ReadAloudButton(row.statement, this),
                              stepped(QuestionnaireLayout::readAloud, i, QuestionnaireLayout::rowStep));
        // The buttons share one caption, so the number tells them apart for a screen reader. It
        // counts from 1, like the caption of the V box, while slots count from 0.
        row.readAloud->setAccessibleName(ReadAloudButton::accessibleCaption +
                                         QStringLiteral(": affermazione %1").arg(i + 1));
        row.review = place(new ButtonLabel(QStringLiteral("Rivedi"), Theme::pink, this),
                           stepped(QuestionnaireLayout::review, i, QuestionnaireLayout::rowStep));
        row.review->setObjectName(QStringLiteral("Rivedi_%1").arg(i));
        row.review->setAlignment(Qt::AlignCenter);
        row.review->hide();
        // The index is captured by value, so each handler keeps its own row after the loop has
        // ended.
        connect(row.review, &ButtonLabel::clicked, this, [this, i] { openReview(i); });

        row.vero = place(new QCheckBox(QString::number(i + 1), this),
                         stepped(QuestionnaireLayout::vero, i, QuestionnaireLayout::rowStep));
        row.vero->setObjectName(QStringLiteral("Check1_%1").arg(i));
        row.falso = place(new QCheckBox(this), stepped(QuestionnaireLayout::falso, i, QuestionnaireLayout::rowStep));
        row.falso->setObjectName(QStringLiteral("Check2_%1").arg(i));
        for (QCheckBox* box : {row.vero, row.falso}) {
            box->setFont(Theme::font(Theme::sans, true));
            colour(box, Theme::lilac, QColor());
            // A light box with a dark tick; the caption stays lilac.
            QPalette p = box->palette();
            // The Disabled group is left out and keeps the colours it had before.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                p.setColor(group, QPalette::Base, Theme::lilac);
                p.setColor(group, QPalette::Text, Theme::background);
            }
            box->setPalette(p);
            // V and F of a statement exclude each other; the arrows move between statements and boxes.
            Accessibility::exposeAsRadio(box);
            box->installEventFilter(this);
        }
        // clicked comes from the user alone, while toggled would also follow the setChecked()
        // calls in showRows() and feed each refresh back into click().
        connect(row.vero, &QCheckBox::clicked, this, [this, i] { click(i, Questionnaire::Box::Vero); });
        connect(row.falso, &QCheckBox::clicked, this, [this, i] { click(i, Questionnaire::Box::Falso); });
    }

    m_score =
        place(label(this, QStringLiteral("Labrisult"), QString(), Theme::background, Theme::lilac, Qt::AlignCenter),
              QuestionnaireLayout::score);
    m_score->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_score->setLineWidth(2);
    m_score->setAccessibleName(QStringLiteral("Risposte giuste"));

    m_check = place(new AnimatedCheckButton(this), QuestionnaireLayout::check);
    connect(m_check, &AnimatedCheckButton::clicked, this, &QuestionnaireScreen::check);

    place(label(this, QStringLiteral("Label5"), QStringLiteral("Qui sotto puoi accedere agli altri questionari"),
                Theme::pink, Theme::background, Qt::AlignLeft | Qt::AlignVCenter),
          QuestionnaireLayout::topicsCaption);
    m_topics = place(new QComboBox(this), QuestionnaireLayout::topics);
    m_topics->setObjectName(QStringLiteral("Combo1"));
    m_topics->setAccessibleName(QStringLiteral("Scegli un altro questionario"));
    Accessibility::keepName(m_topics);
    m_topics->setPlaceholderText(dropDownPrompt);
    for (const QuestionnaireTopic& topic : QuestionnaireTopics::all())
        m_topics->addItem(topic.caption);
    // With no current entry the combo box shows its placeholder text, the prompt, instead of a
    // topic.
    m_topics->setCurrentIndex(-1);
    m_topics->setFont(Theme::font(Theme::sans, true));
    colour(m_topics, Theme::pink, Theme::background);
    QPalette prompt = m_topics->palette();
    // The prompt is drawn with a palette role of its own, so the text colour set above does not
    // reach it.
    prompt.setColor(QPalette::PlaceholderText, Theme::pink);
    m_topics->setPalette(prompt);
    m_topics->installEventFilter(this);
    // activated is sent only for a choice made by the user, and also when the same entry is chosen
    // again; choosing the present topic therefore builds its questionnaire anew.
    connect(m_topics, &QComboBox::activated, this, &QuestionnaireScreen::chooseTopic);

    m_back = place(new ButtonLabel(backCaption, Theme::lilac, this), QuestionnaireLayout::back);
    m_back->setObjectName(QStringLiteral("Labtorno"));
    m_back->setWordWrap(true);
    m_back->setFont(Theme::font(Theme::sans, true));
    connect(m_back, &ButtonLabel::clicked, this, &QuestionnaireScreen::backToTimeline);
    // Needs m_back to exist already, since it is aligned there together with the common labels.
    addCommonLabels();

    m_strip = place(new PictureStrip(stripPictures(m_slides), this), QuestionnaireLayout::pictureStrip);
    m_review = new SlideReview(*this);
    // Back where the pupil was: the "Rivedi" that opened the slide.
    connect(m_review, &SlideReview::closed, this, [this] {
        // The pointer is null until a review has been opened and becomes null again if the label
        // is deleted. A hidden label is no use for the keyboard either, so in these cases the
        // screen itself takes the focus.
        if (m_reviewOpener && m_reviewOpener->isVisible())
            m_reviewOpener->setFocus(Qt::OtherFocusReason);
        else
            setFocus();
    });

    build();
}

// The labels every activity screen repeats, with this screen's places and colours.
void QuestionnaireScreen::addCommonLabels()
{
    CommonLabels common(*this, m_context);
    ButtonLabel* archive = common.archive({QuestionnaireLayout::archive, Theme::lilac, Theme::magenta});
    ButtonLabel* menu = common.menu({QuestionnaireLayout::menu, Theme::pink, Theme::hoverRed});
    ButtonLabel* exit = common.exit(QStringLiteral("Esco"), {QuestionnaireLayout::exit, Theme::lilac, Theme::hoverRed});
    common.speakers(QStringLiteral("Label3"), QStringLiteral("Label4"), QuestionnaireLayout::speakers);

    for (ButtonLabel* l : {m_back, archive, menu, exit})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setReadingAreas(
        {QuestionnaireLayout::statementsArea, QuestionnaireLayout::checkArea, QuestionnaireLayout::commandsArea});
}

void QuestionnaireScreen::build()
{
    const ResultsSession& results = m_context.results;
    // The model gets the topic from the shared state, a function that looks up the row of an
    // argomento in the results session, and the references that name the slide of each statement.
    const bool built = m_questionnaire.build(
        m_context.state.currentTopic,
        [&results](const QString& argomento) { return results.questionBankRow(argomento); }, &m_references);
    // Title, rows and score are refreshed even after a failed build, so the controls agree with
    // what m_questionnaire now holds.
    m_title->setText(m_questionnaire.title());
    showRows();
    showScore();
    if (!built) {
        // In the constructor the screen is not visible yet, so the flag keeps the message for
        // showEvent(). When the topic is changed on the visible screen, the message comes at once.
        m_problemToShow = true;
        if (isVisible())
            reportProblem();
    }
}

void QuestionnaireScreen::reportProblem()
{
    // Cleared before the message opens, so a show event arriving meanwhile does not report the
    // same problem again.
    m_problemToShow = false;
    MessageBox::inform(this, m_questionnaire.problem());
}

void QuestionnaireScreen::resizeEvent(QResizeEvent* event)
{
    // scale() is read below only after the base class has handled the new size.
    Screen::resizeEvent(event);
    // The style draws the boxes at a fixed size; they grow with the canvas like everything else.
    const QString side = QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }")
                             .arg(std::max(13, int(std::lround(QuestionnaireLayout::boxSide * scale()))));
    // The side never falls below 13 pixels: at a scale of 1.5 it is 20 * 1.5 = 30, but at 0.5 the
    // computed 10 is raised to 13.
    for (Row& row : m_rows)
        for (QCheckBox* box : {row.vero, row.falso})
            box->setStyleSheet(side);
}

void QuestionnaireScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (m_problemToShow)
        reportProblem();
}

void QuestionnaireScreen::chooseTopic(int index)
{
    // An index of -1 stands for no entry, and the upper bound keeps the lookup below inside the
    // array.
    if (index < 0 || index >= QuestionnaireTopics::count)
        return;
    // build() takes its topic from the shared state and not from an argument, so the key must be
    // stored before the call. It is the key that is stored, not the caption shown in the list.
    m_context.state.currentTopic = QuestionnaireTopics::all()[index].key;
    build();
}

void QuestionnaireScreen::click(int slot, Questionnaire::Box box)
{
    // Qt has already toggled the box that was clicked. The model then works out the answer, and
    // showRows() sets both boxes from the slot, so the model has the last word on what is ticked.
    m_questionnaire.click(slot, box);
    showRows();
}

void QuestionnaireScreen::check()
{
    // Only a scored check goes on to the display and the save. An incomplete one leaves score and
    // rows as they are and just tells the pupil, and one without a questionnaire does nothing.
    switch (m_questionnaire.check()) {
    case Questionnaire::CheckResult::NotBuilt:
        return;
    case Questionnaire::CheckResult::Incomplete:
        MessageBox::inform(this, Questionnaire::incompleteMessage);
        return;
    case Questionnaire::CheckResult::Scored:
        break;
    }
    showScore();
    // The rows are refreshed as well, because the wrong marks and the offers of a review are read
    // from the model there.
    showRows();
    // The score is on the screen before the save, which may wait up to three seconds for a stalled server.
    repaint();
    m_context.results.save(Schema::ResultsTable::Questionari,
                           m_questionnaire.resultFields(QDateTime::currentDateTime()), m_questionnaire.answers());
}

// Copies the whole state of the model into the controls, and is called after each build, click and
// scored check. Nothing is read back from the widgets, so a change made only to a widget is lost
// at the next call.
void QuestionnaireScreen::showRows()
{
    const bool built = m_questionnaire.isBuilt();
    for (int i = 0; i < Questionnaire::slotCount; ++i) {
        const Questionnaire::Slot& slot = m_questionnaire.slot(i);
        Row& row = m_rows[i];
        row.statement->setText(slot.text);
        colour(row.statement, Theme::lilac, slot.wrong ? wrongRow : Theme::darkGrey);
        // The red background says nothing to a screen reader, so the name of a wrong row says it
        // in words.
        row.statement->setAccessibleName(slot.wrong ? QStringLiteral("Risposta sbagliata: %1").arg(slot.text)
                                                    : slot.text);
        row.vero->setChecked(slot.vero);
        row.falso->setChecked(slot.falso);
        // On screen the V box carries just a number and the F box nothing, so their names repeat
        // the statement they answer.
        row.vero->setAccessibleName(QStringLiteral("Vero: %1").arg(slot.text));
        row.falso->setAccessibleName(QStringLiteral("Falso: %1").arg(slot.text));
        row.vero->setEnabled(built);
        row.falso->setEnabled(built);
        row.review->setVisible(m_questionnaire.offersReview(i));
        row.review->setAccessibleName(QStringLiteral("Rivedi la diapositiva: %1").arg(slot.text));
    }
    m_check->setEnabled(built);
}

void QuestionnaireScreen::showScore()
{
    m_score->setText(m_questionnaire.scoreText());
    const std::optional<int> score = m_questionnaire.score();
    // Seven right answers out of ten slots read "Risposte giuste: 7 su 10"; without a score the
    // name is the bare caption.
    m_score->setAccessibleName(
        score ? QStringLiteral("Risposte giuste: %1 su %2").arg(*score).arg(Questionnaire::slotCount)
              : QStringLiteral("Risposte giuste"));
    // Sent after the name is set, so a screen reader that asks for it on this event gets the new
    // score.
    QAccessibleEvent changed(m_score, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void QuestionnaireScreen::openReview(int slot)
{
    if (!m_questionnaire.offersReview(slot))
        return;
    const Questionnaire::Slot& s = m_questionnaire.slot(slot);
    // Remembered for the handler of SlideReview::closed, which gives the focus back to this label.
    m_reviewOpener = m_rows[slot].review;
    m_review->open(s.text, m_slides.chapterSlide(m_questionnaire.chapterEra(), s.slide));
}

void QuestionnaireScreen::backToTimeline()
{
    for (Row& row : m_rows)
        row.statement->clear();
    m_title->clear();
    // The time line is shown first, so the screen on display is not the one being destroyed.
    // Destroying comes last, and no member may be used after it.
    m_context.navigator.showScreen(ScreenNames::timeline);
    m_context.navigator.destroyScreen(ScreenNames::questionnaire);
}

bool QuestionnaireScreen::focusNextPrevChild(bool next)
{
    // While a slide is reviewed only its closing label takes the keyboard.
    if (m_review->isVisible()) {
        // The covered controls can still take the focus, so Tab would wander among them unseen.
        // Returning true tells Qt that the move is done.
        m_review->closeLabel()->setFocus();
        return true;
    }
    return Screen::focusNextPrevChild(next);
}

bool QuestionnaireScreen::moveAmongBoxes(QObject* watched, int key)
{
    for (int i = 0; i < Questionnaire::slotCount; ++i) {
        const bool onVero = watched == m_rows[i].vero;
        if (!onVero && watched != m_rows[i].falso)
            continue;
        int row = i;
        bool vero = onVero;
        // Left means V and Right means F wherever the focus is, so Left on a V box stays there.
        // Down on the V box of row 3 goes to that of row 4; at the first and last rows the clamp
        // keeps the focus in place. Any other key is refused, so Space still ticks the box.
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            vero = key == Qt::Key_Left;
        else if (key == Qt::Key_Up || key == Qt::Key_Down)
            row = std::clamp(i + (key == Qt::Key_Down ? 1 : -1), 0, Questionnaire::slotCount - 1);
        else
            return false;
        QCheckBox* to = vero ? m_rows[row].vero : m_rows[row].falso;
        // Only the focus moves: unlike the arrows in a group of real radio buttons, this ticks
        // nothing, so no answer changes on the way.
        to->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool QuestionnaireScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != m_topics &&
        moveAmongBoxes(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    // A closed drop-down changes the topic only through its list: arrows, letters and the wheel would
    // otherwise rebuild the questionnaire and lose the pupil's answers at a stray key.
    if (watched == m_topics && !m_topics->view()->isVisible()) {
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool opens =
                key->key() == Qt::Key_Space || key->key() == Qt::Key_F4 ||
                ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
            const bool moves = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            // Every other key ends here while the list is closed, Enter and Escape included. Tab
            // and Backtab pass, so the keyboard can still leave the drop-down.
            if (!opens && !moves)
                return true;
        }
    }
    return Screen::eventFilter(watched, event);
}
