// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QList>
#include <QString>

#include <vector>

// A stretch of the text the pupil sees, in UTF-16 positions of that text.
struct TextRange final {
    int start = 0;
    int length = 0;

    int end() const { return start + length; }
    bool isEmpty() const { return length <= 0; }
    bool contains(const TextRange& other) const { return other.start >= start && other.end() <= end(); }
    friend bool operator==(const TextRange& a, const TextRange& b)
    {
        return a.start == b.start && a.length == b.length;
    }
    friend bool operator!=(const TextRange& a, const TextRange& b) { return !(a == b); }
};

// The text the synthesiser reads, made from a text as the pupil sees it, with the way back from every
// spoken character to the word of the shown text it stands for. The shown forms that the voice would
// misread are rewritten: digit groups ("4 500 000") become one number, units and abbreviations become
// words, an apostrophe that stands for an accent ("E'", "NOVITA'") becomes the accented letter, a
// title without a full stop gets one, so that the voice pauses after it.
class SpokenText final {
public:
    SpokenText() = default;
    static SpokenText prepare(const QString& shown);

    const QString& shown() const { return m_shown; }
    const QString& spoken() const { return m_spoken; }

    // The words of the shown text, in reading order (words() of shown()).
    const QList<TextRange>& shownWords() const { return m_words; }

    // Indices into shownWords(): the words the spoken character at this position stands for, or the word
    // after it when it stands between words (a blank, a dash). Empty where it stands for nothing the pupil
    // reads (the stop added after a title) or comes after the last word.
    struct WordSpan {
        int first = -1;
        int last = -1;
        bool isEmpty() const { return first < 0; }
    };
    WordSpan wordsAt(int spokenPosition) const;
    // The stretch of the shown text those words cover.
    TextRange rangeOf(WordSpan span) const;
    TextRange shownWordAt(int spokenPosition) const { return rangeOf(wordsAt(spokenPosition)); }

    // The words of a text in reading order, as the voice says them and the highlight marks them: letters
    // and digits, with an apostrophe or a hyphen between two letters ("dell'uomo", "magico-religiosa") and
    // the blanks between digit groups kept inside.
    static QList<TextRange> words(const QString& text);

private:
    QString m_shown;
    QString m_spoken;
    std::vector<TextRange> m_origin; // for every spoken character, the shown characters it comes from
    QList<TextRange> m_words;
};
