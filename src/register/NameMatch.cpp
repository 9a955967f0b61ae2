// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/NameMatch.h"

#include <vector>

namespace NameMatch {

// Runs of spaces give no empty words, and blank text gives an empty list: "  Nicolò  ROSSI"
// becomes "nicolo" and "rossi".
QStringList words(const QString& text)
{
    // Decomposed, an accented letter is the letter and a combining mark, which is dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QStringList found;
    QString word;
    for (const QChar c : decomposed) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                found << word.toCaseFolded();
            word.clear();
        } else if (c.category() != QChar::Mark_NonSpacing) {
            word += c;
        }
    }
    if (!word.isEmpty())
        found << word.toCaseFolded();
    return found;
}

namespace {

// Gives each typed word a name word of its own, undoing a choice that blocks a later one. For
// "maria marco" and "mar maria", "mar" first takes "maria", then gives it up for "marco".
bool assign(const QStringList& nameWords, const QStringList& typedWords, int next, std::vector<bool>& used)
{
    if (next == typedWords.size())
        return true;
    for (int i = 0; i < nameWords.size(); ++i) {
        if (used[i] || !nameWords[i].contains(typedWords[next]))
            continue;
        used[i] = true;
        if (assign(nameWords, typedWords, next + 1, used))
            return true;
        used[i] = false;
    }
    return false;
}

} // namespace

// Both lists must come from words(), as the comparison is exact. An empty typed list matches every
// name.
bool matches(const QStringList& nameWords, const QStringList& typedWords)
{
    if (typedWords.size() > nameWords.size())
        return false;
    std::vector<bool> used(nameWords.size(), false);
    return assign(nameWords, typedWords, 0, used);
}

} // namespace NameMatch
