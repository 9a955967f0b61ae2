// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "speech/SpokenText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

// Rewrites a shown text into one a voice can read and finds the shown words behind a spoken
// character. SpokenText::prepare() runs a Preparer once over the text: at each position run()
// tries the rewriting rules in a fixed order, and the first that applies appends its reading and
// moves past what it has read; where none applies, one character is copied. Appending goes through
// put(), which grows spoken and origin together, so the two keep the same length. wordsAt() later
// takes a spoken position through origin to a shown range, and from there by binary search to the
// words it touches.
struct Unit {
    const char* shown;
    const char* singular;
    const char* plural;
};

// Read only after a number, where "m" or "g" cannot be a letter of their own.
const std::array<Unit, 12> units = {{
    {"cm³", "centimetro cubo", "centimetri cubi"},
    {"cm²", "centimetro quadrato", "centimetri quadrati"},
    {"km²", "chilometro quadrato", "chilometri quadrati"},
    {"m³", "metro cubo", "metri cubi"},
    {"m²", "metro quadrato", "metri quadrati"},
    {"km", "chilometro", "chilometri"},
    {"cm", "centimetro", "centimetri"},
    {"mm", "millimetro", "millimetri"},
    {"kg", "chilogrammo", "chilogrammi"},
    {"°C", "grado", "gradi"},
    {"m", "metro", "metri"},
    {"g", "grammo", "grammi"},
}};

// What must stand beside an abbreviation before it is rewritten, so that an ambiguous form such as
// "S." is left alone elsewhere.
enum class Where { Anywhere, BeforeNumber, AfterRomanNumeral };

struct Abbreviation {
    const char* shown;
    const char* spoken;
    Where where;
};

// The first row that fits wins. "cm³" stands here as well as among the units, for text with no
// number before it; after a number unitAfterNumber() has already taken it.
const std::array<Abbreviation, 15> abbreviations = {{
    {"a.C.", "avanti Cristo", Where::Anywhere},
    {"d.C.", "dopo Cristo", Where::Anywhere},
    {"ecc.", "eccetera", Where::Anywhere},
    {"ad es.", "ad esempio", Where::Anywhere},
    {"per es.", "per esempio", Where::Anywhere},
    {"ca.", "circa", Where::Anywhere},
    {"sec.", "secolo", Where::Anywhere},
    {"secc.", "secoli", Where::Anywhere},
    {"pag.", "pagina", Where::Anywhere},
    {"fig.", "figura", Where::Anywhere},
    {"cfr.", "confronta", Where::Anywhere},
    {"Homo S.S.", "Homo Sapiens Sapiens", Where::Anywhere},
    {"cm³", "centimetri cubi", Where::Anywhere},
    {"n.", "numero", Where::BeforeNumber},
    {"S.", "secolo", Where::AfterRomanNumeral},
}};

// Words whose final apostrophe is an elision, not an accent: "un po'", "di' la verità".
const std::array<const char*, 9> elidedWords = {"po", "mo", "di", "da", "fa", "sta", "va", "to", "be"};

// Centuries and millennia up to the present one, for "dell'XI S." where the voice would read the numeral
// as letters joined to the article.
const std::array<const char*, 21> ordinals = {
    "primo",        "secondo",    "terzo",           "quarto",       "quinto",         "sesto",       "settimo",
    "ottavo",       "nono",       "decimo",          "undicesimo",   "dodicesimo",     "tredicesimo", "quattordicesimo",
    "quindicesimo", "sedicesimo", "diciassettesimo", "diciottesimo", "diciannovesimo", "ventesimo",   "ventunesimo",
};

// Italian names of the letters, for spelling an acronym that follows an elided article ("l'HSS").
QString letterName(QChar letter)
{
    static const char* const names[26] = {
        "a",    "bi", "ci", "di", "e",    "effe", "gi", "acca", "i",  "i lunga",   "cappa", "elle",    "emme",
        "enne", "o",  "pi", "cu", "erre", "esse", "ti", "u",    "vu", "doppia vu", "ics",   "ipsilon", "zeta"};
    // Digits and accented letters lie outside the table and come back as they are.
    const char16_t c = letter.toUpper().unicode();
    return c >= u'A' && c <= u'Z' ? QString::fromLatin1(names[c - u'A']) : QString(letter);
}

// The plain space, the no-break space and the narrow no-break space. The patterns in digitGroups()
// and wordPattern() list the same three and must keep agreeing, so that a number joined for the
// voice is also one shown word.
bool isDigitBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

// Digits and combining marks count too, and so do superscripts: that is why "m" does not match at
// the start of "m²" in unitAfterNumber().
bool isWordLetter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Gives 1 to 39 for a numeral in capitals and 0 for anything else, which the callers take as "not
// a numeral".
int romanValue(const QString& numeral)
{
    static const QRegularExpression valid(QStringLiteral("^(X{0,3})(IX|IV|V?I{0,3})$"));
    // The pattern also matches an empty string, hence the separate test.
    if (numeral.isEmpty() || !valid.match(numeral).hasMatch())
        return 0;
    int value = 0;
    for (int i = 0; i < numeral.size(); ++i) {
        const int v = numeral[i] == u'X' ? 10 : numeral[i] == u'V' ? 5 : 1;
        const int next = i + 1 < numeral.size() ? (numeral[i + 1] == u'X' ? 10 : numeral[i + 1] == u'V' ? 5 : 1) : 0;
        // A smaller sign before a larger one is subtracted: XIV gives 10 - 1 + 5 = 14.
        value += v < next ? -v : v;
    }
    return value;
}

QChar accented(QChar vowel, bool closedE)
{
    const bool upper = vowel.isUpper();
    QChar result;
    switch (vowel.toLower().unicode()) {
    case u'a':
        result = QChar(0x00E0);
        break;
    case u'e':
        result = QChar(closedE ? 0x00E9 : 0x00E8);
        break;
    case u'i':
        result = QChar(0x00EC);
        break;
    case u'o':
        result = QChar(0x00F2);
        break;
    // Stands for u: apostropheAccent() passes only the last letter of a match, which its pattern
    // limits to the five vowels.
    default:
        result = QChar(0x00F9);
        break;
    }
    return upper ? result.toUpper() : result;
}

// The scanner: one pass over the shown text, every rule anchored where the pass stands.
class Preparer final {
public:
    explicit Preparer(const QString& shown) : m_text(shown) {}

    void run()
    {
        while (m_at < m_text.size()) {
            // The chain stops at the first rule that returns true. Such a rule has moved m_at on,
            // which is what ends the loop; one that returns false must leave m_at and the output
            // untouched, because the next rule starts from the same place.
            if (!(combinedAccent() || digitGroups() || unitAfterNumber() || abbreviation() || elidedAcronym() ||
                  apostropheAccent() || paragraphBreak()))
                copy(1);
        }
    }

    QString spoken;
    // An inserted full stop gets an empty range here, which wordsAt() takes as standing for
    // nothing shown.
    std::vector<TextRange> origin;

private:
    // Gives each character of the reading the whole shown range: "a.C." at 10, read as "avanti
    // Cristo", adds 13 entries of {10, 4}.
    void put(const QString& text, int start, int length)
    {
        spoken.append(text);
        origin.insert(origin.end(), size_t(text.size()), TextRange{start, length});
    }
    void copy(int length)
    {
        for (int i = 0; i < length; ++i) {
            const QChar c = m_text[m_at];
            // trackQuote() looks at the neighbours of m_at, so it has to run before m_at moves on.
            if (isApostrophe(c))
                trackQuote();
            put(QString(c), m_at, 1);
            ++m_at;
        }
    }
    // Outside the text this gives a null character, which is no letter, digit or apostrophe, so
    // the rules can look past either end and find a word boundary there.
    QChar at(int i) const { return i >= 0 && i < m_text.size() ? m_text[i] : QChar(); }

    QRegularExpressionMatch matchHere(const QRegularExpression& re) const
    {
        // The match must begin at m_at, yet a lookbehind in the pattern still sees the characters
        // before it; matching on a cut-off copy would lose them.
        return re.match(m_text, m_at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    }

    // An apostrophe before a letter that follows no letter opens a quotation; one after a letter and before
    // none closes it, so "'pietra scheggiata'" ends a quotation and is no accent.
    void trackQuote()
    {
        // With a letter on both sides, as in "l'uomo", or on neither, the flag keeps its value.
        const bool letterBefore = isWordLetter(at(m_at - 1));
        const bool letterAfter = isWordLetter(at(m_at + 1));
        if (!letterBefore && letterAfter)
            m_quoteOpen = true;
        else if (letterBefore && !letterAfter)
            m_quoteOpen = false;
    }

    bool combinedAccent()
    {
        const QChar mark = at(m_at + 1);
        if (!QStringLiteral("aeiouAEIOU").contains(at(m_at)) || (mark != QChar(0x0300) && mark != QChar(0x0301)))
            return false;
        // Composition turns the vowel and its mark into one letter, so one spoken character covers
        // two shown ones: "e" and U+0300 at 5 become "è" with origin {5, 2}.
        put(m_text.mid(m_at, 2).normalized(QString::NormalizationForm_C), m_at, 2);
        m_at += 2;
        return true;
    }

    bool digitGroups()
    {
        // One to three digits, then groups of exactly three. The lookbehind keeps the match from
        // starting inside a longer number or after a decimal comma, and the lookahead leaves "12
        // 3456" as it is.
        static const QRegularExpression groups(
            QStringLiteral("(?<![\\d,.])\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})+(?!\\d)"));
        if (!at(m_at).isDigit())
            return false;
        const QRegularExpressionMatch m = matchHere(groups);
        if (!m.hasMatch())
            return false;
        QString digits;
        for (QChar c : m.captured())
            if (c.isDigit())
                digits.append(c);
        // "4 500 000" becomes the 7 characters "4500000", each with the range of all 9 shown ones.
        put(digits, m_at, int(m.capturedLength()));
        m_at += int(m.capturedLength());
        return true;
    }

    bool unitAfterNumber()
    {
        int start = m_at;
        if (isDigitBlank(at(start)))
            ++start;
        // The pass stands just after the number, either on the one blank allowed before the unit
        // ("5 km") or on the unit itself ("5km").
        if (!at(m_at - 1).isDigit() || start >= m_text.size())
            return false;
        for (const Unit& unit : units) {
            const QString shown = QString::fromUtf8(unit.shown);
            // The test of the next character keeps "5 mesi" from being read as metres.
            if (QStringView(m_text).mid(start).startsWith(shown) && !isWordLetter(at(start + int(shown.size())))) {
                int numberStart = m_at;
                while (numberStart > 0 && (at(numberStart - 1).isDigit() || isDigitBlank(at(numberStart - 1))))
                    --numberStart;
                // Singular only for a whole number 1. "21 km" and "1 500 m" give a longer number
                // on the way back, and in "0,1 km" the comma before the 1 makes it plural.
                const bool one = m_text.mid(numberStart, m_at - numberStart).trimmed() == QLatin1String("1") &&
                                 !at(numberStart - 1).isDigit() && at(numberStart - 1) != u',';
                // For "5km" the blank is added with length 0, an empty origin, since no shown
                // character stands for it; for "5 km" it keeps the range of the shown blank.
                put(QStringLiteral(" "), m_at, start - m_at);
                put(QString::fromUtf8(one ? unit.singular : unit.plural), start, int(shown.size()));
                m_at = start + int(shown.size());
                return true;
            }
        }
        return false;
    }

    bool abbreviation()
    {
        // Without this, the end of "barca." would be read as "circa".
        if (isWordLetter(at(m_at - 1)))
            return false;
        for (const Abbreviation& a : abbreviations) {
            const QString shown = QString::fromUtf8(a.shown);
            const int end = m_at + int(shown.size());
            if (!QStringView(m_text).mid(m_at).startsWith(shown) || isWordLetter(at(end)))
                continue;
            // Accepts "n. 5" and "n.5"; an "n." with no digit after it stays as it is.
            if (a.where == Where::BeforeNumber &&
                !(at(end).isDigit() || (isDigitBlank(at(end)) && at(end + 1).isDigit())))
                continue;
            if (a.where == Where::AfterRomanNumeral && !followsRomanNumeral())
                continue;
            put(QString::fromUtf8(a.spoken), m_at, int(shown.size()));
            // The full stop of an abbreviation that ends a sentence ends it for the voice too.
            if (shown.endsWith(u'.') && endsSentence(end))
                put(QStringLiteral("."), end - 1, 1);
            m_at = end;
            return true;
        }
        return false;
    }

    bool followsRomanNumeral() const
    {
        // Reads the shown text and not spoken: in "dell'XI S." elidedAcronym() has already
        // replaced the numeral in spoken, but here it is still found.
        int i = m_at - 1;
        if (!isDigitBlank(at(i)))
            return false;
        int start = i;
        while (start > 0 && at(start - 1).isUpper())
            --start;
        // For "XI S." start stops at the X and the value is 11. With no capitals right before the
        // blank, start equals i and the answer is no.
        return start < i && !isWordLetter(at(start - 1)) && romanValue(m_text.mid(start, i - start)) > 0;
    }

    bool endsSentence(int from) const
    {
        int i = from;
        while (i < m_text.size() && (m_text[i] == u' ' || m_text[i] == u'\t'))
            ++i;
        // A capital counts only after a blank: "ecc. Poi" ends the sentence, "ecc. e" does not.
        return i >= m_text.size() || m_text[i] == u'\r' || m_text[i] == u'\n' || (i > from && m_text[i].isUpper());
    }

    // "l'HSS", "dell'XI S.": the voice joins an upper-case word to the article and reads it as one word.
    bool elidedAcronym()
    {
        if (!isApostrophe(at(m_at)) || !isWordLetter(at(m_at - 1)) || !at(m_at + 1).isUpper())
            return false;
        const int start = m_at + 1;
        int end = start;
        while (end < m_text.size() && isWordLetter(m_text[end]))
            ++end;
        const QString word = m_text.mid(start, end - start);
        // One lower-case letter is enough to leave the word alone, as in "L'Homo"; so is a length
        // of one.
        if (word.size() < 2 || word.toUpper() != word)
            return false;
        QString reading;
        static const QRegularExpression century(QStringLiteral("[ \\x{00A0}](S\\.|sec\\.|secol|millenni)"));
        const int roman = romanValue(word);
        // romanValue() goes up to 39 but the ordinals stop at 21, so the bound protects the index.
        // The word after the numeral must speak of centuries or millennia: "dell'XI S." gives
        // "undicesimo", the entry at 10.
        if (roman > 0 && roman <= int(ordinals.size()) &&
            century.match(m_text, end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                .hasMatch()) {
            reading = QString::fromLatin1(ordinals[roman - 1]);
        } else {
            static const QRegularExpression vowel(QStringLiteral("[AEIOU]"));
            if (word.contains(vowel))
                return false; // a word in capitals, "L'HOMO", reads as it is
            QStringList letters;
            for (QChar c : word)
                letters.append(letterName(c));
            reading = letters.join(u' ');
        }
        // The apostrophe goes out first, with its own origin, so that the article stays before the
        // reading.
        copy(1);
        put(reading, start, end - start);
        m_at = end;
        return true;
    }

    // "E'", "NOVITA'", "perche'": the apostrophe typed for an accent.
    bool apostropheAccent()
    {
        static const QRegularExpression word(QStringLiteral("\\p{L}*[aeiouAEIOU]['\\x{2019}](?![\\p{L}\\p{N}])"));
        // Tried only at the start of a word. Inside an open quotation an apostrophe after a vowel
        // may be the closing one, so no accent is made there.
        if (m_quoteOpen || !at(m_at).isLetter() || isWordLetter(at(m_at - 1)) || isApostrophe(at(m_at - 1)))
            return false;
        const QRegularExpressionMatch m = matchHere(word);
        if (!m.hasMatch())
            return false;
        const QString letters = m.captured().chopped(1);
        const QString lower = letters.toLower();
        for (const char* elided : elidedWords)
            if (lower == QLatin1String(elided))
                return false;
        // These endings take é: "perche'" gives "perché" and "ventitre'" gives "ventitré", while
        // "E'" and "cioe'" get the open è.
        const bool closedE = lower.endsWith(QLatin1String("che")) || lower == QLatin1String("ne") ||
                             lower == QLatin1String("se") || (lower.size() > 3 && lower.endsWith(QLatin1String("tre")));
        // Vowel and apostrophe merge into one letter: "NOVITA'" has 7 shown characters and 6
        // spoken ones, each with the range of all 7.
        put(letters.chopped(1) + accented(letters.back(), closedE), m_at, int(m.capturedLength()));
        m_at += int(m.capturedLength());
        return true;
    }

    bool paragraphBreak()
    {
        const QChar c = at(m_at);
        if (c != u'\n' && c != u'\r')
            return false;
        // A quotation left open holds back the accents of its own line only.
        m_quoteOpen = false;
        // Looks back through the spoken text, past blanks and earlier line breaks. At the second
        // of two breaks it finds the stop added at the first, so a blank line adds no other.
        int last = int(spoken.size()) - 1;
        while (last >= 0 && spoken[last].isSpace())
            --last;
        // A title or a line without a stop would run into the next one.
        if (last >= 0 && !spoken[last].isSpace() && (isWordLetter(spoken[last]) || isApostrophe(spoken[last])))
            put(QStringLiteral("."), -1, 0);
        copy(1);
        return true;
    }

    // A reference, not a copy: the shown text must outlive the Preparer.
    const QString& m_text;
    int m_at = 0;
    bool m_quoteOpen = false;
};

const QRegularExpression& wordPattern()
{
    // The digit groups come first because the first alternative that fits is taken; the other
    // would cut "4 500 000" into three words.
    static const QRegularExpression pattern(QStringLiteral(
        "\\d{1,3}(?:[ "
        "\\x{00A0}\\x{202F}]\\d{3})+(?!\\d)|[\\p{L}\\p{N}\\p{M}]+(?:['\\x{2019}-]\\p{L}[\\p{L}\\p{N}\\p{M}]*)*"));
    return pattern;
}

} // namespace

SpokenText SpokenText::prepare(const QString& shown)
{
    Preparer preparer(shown);
    preparer.run();
    SpokenText text;
    text.m_shown = shown;
    text.m_spoken = std::move(preparer.spoken);
    text.m_origin = std::move(preparer.origin);
    // Taken from the shown text, since the origins and the highlight use its positions.
    text.m_words = words(shown);
    return text;
}

SpokenText::WordSpan SpokenText::wordsAt(int spokenPosition) const
{
    if (spokenPosition < 0 || size_t(spokenPosition) >= m_origin.size())
        return {};
    const TextRange origin = m_origin[size_t(spokenPosition)];
    // Empty for the stop added after a title and for the blank put into "5km".
    if (origin.isEmpty())
        return {};
    // A replaced stretch covers whole words ("a.C.", "4 500 000"); a copied character lies in one or before one.
    const auto first = std::upper_bound(m_words.cbegin(), m_words.cend(), origin.start,
                                        [](int position, const TextRange& word) { return position < word.end(); });
    if (first == m_words.cend())
        return {};
    // Takes in the further words that start inside the range. For "a.C." at 10 the range ends at
    // 14, so the "C" at 12 joins the "a" and the span holds two words.
    auto last = first;
    while (last + 1 != m_words.cend() && (last + 1)->start < origin.end())
        ++last;
    return {int(first - m_words.cbegin()), int(last - m_words.cbegin())};
}

TextRange SpokenText::rangeOf(WordSpan span) const
{
    if (span.isEmpty() || span.last >= m_words.size())
        return {};
    // Runs from the start of the first word to the end of the last, with what lies between: "a.C."
    // at 10 gives {10, 3}, without its final stop.
    return {m_words[span.first].start, m_words[span.last].end() - m_words[span.first].start};
}

// Matches are found from left to right and do not overlap; the binary search in wordsAt() depends
// on that order.
QList<TextRange> SpokenText::words(const QString& text)
{
    QList<TextRange> found;
    QRegularExpressionMatchIterator it = wordPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found.append({int(m.capturedStart()), int(m.capturedLength())});
    }
    return found;
}
