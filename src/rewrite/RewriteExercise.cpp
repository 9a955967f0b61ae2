// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "rewrite/RewriteExercise.h"

#include <QSet>

#include "print/Graphemes.h"
#include "print/PrintLayout.h"

// Runs the three compositions of one topic set without touching any widget. edit() trims and keeps
// each draft, submit() checks its minimum length and passes it to the saver, and markIdeas()
// counts the ideas picked for the theme last submitted. m_textIndex links the last two, so ideas
// can be listed or marked only after a submission has succeeded. printout() fills the page from
// the drafts and the stored row.
const QString RewriteExercise::writeInstruction = QStringLiteral(
    "Devi scrivere, in ognuna delle tre caselle celesti, un tuo componimento riassuntivo sull'argomento indicato "
    "sopra. Il testo non può avere meno di 120 caratteri e non più di 255.");
const QString RewriteExercise::markInstruction = QStringLiteral(
    "Individua, nell'elenco qui sotto, le idee centrali che sono presenti nella tua rielaborazione e cliccaci sopra.");
const QString RewriteExercise::rewriteInstruction =
    QStringLiteral("Quando avrai finito di selezionare le idee centrali, RISCRIVI il testo per renderlo più completo.");

// m_themes refers to the list RewriteTopics returns and does not copy it, so that list must
// outlive the exercise.
RewriteExercise::RewriteExercise(const QString& subject, Saver save)
    : m_subject(subject), m_themes(RewriteTopics::themes(subject)), m_save(std::move(save))
{
}

QString RewriteExercise::text(int theme) const
{
    return isTheme(theme) ? m_texts[theme - 1] : QString();
}

int RewriteExercise::length(int theme) const
{
    return Graphemes::count(text(theme));
}

TextLimit::Fit RewriteExercise::edit(int theme, const QString& text)
{
    if (!isTheme(theme))
        return {};
    // The kept text is the state before the edit, which fit() needs to find what was added. With
    // 250 characters kept and 10 pasted in the middle, the first 5 stay and the cursor lands after
    // them.
    TextLimit::Fit fit = TextLimit::fit(m_texts[theme - 1], text, maximumLength);
    m_texts[theme - 1] = fit.text;
    return fit;
}

RewriteExercise::Submission RewriteExercise::submit(int theme, const QDateTime& now)
{
    if (!isTheme(theme))
        return Submission::NotSaved;
    QString& text = m_texts[theme - 1];
    // 119 characters are refused and 120 accepted; the maximum needs no check here because edit()
    // has already applied it.
    if (Graphemes::count(text) < minimumLength)
        return Submission::TooShort;

    // The text stays in its box unless it is safely stored.
    if (!m_save({{RewriteTopics::compositionField(m_subject, theme), text},
                 {RewriteTopics::dateField(m_subject), now},
                 {RewriteTopics::offeredIdeasField(m_subject, theme), RewriteTopics::ideasPerTheme}}))
        return Submission::NotSaved;
    m_instruction = markInstruction;
    m_textIndex = theme;
    // Cleared only after the save, since text refers to the draft itself. From here printout()
    // takes this composition from the row.
    text.clear();
    return Submission::Stored;
}

QStringList RewriteExercise::ideas() const
{
    QStringList list;
    if (isTheme(m_textIndex))
        for (const RewriteTopics::Idea& idea : m_themes[m_textIndex - 1].ideas)
            list << idea.statement;
    return list;
}

void RewriteExercise::markIdeas(const QList<int>& selected)
{
    if (!isTheme(m_textIndex))
        return;
    // The set drops repeated positions: 0, 2, 2, 7 gives a count of 2, as 7 is out of range.
    QSet<int> marked;
    for (int position : selected)
        if (position >= 0 && position < RewriteTopics::ideasPerTheme)
            marked.insert(position);
    m_found = int(marked.size());
    m_save({{RewriteTopics::recognisedIdeasField(m_subject, m_textIndex), m_found}});
    m_instruction = rewriteInstruction;
}

RewriteExercise::Printout RewriteExercise::printout(const QString& currentStudent,
                                                    const std::optional<StoredRow>& row) const
{
    if (!row)
        return {std::nullopt, notFoundMessage};
    std::vector<PrintLayout::RewriteTheme> themes;
    for (int n = 1; n <= int(m_themes.size()); ++n) {
        const QString typed = m_texts[n - 1];
        themes.push_back(
            {m_themes[n - 1].heading,
             typed.isEmpty() ? row->value(RewriteTopics::compositionField(m_subject, n)).toString() : typed});
    }
    return {PrintLayout::rewritePage(currentStudent, themes), {}};
}
