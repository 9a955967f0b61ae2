// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The question bank as teachers write it: one text file per topic with ten V/F statements, each naming the
// slide of its chapter that teaches it.
struct QuestionBankTopic {
    static constexpr int statementCount = 10;

    QString key;       // the currentTopic value
    QString argomento; // the title the questionnaire shows
    std::array<QString, statementCount> statements;
    std::array<bool, statementCount> isTrue{};
    std::array<int, statementCount> slides{}; // index of the slide in the topic's chapter
};

struct QuestionBankSource {
    std::vector<QuestionBankTopic> topics;
    QStringList errors; // "file:line: what is wrong"

    // Reads every *.txt of the folder, in file-name order.
    static QuestionBankSource readFolder(const QString& folder);
    static QuestionBankTopic parse(const QString& text, const QString& fileName, QStringList* errors);
};
