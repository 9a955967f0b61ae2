// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "app/RandomSource.h"
#include "exercises/questionnaire/QuestionnaireTopics.h"
#include "store/Answer.h"
#include "store/Schema.h"
#include "store/StoredRow.h"

struct QuestionBankSource;

// The true/false questionnaire of one topic: ten statements of the question bank in shuffled order, the
// pupil's V and F boxes, the check with its score and red rows, and the result that a check stores.
class Questionnaire final {
public:
    static constexpr int slotCount = 10;
    // Statement k (1..10) of a question-bank row is the field at position k + 1, its key at k + 11.
    static constexpr int firstStatementField = 2;
    static constexpr int firstKeyField = 12;

    static inline const QString incompleteMessage =
        QStringLiteral("Non hai fornito TUTTE LE RISPOSTE.  Prima di continuare, controlla e completa le risposte.");

    enum class Box { Vero, Falso };
    enum class CheckResult { NotBuilt, Incomplete, Scored };

    struct Slot {
        QString text;
        int key = 0;    // 1: the statement is true
        int answer = 0; // 1: V; always the box clicked last, ticked or not
        bool vero = false;
        bool falso = false;
        bool wrong = false; // set by a check, cleared only by the next build
        int slide = -1;     // the chapter slide that teaches the statement; -1 when unknown
        int place = 0;      // 1..10, the statement's place in its question-bank row

        bool answered() const { return vero || falso; }
    };

    using RowLookup = std::function<std::optional<StoredRow>(const QString& argomento)>;

    explicit Questionnaire(RandomSource& random) : m_random(random) {}

    // Builds the questionnaire of a currentTopic value from its question-bank row. When the topic or its row
    // cannot be used the questionnaire stays empty, problem() says why and nothing can be checked or saved.
    // The references name the slide of each statement, matched by topic and text.
    bool build(const QString& currentTopic, const RowLookup& lookup, const QuestionBankSource* references = nullptr);

    void click(int slot, Box box);
    CheckResult check();
    // The score of the last successful check, under the topic this questionnaire was built for; empty before.
    Schema::FieldValues resultFields(const QDateTime& now) const;
    // Each statement as the last successful check found it; empty before.
    Answers answers() const;

    bool isBuilt() const { return m_topic != nullptr; }
    const QuestionnaireTopic* topic() const { return m_topic; }
    QString title() const { return m_title; }
    const Slot& slot(int index) const { return m_slots.at(index); }
    std::optional<int> score() const { return m_score; }
    QString scoreText() const { return m_score ? QString::number(*m_score) : QString(); }
    int unanswered() const { return m_unanswered; }
    QString problem() const { return m_problem; }
    // A red row whose statement names its slide offers to show that slide again.
    bool offersReview(int index) const { return m_slots.at(index).wrong && m_slots.at(index).slide >= 0; }
    // The era whose chapter holds the slides of this questionnaire; 0 when none is built.
    int chapterEra() const;

private:
    bool sceltadomande(const QString& currentTopic, const RowLookup& lookup, std::optional<StoredRow>* row);
    bool creamatrici(const StoredRow& row, const QuestionBankSource* references);
    void ordinecasuale();
    int verifica();
    void risultato();
    bool refuse(const QString& problem);

    RandomSource& m_random;
    const QuestionnaireTopic* m_topic = nullptr;
    QString m_title;
    std::array<Slot, slotCount> m_slots;
    std::optional<int> m_score;
    int m_unanswered = 0;
    QString m_problem;
};
