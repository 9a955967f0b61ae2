// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include <functional>

#include "print/PrintPage.h"
#include "rewrite/RewriteTopics.h"
#include "rewrite/TextLimit.h"
#include "store/Schema.h"
#include "store/StoredRow.h"

// The rielaboration exercise: three compositions within the length rules, each handed to the saver when
// submitted, and the self-assessment against the central ideas of the theme last submitted.
class RewriteExercise final {
public:
    static constexpr int themeCount = 3;
    static constexpr int minimumLength = 120;
    static constexpr int maximumLength = 255;
    static inline const QString tooShortMessage = QStringLiteral("Il testo è troppo breve");
    static inline const QString notFoundMessage = QStringLiteral("Nome non trovato in 'RIELABORA'");
    static const QString writeInstruction;
    static const QString markInstruction;
    static const QString rewriteInstruction;

    // Stores fields of the rielabora row of the pupil at work; false when they could not be stored.
    using Saver = std::function<bool(const Schema::FieldValues& fields)>;

    RewriteExercise(const QString& subject, Saver save);

    const std::vector<RewriteTopics::Theme>& themes() const { return m_themes; }

    // Themes are numbered 1 to 3, as the boxes are.
    QString text(int theme) const;
    int length(int theme) const;
    // The box's text after an edit, never longer than maximumLength characters.
    TextLimit::Fit edit(int theme, const QString& text);

    enum class Submission { Stored, TooShort, NotSaved };
    Submission submit(int theme, const QDateTime& now = QDateTime::currentDateTime());

    int textIndex() const { return m_textIndex; }
    bool ideasShown() const { return m_textIndex > 0; }
    QStringList ideas() const;
    // The list positions now selected; the count is stored for the theme last submitted.
    void markIdeas(const QList<int>& selected);
    QString foundCount() const { return QString::number(m_found); }
    QString instruction() const { return m_instruction; }

    // The page of the three compositions for the pupil now identified: the text in a box that is not empty,
    // otherwise the composition stored in their row. No page, and the message, when that pupil has no row.
    struct Printout {
        std::optional<PrintPage> page;
        QString message;
    };
    Printout printout(const QString& currentStudent, const std::optional<StoredRow>& stored) const;

private:
    bool isTheme(int theme) const { return theme >= 1 && theme <= int(m_themes.size()); }

    QString m_subject;
    const std::vector<RewriteTopics::Theme>& m_themes;
    Saver m_save;
    std::array<QString, themeCount> m_texts;
    int m_textIndex = 0;
    int m_found = 0;
    QString m_instruction = writeInstruction;
};
