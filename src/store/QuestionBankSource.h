// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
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

// The text of a content file. A teacher's editor may have saved it as Latin-1 rather than UTF-8: a line that
// is not UTF-8 is read as Latin-1, so its letters still show right, and *notUtf8Line is the first such line
// (0 when there is none), for the reader to name.
QString contentText(const QByteArray& bytes, int* notUtf8Line);

struct QuestionBankSource {
    std::vector<QuestionBankTopic> topics;
    QStringList errors; // "file:line: what is wrong"

    // Reads every *.txt of the folder, in file-name order.
    static QuestionBankSource readFolder(const QString& folder);
    static QuestionBankTopic parse(const QString& text, const QString& fileName, QStringList* errors);
};
