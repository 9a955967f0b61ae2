// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "concepts/ConceptExercise.h"

// Runs the exercise: draws a text from the chosen group, marks the answers, overconcepts and
// concepts picked for it, and counts right and wrong. chooseGroup() leads to nextExercise(), which
// clears the choices and draws; answer(), chooseOverconcept() and chooseConcept() then score
// against the current text, and concept boxes open only under a right overconcept. Some counts
// restart with each text and others run on; counters() joins them, and archivia() turns the
// running ones into a record. The comparison here covers the ten counters that counters() fills.
bool ConceptCounters::operator==(const ConceptCounters& o) const
{
    return label5 == o.label5 && label6 == o.label6 && label7 == o.label7 && label8 == o.label8 &&
           label15 == o.label15 && label17 == o.label17 && label16 == o.label16 && label18 == o.label18 &&
           label23 == o.label23 && label24 == o.label24;
}

ConceptExercise::ConceptExercise(RandomSource& random, const ConceptCatalogue& catalogue)
    : m_random(random), m_catalogue(catalogue)
{
    // Draws a first text, so that there is one to answer as soon as the object exists.
    chooseGroup(ConceptCatalogue::allTextsGroup);
}

void ConceptExercise::chooseGroup(int group)
{
    if (group < 0 || group >= int(ConceptCatalogue::groups().size()))
        return;
    m_group = group;
    // Choosing the group already in use also starts a new exercise; an index out of range changes
    // nothing.
    nextExercise();
}

void ConceptExercise::nextExercise()
{
    // The counts move into the totals before they are zeroed below. With 3 done and 2 current,
    // counters() gives 5 before and after. Concepts need no such step, as chooseConcept() adds to
    // their totals at once.
    m_overWrongDone += m_overWrong;
    m_overRightDone += m_overRight;
    m_chosenOverconcepts.clear();
    m_chosenConcepts.clear();
    hideBoxes();
    drawText();
    // A fresh exercise clears the check boxes without counting that as an answer.
    m_answers = {};
    m_overWrong = 0;
    m_overRight = 0;
    m_conceptRight = 0;
    m_conceptWrong = 0;
}

void ConceptExercise::drawText()
{
    const TextGroup& group = ConceptCatalogue::groups().at(m_group);
    RandomSource& random = m_random;
    random.reseedFromClock();
    const int span = group.last - group.first + 1;
    int drawn = 0;
    do {
        // For texts 16 to 29 the span is 14, so 0.5 gives 16 + 7 = 23. uniform() has to stay below
        // 1, or the number would pass the group's last text.
        drawn = group.first + int(random.uniform() * span);
    } while (drawn == m_previousText && span > 1);
    m_previousText = drawn;
    m_currentText = drawn;
}

void ConceptExercise::answer(ConceptQuestion question, int option)
{
    const QuestionDefinition& definition = m_catalogue.question(question);
    // Only the first answer to a question counts until the next exercise.
    if (isAnswered(question) || option < 0 || option >= int(definition.options.size()))
        return;
    m_answers[int(question)] = option;
    // The option is a position on screen, while the key holds codes, so the code is looked up
    // first.
    if (text().isRightCode(question, definition.options[option].code))
        ++m_questionsRight;
    else
        ++m_questionsWrong;
}

bool ConceptExercise::isTicked(ConceptQuestion question, int option) const
{
    return m_answers.at(int(question)) == option;
}

bool ConceptExercise::isMarkedWrong(ConceptQuestion question, int option) const
{
    if (!isTicked(question, option))
        return false;
    return !text().isRightCode(question, m_catalogue.question(question).options.at(option).code);
}

ChoiceState ConceptExercise::overconceptState(int index) const
{
    // The state is worked out from the chosen names, not stored. The index is not checked here
    // first: at() throws if it is out of range.
    const QString& name = m_catalogue.overconcepts().at(index).name;
    if (!m_chosenOverconcepts.contains(name))
        return ChoiceState::Rest;
    return text().overconcepts.contains(name) ? ChoiceState::Right : ChoiceState::Wrong;
}

void ConceptExercise::hideBoxes()
{
    // m_chosenConcepts is kept, so a concept already picked can't score again when its boxes are
    // reopened at rest.
    m_shown.reset();
    m_boxStates.fill(ChoiceState::Rest);
}

void ConceptExercise::chooseOverconcept(int index)
{
    if (index < 0 || index >= int(m_catalogue.overconcepts().size()))
        return;
    hideBoxes();
    const ChoiceState state = overconceptState(index);
    // A wrong overconcept picked again is not counted twice, but the boxes open until now stay
    // hidden.
    if (state == ChoiceState::Wrong)
        return;
    // Only the first pick scores; picking a right one again just shows its boxes.
    if (state == ChoiceState::Rest) {
        const QString& name = m_catalogue.overconcepts().at(index).name;
        m_chosenOverconcepts << name;
        if (!text().overconcepts.contains(name)) {
            ++m_overWrong;
            return;
        }
        ++m_overRight;
    }
    m_shown = index;
}

int ConceptExercise::visibleBoxCount() const
{
    if (!m_shown)
        return 0;
    // A list of 15 concepts shows 12 boxes, one of 5 shows 5.
    return std::min(int(m_catalogue.overconcepts().at(*m_shown).concepts.size()), ConceptCatalogue::conceptBoxCount);
}

QString ConceptExercise::boxCaption(int box) const
{
    if (box < 0 || box >= visibleBoxCount())
        return {};
    return m_catalogue.overconcepts().at(*m_shown).concepts.at(box);
}

void ConceptExercise::chooseConcept(int box)
{
    if (box < 0 || box >= visibleBoxCount())
        return;
    const QString concept = boxCaption(box);
    if (m_chosenConcepts.contains(concept))
        return;
    m_chosenConcepts << concept;
    // Concepts that are also right count here, so a text with 3 concepts and 1 more allowed can
    // reach 4 right.
    if (text().isRightConcept(concept)) {
        m_boxStates[box] = ChoiceState::Right;
        ++m_conceptRight;
        ++m_conceptRightTotal;
    } else {
        m_boxStates[box] = ChoiceState::Wrong;
        ++m_conceptWrong;
        ++m_conceptWrongTotal;
    }
}

ConceptCounters ConceptExercise::counters() const
{
    ConceptCounters c;
    c.label5 = m_overRight;
    c.label6 = m_overWrong;
    c.label7 = m_conceptRight;
    c.label8 = m_conceptWrong;
    c.label15 = m_overRightDone + m_overRight;
    c.label17 = m_overWrongDone + m_overWrong;
    c.label16 = m_conceptRightTotal;
    c.label18 = m_conceptWrongTotal;
    c.label23 = m_questionsRight;
    c.label24 = m_questionsWrong;
    return c;
}

std::optional<Schema::FieldValues> ConceptExercise::archivia(const QDateTime& now) const
{
    const ConceptCounters c = counters();
    // Without a right overconcept or concept there is no record, even if questions were answered
    // or wrong picks made. Nothing is reset, so a second call gives the same totals with its own
    // date.
    if (c.label15 == 0 && c.label16 == 0)
        return std::nullopt;
    return Schema::FieldValues{
        {QStringLiteral("spaziotempogiusti"), c.label23},
        {QStringLiteral("spaziotemposbagliati"), c.label24},
        {QStringLiteral("sovragiusti"), c.label15},
        {QStringLiteral("sovrasbagliati"), c.label17},
        {QStringLiteral("concettigiusti"), c.label16},
        {QStringLiteral("concettisbagliati"), c.label18},
        {QStringLiteral("data"), now},
    };
}
