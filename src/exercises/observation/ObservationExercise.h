// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "exercises/observation/ObservationContent.h"
#include "store/Answer.h"
#include "store/Schema.h"

// The state and rules of the observation screen "FOsserva": the exercise on screen, which statements the
// pupil selected, the check and the two numbers shown.
class ObservationExercise final {
public:
    struct CheckResult {
        QString observation;
        int points = 0;
        int maximum = 0;
        Answers answers; // every statement: picked (1) or not (0), judged right or wrong
    };

    // Opens on the first exercise of the subject; a subject without exercises loads nothing.
    explicit ObservationExercise(const QString& observeSubject);

    // Loads an exercise with nothing selected.
    bool load(const QString& key);
    // The pupil's choice in the drop-down: the numbers shown are empty until the next check.
    bool choose(const QString& key);

    const ObservationDefinition* exercise() const { return m_exercise; }
    QString currentObservation() const { return m_exercise ? m_exercise->key : QString(); }
    int statementCount() const { return int(m_selected.size()); }

    bool setSelected(int statement, bool selected);
    bool isSelected(int statement) const;

    // One point for every statement judged right: a correct one selected, a wrong one left out.
    std::optional<CheckResult> check();
    // "0" and "0" when the screen opens; empty after a choice until the next check.
    std::optional<int> shownPoints() const { return m_shownPoints; }
    std::optional<int> shownMaximum() const { return m_shownMaximum; }

    // What a check writes into the pupil's row of "osserva".
    static Schema::FieldValues fieldValues(const CheckResult& result, const QDateTime& moment);

private:
    const ObservationDefinition* m_exercise = nullptr;
    std::vector<bool> m_selected;
    std::optional<int> m_shownPoints = 0;
    std::optional<int> m_shownMaximum = 0;
};
