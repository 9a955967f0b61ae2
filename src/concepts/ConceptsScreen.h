// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>
#include <vector>

#include "app/Activity.h"
#include "app/Navigator.h"
#include "concepts/ConceptExercise.h"
#include "ui/Screen.h"

class ButtonLabel;
class QCheckBox;
class QLabel;
class QPushButton;
class ReadAloudButton;

// The conceptualization screen "fconcetti": a text drawn from the chosen group, the four questions, the
// overconcepts and their concepts, and the counters. The exercise decides everything; this screen shows it,
// forwards the clicks and hands the totals to the results session, which stores them when the pupil leaves.
class ConceptsScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(ConceptsScreen)

public:
    static const Activity& activity();

    explicit ConceptsScreen(ScreenContext& context, QWidget* parent = nullptr);

    const ConceptExercise& exercise() const { return m_exercise; }

protected:
    // F1 opens the help, as its button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildText();
    void buildQuestions();
    void buildChoices();
    void buildCounters();
    void buildCommands();
    void buildCommonLabels();
    void refresh();

    ScreenContext& m_context;
    ConceptExercise m_exercise;
    QLabel* m_text = nullptr;
    ReadAloudButton* m_readText = nullptr;
    QLabel* m_overconceptsToFind = nullptr;
    QLabel* m_conceptsToFind = nullptr;
    std::array<std::vector<QCheckBox*>, conceptQuestionCount> m_options;
    std::vector<ButtonLabel*> m_overconcepts;
    std::array<ButtonLabel*, ConceptCatalogue::conceptBoxCount> m_boxes{};
    std::vector<std::pair<QLabel*, QString>> m_counters; // the label and what it counts, for its name
    std::vector<QPushButton*> m_groups;
    QPushButton* m_help = nullptr;
    ReadAloudButton* m_readHelp = nullptr;
    QPushButton* m_next = nullptr;
};
