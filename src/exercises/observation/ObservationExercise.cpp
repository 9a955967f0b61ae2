// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/observation/ObservationExercise.h"

// Keeps the pupil's work on one exercise: load() points m_exercise at a definition and sizes
// m_selected to its statements, setSelected() fills the flags, and check() compares them with the
// definition and keeps the two numbers to show. Flags and statements share one index, so both must
// change together, as load() does. With any other subject nothing is loaded, and check() returns
// nullopt until a choice succeeds.
ObservationExercise::ObservationExercise(const QString& observeSubject)
{
    if (observeSubject == ObservationContent::subject)
        load(ObservationContent::exercises().front().key);
}

bool ObservationExercise::load(const QString& key)
{
    const ObservationDefinition* definition = ObservationContent::exercise(key);
    if (!definition)
        return false;
    m_exercise = definition;
    m_selected.assign(size_t(definition->maximum()), false);
    return true;
}

bool ObservationExercise::choose(const QString& key)
{
    // Tested before the resets, so that an unknown key leaves the numbers shown as they were,
    // along with the exercise and its selection.
    if (!ObservationContent::exercise(key))
        return false;
    m_shownPoints.reset();
    m_shownMaximum.reset();
    return load(key);
}

bool ObservationExercise::setSelected(int statement, bool selected)
{
    if (statement < 0 || statement >= statementCount())
        return false;
    m_selected[size_t(statement)] = selected;
    return true;
}

bool ObservationExercise::isSelected(int statement) const
{
    return statement >= 0 && statement < statementCount() && m_selected[size_t(statement)];
}

std::optional<ObservationExercise::CheckResult> ObservationExercise::check()
{
    if (!m_exercise)
        return std::nullopt;
    CheckResult result;
    result.observation = m_exercise->key;
    result.maximum = m_exercise->maximum();
    for (int i = 0; i < statementCount(); ++i) {
        // Right means that flag and key agree, so a false statement left unselected earns its
        // point too: an untouched "velandoria1" scores 4 of 9.
        const bool right = m_selected[size_t(i)] == m_exercise->statements[size_t(i)].correct;
        result.points += right ? 1 : 0;
        result.answers.push_back({m_exercise->key, QString::number(i + 1),
                                  m_selected[size_t(i)] ? QStringLiteral("1") : QStringLiteral("0"), right});
    }
    m_shownPoints = result.points;
    m_shownMaximum = result.maximum;
    return result;
}

Schema::FieldValues ObservationExercise::fieldValues(const CheckResult& result, const QDateTime& moment)
{
    // Looked up from the result's own key, as a static method has no m_exercise; an unknown key
    // yields no fields.
    const ObservationDefinition* definition = ObservationContent::exercise(result.observation);
    if (!definition)
        return {};
    return {{definition->pointsField, result.points},
            {definition->maximumField, result.maximum},
            {definition->dateField, moment}};
}
