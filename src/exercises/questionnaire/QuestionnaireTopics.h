// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <array>

// One questionnaire topic: what the drop-down shows, the currentTopic value, the title of its question-bank
// row and the two fields of `questionari` that a check writes.
struct QuestionnaireTopic final {
    QString caption;
    QString key;
    QString argomento;
    QString scoreField;
    QString dateField;
};

namespace QuestionnaireTopics {

constexpr int count = 8;

// In the order of the drop-down.
const std::array<QuestionnaireTopic, count>& all();
// Null for a value that is no topic.
const QuestionnaireTopic* find(const QString& key);
// The time-line era whose chapter ends in this topic's questionnaire; 0 when none does.
int chapterEra(const QString& key);

} // namespace QuestionnaireTopics
