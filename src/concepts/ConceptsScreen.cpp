// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "concepts/ConceptsScreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/CommonLabels.h"
#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "concepts/ConceptsLayout.h"
#include "session/ResultsSession.h"
#include "speech/ReadAloud.h"
#include "speech/ReadAloudButton.h"
#include "ui/Accessibility.h"
#include "ui/BackgroundShape.h"
#include "ui/ButtonLabel.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

namespace {

// Builds a fixed-layout quiz screen once, in the constructor, and from then on repaints it from
// m_exercise. A click on an answer, a choice, a group or the next-exercise button calls the
// exercise and then refresh(), which copies the whole state back into the widgets. The builders
// fill the widget containers in catalogue order, so a position in a container is also the index
// the exercise expects. They must run before setTabChain() and refresh(), which walk those
// containers. Going to the menu or the archive calls savePending() first.
const QColor paleGreen{0x80, 0xFF, 0x80};
const QColor paleYellow{0xFF, 0xFF, 0x80};
const QColor lightGrey{0xE0, 0xE0, 0xE0};

// Where each question's frame stands, left to right: Tempo comes before Luogo on the screen.
struct FramePlace {
    ConceptQuestion question;
    QString objectName;
    CanvasPlace place;
    QStringList optionNames; // check boxes, top to bottom
};
const std::array<FramePlace, conceptQuestionCount>& framePlaces()
{
    static const std::array<FramePlace, conceptQuestionCount> places = {{
        {ConceptQuestion::Periodo, "FramePeriodo", ConceptsLayout::periodFrame, {"Check1", "Check2"}},
        {ConceptQuestion::Durata, "FrameDurata", ConceptsLayout::durationFrame, {"Check3", "Check7", "Check4"}},
        {ConceptQuestion::Tempo, "FrameTempo", ConceptsLayout::timeFrame, {"Check8", "Check9"}},
        {ConceptQuestion::Luogo, "FrameLuogo", ConceptsLayout::placeFrame, {"Check5", "Check6"}},
    }};
    return places;
}

struct CounterPlace {
    QString objectName;
    QString meaning; // read out before the number
    int ConceptCounters::*value;
    CanvasPlace place;
    QColor background;
    QColor text;
};
const std::array<CounterPlace, 10>& counterPlaces()
{
    using C = ConceptCounters;
    namespace L = ConceptsLayout;
    static const std::array<CounterPlace, 10> places = {{
        {"Label5", "Sovraconcetti giusti in questo esercizio", &C::label5, L::overconceptsRight, paleGreen, Qt::black},
        {"Label6", "Sovraconcetti sbagliati in questo esercizio", &C::label6, L::overconceptsWrong, paleGreen,
         Qt::black},
        {"Label7", "Concetti giusti in questo esercizio", &C::label7, L::conceptsRight, paleYellow, Qt::black},
        {"Label8", "Concetti sbagliati in questo esercizio", &C::label8, L::conceptsWrong, paleYellow, Qt::black},
        {"Label15", "Totale dei sovraconcetti giusti", &C::label15, L::totalOverconceptsRight, Theme::darkGrey,
         Qt::white},
        {"Label17", "Totale dei sovraconcetti sbagliati", &C::label17, L::totalOverconceptsWrong, Theme::darkGrey,
         Theme::lightRed},
        {"Label16", "Totale dei concetti giusti", &C::label16, L::totalConceptsRight, Theme::darkGrey, Qt::white},
        {"Label18", "Totale dei concetti sbagliati", &C::label18, L::totalConceptsWrong, Theme::darkGrey,
         Theme::lightRed},
        {"Label23", "Risposte giuste alle quattro domande", &C::label23, L::answersRight, lightGrey, Qt::black},
        {"Label24", "Risposte sbagliate alle quattro domande", &C::label24, L::answersWrong, lightGrey,
         Theme::hoverRed},
    }};
    return places;
}

// The screen's captions keep to one line.
const Theme::LabelLook left(Qt::AlignLeft | Qt::AlignVCenter, QColor(), true, false);
const Theme::LabelLook centred(Qt::AlignCenter, QColor(), true, false);

Theme::LabelLook centredOn(const QColor& background)
{
    return {Qt::AlignCenter, background, true, false};
}

// Check boxes keep black captions when disabled, so an answered question stays readable.
void setBackground(QWidget* widget, const QColor& colour)
{
    // Starts from the widget's own palette so that the roles not set here keep their colours.
    QPalette p = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Window and Button both get the colour, so the fill is right whichever of them the widget
        // uses as its background role.
        p.setColor(group, QPalette::Window, colour);
        p.setColor(group, QPalette::Button, colour);
        p.setColor(group, QPalette::WindowText, Qt::black);
    }
    widget->setPalette(p);
    // The palette only names the colour; this makes Qt fill the widget's rectangle with it.
    widget->setAutoFillBackground(true);
}

// The caller supplies the resting colour because it differs by kind: pale green for overconcepts,
// pale yellow for concept boxes.
QColor colourOf(ChoiceState state, const QColor& rest)
{
    switch (state) {
    case ChoiceState::Right:
        return Theme::magenta;
    case ChoiceState::Wrong:
        return Theme::hoverRed;
    case ChoiceState::Rest:
        // Leaves the switch for the shared return. Without a default label, a compiler can warn
        // when a new state is added and not handled.
        break;
    }
    return rest;
}

// Puts the state into words for a screen reader, which can't convey the background colour. The
// empty string for Rest also clears a description left by an earlier state.
QString stateWord(ChoiceState state)
{
    switch (state) {
    case ChoiceState::Right:
        return QStringLiteral("giusto");
    case ChoiceState::Wrong:
        return QStringLiteral("sbagliato");
    case ChoiceState::Rest:
        break;
    }
    return QString();
}

} // namespace

const Activity& ConceptsScreen::activity()
{
    static const Activity activity{QStringLiteral("concetti"),
                                   ScreenNames::concepts,
                                   Schema::ResultsTable::Concetti,
                                   {},
                                   [](ScreenContext& context) { return new ConceptsScreen(context); }};
    return activity;
}

ConceptsScreen::ConceptsScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::concepts, Theme::darkGrey, fullCanvas, parent), m_context(context), m_exercise(context.random)
{
    setWindowTitle(QStringLiteral("ESERCIZI DI CONCETTUALIZZAZIONE"));
    for (const ConceptCatalogue::Problem& problem : m_exercise.catalogue().problems())
        qWarning("%s", qPrintable(problem.toString()));
    buildText();
    buildQuestions();
    buildChoices();
    buildCounters();
    buildCommands();
    buildCommonLabels();
    refresh();
}

void ConceptsScreen::buildText()
{
    place(Theme::textLabel(this, QStringLiteral("Label21"), QString(), Theme::lilac,
                           {Qt::AlignLeft | Qt::AlignVCenter, Theme::lilac, true, false}),
          ConceptsLayout::textBar);
    m_text = place(Theme::textLabel(this, QStringLiteral("Label1"), QString(), Qt::black,
                                    {Qt::AlignLeft | Qt::AlignVCenter, Theme::lilac}),
                   ConceptsLayout::text);
    m_text->setFont(Theme::font(Theme::serif));
    m_text->setMargin(8);
    // Focus on the text lets a screen reader read it from the keyboard.
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setFocusPolicy(Qt::StrongFocus);
    m_text->setAccessibleName(QStringLiteral("Testo da leggere"));
    Accessibility::exposeText(m_text);
    m_readText = place(new ReadAloudButton(m_text, this), ConceptsLayout::readText);

    place(Theme::textLabel(this, QString(), QStringLiteral("Devi trovare"), Qt::white, left), ConceptsLayout::mustFind);
    m_overconceptsToFind =
        place(Theme::textLabel(this, QStringLiteral("Label11"), QString(), Qt::black, centredOn(paleGreen)),
              ConceptsLayout::overconceptsToFind);
    place(Theme::textLabel(this, QString(), QStringLiteral("sovraconcetti"), Qt::white, left),
          ConceptsLayout::overconceptsWord);
    place(Theme::textLabel(this, QString(), QStringLiteral("e"), Qt::white,
                           {Qt::AlignRight | Qt::AlignVCenter, QColor(), true, false}),
          ConceptsLayout::andWord);
    m_conceptsToFind =
        place(Theme::textLabel(this, QStringLiteral("Label12"), QString(), Qt::black, centredOn(paleYellow)),
              ConceptsLayout::conceptsToFind);
    place(Theme::textLabel(this, QString(), QStringLiteral("concetti"), Qt::white, left), ConceptsLayout::conceptsWord);

    place(Theme::textLabel(this, QString(), QStringLiteral("prima, però, rispondi qui sotto..."), Theme::pink,
                           {Qt::AlignLeft | Qt::AlignVCenter, QColor(), false, false}),
          ConceptsLayout::answerFirst);
}

void ConceptsScreen::buildQuestions()
{
    const ConceptCatalogue& catalogue = m_exercise.catalogue();
    for (const FramePlace& where : framePlaces()) {
        const QuestionDefinition& question = catalogue.question(where.question);
        auto* frame = place(new QGroupBox(question.caption, this), where.place);
        frame->setObjectName(where.objectName);
        QPalette p = frame->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        frame->setPalette(p);
        frame->setFont(Theme::font(Theme::sans, true));

        std::vector<QCheckBox*>& boxes = m_options[int(where.question)];
        for (int i = 0; i < int(question.options.size()); ++i) {
            auto* box = new QCheckBox(question.options[i].caption, frame);
            box->setObjectName(i < where.optionNames.size() ? where.optionNames[i] : QString());
            // Only the family: the boxes take the frame's bold.
            box->setFont(QFont(Theme::sans));
            box->setAccessibleName(question.caption + QStringLiteral(": ") + question.options[i].caption.trimmed());
            place(box, ConceptsLayout::option(where.place.rect, i));
            connect(box, &QCheckBox::clicked, this, [this, q = where.question, i] {
                m_exercise.answer(q, i);
                refresh();
            });
            boxes.push_back(box);
        }
    }

    place(Theme::textLabel(this, QString(), QStringLiteral("Risultati"), Qt::white, centred),
          ConceptsLayout::resultsCaption);
    place(Theme::textLabel(this, QString(), QStringLiteral("Giusti"), Qt::white, centred),
          ConceptsLayout::answersRightCaption);
    place(Theme::textLabel(this, QString(), QStringLiteral("Sbagliati"), Theme::lightRed, centred),
          ConceptsLayout::answersWrongCaption);
}

void ConceptsScreen::buildChoices()
{
    place(Theme::textLabel(this, QString(), QStringLiteral("S  O  V  R  A  C  O  N  C  E  T  T  I"),
                           QColor(0x00, 0xFF, 0x00), centredOn(Qt::black)),
          ConceptsLayout::overconceptsBanner);
    const auto& overconcepts = m_exercise.catalogue().overconcepts();
    for (int i = 0; i < int(overconcepts.size()); ++i) {
        const QString& name = overconcepts[i].name;
        auto* label = new ButtonLabel(name, Qt::black, this);
        label->setObjectName(i == 6 ? QStringLiteral("Labavvenimenti") : QStringLiteral("lab") + name);
        label->setHoverColour(QColor());
        label->setAccessibleName(QStringLiteral("Sovraconcetto ") + name);
        label->setFont(Theme::font(Theme::sans, true));
        place(label, inGrid(ConceptsLayout::firstOverconcept, i, ConceptsLayout::choicesPerRow,
                            ConceptsLayout::overconceptPitch));
        connect(label, &ButtonLabel::clicked, this, [this, i] {
            m_exercise.chooseOverconcept(i);
            refresh();
        });
        m_overconcepts.push_back(label);
    }

    place(Theme::textLabel(this, QString(), QStringLiteral("C  O  N  C  E  T  T  I"), Theme::yellow,
                           centredOn(Qt::black)),
          ConceptsLayout::conceptsBanner);
    for (int i = 0; i < ConceptCatalogue::conceptBoxCount; ++i) {
        auto* box = new ButtonLabel(QString(), Qt::black, this);
        box->setObjectName(QStringLiteral("Label3_%1").arg(i));
        box->setHoverColour(QColor());
        box->setFont(QFont(Theme::sans));
        place(box,
              inGrid(ConceptsLayout::firstConcept, i, ConceptsLayout::choicesPerRow, ConceptsLayout::conceptPitch));
        connect(box, &ButtonLabel::clicked, this, [this, i] {
            m_exercise.chooseConcept(i);
            refresh();
        });
        m_boxes[i] = box;
    }
}

void ConceptsScreen::buildCounters()
{
    namespace L = ConceptsLayout;
    place(Theme::textLabel(this, QString(), QStringLiteral("Giusti"), Qt::white, centred), L::rightCaption);
    place(Theme::textLabel(this, QString(), QStringLiteral("Sbagliati"), Qt::white, centred), L::wrongCaption);
    place(Theme::textLabel(this, QString(), QStringLiteral("Sovraconcetti"), paleGreen, left), L::overconceptsRow);
    place(Theme::textLabel(this, QString(), QStringLiteral("Concetti"), paleYellow, left), L::conceptsRow);
    place(Theme::textLabel(this, QString(), QStringLiteral("Tot Giusti"), Qt::white, centred), L::totalRightCaption);
    place(Theme::textLabel(this, QString(), QStringLiteral("Tot Sbagli"), Theme::lightRed, centred),
          L::totalWrongCaption);
    place(Theme::textLabel(this, QString(), QStringLiteral("Sovraconcetti"), paleGreen, left), L::totalOverconceptsRow);
    place(Theme::textLabel(this, QString(), QStringLiteral("Concetti"), paleYellow, left), L::totalConceptsRow);

    for (const CounterPlace& where : counterPlaces()) {
        QLabel* label = place(
            Theme::textLabel(this, where.objectName, QString(), where.text, centredOn(where.background)), where.place);
        if (where.background == Theme::darkGrey)
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        Accessibility::exposeValue(label);
        m_counters.emplace_back(label, where.meaning);
    }
}

void ConceptsScreen::buildCommands()
{
    const auto& groups = ConceptCatalogue::groups();
    const QStringList names = {QStringLiteral("cmd1"), QStringLiteral("cmd2"), QStringLiteral("cmd3"),
                               QStringLiteral("cmd0")};
    for (int g = 0; g < int(groups.size()); ++g) {
        auto* button = place(new QPushButton(groups[g].caption, this),
                             stepped(ConceptsLayout::firstGroup, g, ConceptsLayout::groupStep));
        button->setObjectName(names[g]);
        button->setAccessibleName(QStringLiteral("Gruppo %1: testi da %2 a %3")
                                      .arg(groups[g].caption)
                                      .arg(groups[g].first)
                                      .arg(groups[g].last));
        connect(button, &QPushButton::clicked, this, [this, g] {
            m_exercise.chooseGroup(g);
            refresh();
        });
        m_groups.push_back(button);
    }
    m_help = place(new QPushButton(QStringLiteral("? Aiuto ?"), this), ConceptsLayout::help);
    m_help->setObjectName(QStringLiteral("cmdaiuto"));
    m_help->setAccessibleName(QStringLiteral("Aiuto: come si svolge l'esercizio"));
    connect(m_help, &QPushButton::clicked, this,
            [this] { MessageBox::inform(this, m_exercise.catalogue().helpText()); });
    // The help shows in a message box: its control sits beside the button that opens it.
    m_readHelp =
        place(new ReadAloudButton(ReadAloudText::unshown(m_help, [this] { return m_exercise.catalogue().helpText(); }),
                                  this, ReadAloud::shared()),
              ConceptsLayout::readHelp);
    m_readHelp->setAccessibleDescription(QStringLiteral("Leggi l'aiuto"));

    m_next = place(new QPushButton(QStringLiteral("Esercizio successivo"), this), ConceptsLayout::next);
    m_next->setObjectName(QStringLiteral("Cmdnuovo"));
    connect(m_next, &QPushButton::clicked, this, [this] {
        m_exercise.nextExercise();
        refresh();
    });
}

// The controls every activity screen shares, with this screen's colours and its save before leaving.
void ConceptsScreen::buildCommonLabels()
{
    // Round-ended shapes behind the navigation labels, as the screen's layout draws them.
    place(new BackgroundShape(lightGrey, 0.5, this), ConceptsLayout::archiveShape);
    place(new BackgroundShape(Theme::background, 0.5, this), ConceptsLayout::exitShape);
    place(new BackgroundShape(Qt::black, 0.5, this), ConceptsLayout::menuShape);

    auto* archive = place(new ButtonLabel(QStringLiteral("Archivio dei risultati"), Theme::mediumBlue, this),
                          ConceptsLayout::archive);
    archive->setObjectName(QStringLiteral("LabArchivio"));
    auto* menu = place(new ButtonLabel(QStringLiteral("Menù"), Theme::pink, this), ConceptsLayout::menu);
    menu->setObjectName(QStringLiteral("Labmenù"));
    auto* exit = place(new ButtonLabel(QStringLiteral("      Esci"), Theme::lilac, this), ConceptsLayout::exit);
    exit->setObjectName(QStringLiteral("Labesci"));
    for (ButtonLabel* label : {archive, menu, exit})
        label->setFont(Theme::font(Theme::sans, true));

    connect(menu, &ButtonLabel::pressed, menu, [menu] { menu->setCaptionColour(QColor(0x0F, 0x00, 0x00)); });
    connect(menu, &ButtonLabel::released, menu, [menu] { menu->setCaptionColour(Theme::pink); });
    connect(menu, &ButtonLabel::clicked, &m_context.navigator, &Navigator::backToMenu);
    connect(exit, &ButtonLabel::clicked, &m_context.navigator, &Navigator::exitProgram);
    connect(archive, &ButtonLabel::clicked, this, [this] {
        m_context.state.requestedActivity = activity().key;
        if (m_context.results.isIdentified())
            m_context.navigator.openArchive();
        else
            m_context.navigator.showScreen(ScreenNames::identification);
    });

    CommonLabels(*this, m_context)
        .speakers(QStringLiteral("Label25"), QStringLiteral("Label26"), ConceptsLayout::speakers);
}

void ConceptsScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_help->click();
        return;
    }
    Screen::keyPressEvent(event);
}

void ConceptsScreen::refresh()
{
    const ConceptText& text = m_exercise.text();
    m_text->setText(text.text);
    m_overconceptsToFind->setText(QString::number(text.overconcepts.size()));
    m_conceptsToFind->setText(QString::number(text.concepts.size()));
    m_overconceptsToFind->setAccessibleName(
        QStringLiteral("Sovraconcetti da trovare: %1").arg(text.overconcepts.size()));
    m_conceptsToFind->setAccessibleName(QStringLiteral("Concetti da trovare: %1").arg(text.concepts.size()));

    for (int q = 0; q < conceptQuestionCount; ++q) {
        const auto question = ConceptQuestion(q);
        const bool answered = m_exercise.isAnswered(question);
        for (int o = 0; o < int(m_options[q].size()); ++o) {
            QCheckBox* box = m_options[q][o];
            const bool ticked = m_exercise.isTicked(question, o);
            const bool wrong = m_exercise.isMarkedWrong(question, o);
            box->setChecked(ticked);
            box->setEnabled(!answered);
            setBackground(box, wrong ? Theme::hoverRed : Theme::lilac);
            box->setAccessibleDescription(
                ticked ? (wrong ? QStringLiteral("risposta sbagliata") : QStringLiteral("risposta giusta"))
                       : QString());
        }
    }

    for (int i = 0; i < int(m_overconcepts.size()); ++i) {
        const ChoiceState state = m_exercise.overconceptState(i);
        m_overconcepts[i]->setBackgroundColour(colourOf(state, paleGreen));
        m_overconcepts[i]->setAccessibleDescription(state == ChoiceState::Right ? QStringLiteral("trovato")
                                                                                : stateWord(state));
    }

    const std::optional<int> shown = m_exercise.shownOverconcept();
    for (int i = 0; i < ConceptCatalogue::conceptBoxCount; ++i) {
        ButtonLabel* box = m_boxes[i];
        const bool visible = i < m_exercise.visibleBoxCount();
        if (visible) {
            const QString concept = m_exercise.boxCaption(i);
            box->setCaption(concept);
            box->setAccessibleName(QStringLiteral("Concetto ") + concept + QStringLiteral(", sotto ") +
                                   m_exercise.catalogue().overconcepts().at(*shown).name);
            box->setBackgroundColour(colourOf(m_exercise.boxState(i), paleYellow));
            box->setAccessibleDescription(stateWord(m_exercise.boxState(i)));
        }
        box->setVisible(visible);
    }

    const ConceptCounters counters = m_exercise.counters();
    for (size_t i = 0; i < m_counters.size(); ++i) {
        const int value = counters.*(counterPlaces()[i].value);
        m_counters[i].first->setText(QString::number(value));
        m_counters[i].first->setAccessibleName(m_counters[i].second + QStringLiteral(": ") + QString::number(value));
    }

    for (int g = 0; g < int(m_groups.size()); ++g)
        m_groups[g]->setEnabled(g != m_exercise.currentGroup());

    // archivia: the totals of the run, once something was found, wait in the session for the pupil who found it.
    if (const std::optional<Schema::FieldValues> values = m_exercise.archivia(QDateTime::currentDateTime()))
        m_context.results.hold(m_context.results.earn(Schema::ResultsTable::Concetti, *values));
}
