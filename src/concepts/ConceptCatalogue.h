// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The four classification questions, in the order of the answer key.
enum class ConceptQuestion { Periodo, Durata, Luogo, Tempo };
inline constexpr int conceptQuestionCount = 4;

struct QuestionOption final {
    int code;
    QString caption; // as the check box shows it, blanks included
};

struct QuestionDefinition final {
    QString caption;                     // the frame caption
    std::vector<QuestionOption> options; // top to bottom on screen

    // The index of the option with that code, if any.
    std::optional<int> optionWithCode(int code) const;
};

struct Overconcept final {
    QString name;
    QStringList concepts; // in the order of the concept boxes
};

// One exercise text and its answer key.
struct ConceptText final {
    QString text;
    std::array<int, conceptQuestionCount> key{}; // the right option's code, per question
    // Where a careful reader can fairly give another option, that option is right too.
    std::array<std::optional<int>, conceptQuestionCount> alsoRight{};
    QStringList overconcepts;
    QStringList concepts;
    // Concepts the text also speaks of: right when chosen, though not among those counted to be found.
    QStringList alsoRightConcepts;

    int keyCode(ConceptQuestion question) const { return key.at(int(question)); }
    bool isRightCode(ConceptQuestion question, int code) const
    {
        return code == keyCode(question) || alsoRight.at(int(question)) == code;
    }
    bool isRightConcept(const QString& concept) const
    {
        return concepts.contains(concept) || alsoRightConcepts.contains(concept);
    }
};

// The ranges of text numbers that the group buttons draw from.
struct TextGroup final {
    QString caption;
    int first;
    int last;
};

// The questions, the overconcepts with their concept lists, the 39 texts and the help text of the
// conceptualization exercise. The content is built into the program from teacher-editable files; the
// tests hold it to its rules, and problems() names any line the reader could not use.
class ConceptCatalogue final {
public:
    static constexpr int textCount = 39;
    static constexpr int conceptBoxCount = 12;

    struct Problem {
        QString file;
        int line; // 0 when the fault is something the file lacks
        QString message;

        QString toString() const;
    };

    // The catalogue compiled into the program.
    static const ConceptCatalogue& builtIn();
    static const std::array<TextGroup, 4>& groups();
    static constexpr int allTextsGroup = 3;

    // Reads a catalogue and a help text in the format of content/concetti/README.md.
    static ConceptCatalogue read(const QString& catalogue, const QString& help);
    // The same from the files' bytes; a line that is not UTF-8 is named among the problems.
    static ConceptCatalogue fromFiles(const QByteArray& catalogue, const QByteArray& help);

    const std::array<QuestionDefinition, conceptQuestionCount>& questions() const { return m_questions; }
    const QuestionDefinition& question(ConceptQuestion q) const { return m_questions.at(int(q)); }
    const std::vector<Overconcept>& overconcepts() const { return m_overconcepts; }
    const Overconcept* overconcept(const QString& name) const;
    // Texts are numbered 1 to textCount; a number outside gives an empty text.
    const ConceptText& text(int number) const;
    const QStringList& helpParagraphs() const { return m_help; }
    QString helpText() const { return m_help.join(QLatin1Char('\n')); }

    const QList<Problem>& problems() const { return m_problems; }

private:
    void readCatalogue(const QString& contents);
    void readHelp(const QString& contents);
    void report(const QString& file, int line, const QString& message);

    std::array<QuestionDefinition, conceptQuestionCount> m_questions;
    std::vector<Overconcept> m_overconcepts;
    std::vector<ConceptText> m_texts = std::vector<ConceptText>(textCount);
    QStringList m_help;
    QList<Problem> m_problems;
};
