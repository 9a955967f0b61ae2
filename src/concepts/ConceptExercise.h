// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QStringList>

#include <array>
#include <optional>

#include "app/RandomSource.h"
#include "concepts/ConceptCatalogue.h"
#include "store/Schema.h"

// How an overconcept label or a concept box stands: at rest, chosen rightly (magenta), chosen wrongly (red).
enum class ChoiceState { Rest, Right, Wrong };

// The counters at the bottom of the screen, under the names the screen gives its labels.
struct ConceptCounters final {
    int label5 = 0;  // overconcepts found in this exercise
    int label6 = 0;  // overconcepts chosen wrongly in this exercise
    int label7 = 0;  // concepts found in this exercise
    int label8 = 0;  // concepts chosen wrongly in this exercise
    int label15 = 0; // total of overconcepts found
    int label17 = 0; // total of overconcepts chosen wrongly
    int label16 = 0; // total of concepts found
    int label18 = 0; // total of concepts chosen wrongly
    int label23 = 0; // total of right answers to the four questions
    int label24 = 0; // total of wrong answers to the four questions

    bool operator==(const ConceptCounters& other) const;
};

// The conceptualization exercise of fconcetti: one text drawn from the current group, the four questions,
// the overconcepts and concepts chosen, and the counters that run for the whole program run.
class ConceptExercise final {
public:
    // Starts as the screen does: group "Tutto", a first text drawn.
    // The random source draws the texts.
    explicit ConceptExercise(RandomSource& random, const ConceptCatalogue& catalogue = ConceptCatalogue::builtIn());

    const ConceptCatalogue& catalogue() const { return m_catalogue; }

    // Index into ConceptCatalogue::groups(); draws the next text.
    void chooseGroup(int group);
    void nextExercise();
    // A click on an option of a question; ignored once the question has its answer in this exercise.
    void answer(ConceptQuestion question, int option);
    // Index into the catalogue's overconcepts.
    void chooseOverconcept(int index);
    // A click on a concept box, 0 to 11; ignored when the box is hidden.
    void chooseConcept(int box);

    int currentGroup() const { return m_group; }
    int currentText() const { return m_currentText; }
    int previousText() const { return m_previousText; }
    const ConceptText& text() const { return m_catalogue.text(m_currentText); }

    bool isAnswered(ConceptQuestion question) const { return m_answers.at(int(question)).has_value(); }
    bool isTicked(ConceptQuestion question, int option) const;
    // Only the option clicked turns red; a wrong answer never shows the right one.
    bool isMarkedWrong(ConceptQuestion question, int option) const;

    ChoiceState overconceptState(int index) const;
    // The overconcept whose concepts the boxes show; none while the boxes are hidden.
    std::optional<int> shownOverconcept() const { return m_shown; }
    int visibleBoxCount() const;
    QString boxCaption(int box) const;
    ChoiceState boxState(int box) const { return m_boxStates.at(box); }

    ConceptCounters counters() const;

    // What the save writes into the pupil's row of concetti; nothing when the run found no overconcept and
    // no concept.
    std::optional<Schema::FieldValues> archivia(const QDateTime& now) const;

private:
    void hideBoxes();
    void drawText();

    RandomSource& m_random;
    const ConceptCatalogue& m_catalogue;
    int m_group = ConceptCatalogue::allTextsGroup;
    int m_currentText = 0;
    int m_previousText = 0;
    std::array<std::optional<int>, conceptQuestionCount> m_answers;
    QStringList m_chosenOverconcepts;
    QStringList m_chosenConcepts;
    std::optional<int> m_shown;
    std::array<ChoiceState, ConceptCatalogue::conceptBoxCount> m_boxStates{};

    int m_overRight = 0;
    int m_overWrong = 0;
    int m_overRightDone = 0;
    int m_overWrongDone = 0;
    int m_conceptRight = 0;
    int m_conceptWrong = 0;
    int m_conceptRightTotal = 0;
    int m_conceptWrongTotal = 0;
    int m_questionsRight = 0;
    int m_questionsWrong = 0;
};
