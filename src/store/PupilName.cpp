// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/PupilName.h"

#include <QList>
#include <QStringView>

#include <vector>

namespace {

constexpr char32_t zeroWidthJoiner = 0x200D;

bool isBlank(char32_t c)
{
    return QChar::isSpace(c) || QChar::category(c) == QChar::Separator_Line ||
           QChar::category(c) == QChar::Separator_Paragraph;
}

// Tabs and line breaks are control characters too, so cleaned() must ask isBlank() first:
// otherwise they would be dropped and the words around them joined.
bool isInvisible(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool isPictograph(char32_t c)
{
    return QChar::category(c) == QChar::Symbol_Other;
}

} // namespace

namespace PupilName {

QString cleaned(const QString& text)
{
    // Whole code points, as most emoji take two QChars and could not be classified by halves.
    const QList<uint> in = text.toUcs4();
    std::vector<char32_t> out;
    out.reserve(size_t(in.size()));
    bool pendingBlank = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        if (isBlank(c)) {
            // A blank is only noted here and written before the next character kept, so outer
            // blanks vanish: "  A \t B " becomes "A B".
            pendingBlank = !out.empty();
            continue;
        }
        // A joiner inside an emoji sequence ("family", "woman technologist") draws one picture: it stays there.
        const bool joinsPictographs = c == zeroWidthJoiner && !pendingBlank && !out.empty() &&
                                      isPictograph(out.back()) && i + 1 < in.size() && isPictograph(in[i + 1]);
        // pendingBlank is left as it is, so blanks on both sides of an invisible character still
        // fold into one.
        if (isInvisible(c) && !joinsPictographs)
            continue;
        if (pendingBlank)
            out.push_back(U' ');
        pendingBlank = false;
        out.push_back(c);
    }
    return QString::fromUcs4(out.data(), qsizetype(out.size()));
}

// Plain spaces pass wherever they stand, so a false result does not mean that cleaned() would
// leave the text unchanged.
bool holdsInvisible(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U' ')
            continue;
        const bool joinsPictographs = c == zeroWidthJoiner && i > 0 && i + 1 < characters.size() &&
                                      isPictograph(characters[i - 1]) && isPictograph(characters[i + 1]);
        if (isBlank(c) || (isInvisible(c) && !joinsPictographs))
            return true;
    }
    return false;
}

} // namespace PupilName
