// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/PrintLayout.h"

#include "print/Graphemes.h"

namespace PrintLayout {

namespace {

// Turns a pupil's name, compositions and ready-made report values into pages of positioned lines.
// Both page functions fill a PageBuilder strictly from top to bottom, because a line's place on
// the page is its index in the list, and get the page from take(). Compositions go through
// pieces(), which uses isControl() to find the characters it must blank out.
bool isControl(const QString& grapheme)
{
    for (const QChar c : grapheme)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return true;
    return false;
}

class PageBuilder {
public:
    explicit PageBuilder(const QString& title) { m_page.title = title; }

    void empty(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_page.lines.push_back(PrintLine{});
    }
    // An empty text becomes a default line at column 1, so it compares equal to one added by
    // empty().
    void at(int column, const QString& text)
    {
        m_page.lines.push_back(text.isEmpty() ? PrintLine{} : PrintLine{column, text});
    }
    void composition(const QString& text)
    {
        for (const QString& piece : pieces(text))
            at(compositionColumn, piece);
    }
    // Moves the page out of the builder, so this must be the last call on it.
    PrintPage take() { return std::move(m_page); }

private:
    PrintPage m_page;
};

} // namespace

QStringList pieces(const QString& composition)
{
    QStringList result;
    QString piece;
    int length = 0;
    for (const QString& grapheme : Graphemes::split(composition)) {
        // A carriage return with its line feed is one grapheme, so the pair gives one blank and
        // counts once.
        piece += isControl(grapheme) ? QStringLiteral(" ") : grapheme;
        if (++length == pieceLength) {
            result << piece;
            piece.clear();
            length = 0;
        }
    }
    // Added even when empty: 140 characters give pieces of 66, 66 and 8, and 132 give 66, 66 and
    // an empty one.
    result << piece;
    return result;
}

PrintPage rewritePage(const QString& student, const std::vector<RewriteTheme>& themes)
{
    PageBuilder page(QStringLiteral("Rielaborazione"));
    page.empty(3);
    page.at(headingColumn, student);
    page.empty();
    for (std::size_t i = 0; i < themes.size(); ++i) {
        page.at(headingColumn, themes[i].heading);
        page.empty();
        page.composition(themes[i].composition);
        // Separates two themes; no blank line follows the last one.
        if (i + 1 < themes.size())
            page.empty();
    }
    return page.take();
}

PrintPage reportPage(const ReportValues& values)
{
    PageBuilder page(QStringLiteral("Risultati"));
    page.empty(4);
    page.at(headingColumn, values.student);
    page.empty();
    page.at(headingColumn, values.compositionsDate);
    page.empty();
    page.at(1, QStringLiteral("RIELABORAZIONE"));
    page.empty();
    for (std::size_t i = 0; i < values.compositions.size(); ++i) {
        // Takes at least one line, since pieces() returns one empty piece for an empty
        // composition.
        page.composition(values.compositions[i]);
        page.empty();
        page.at(headingColumn, QStringLiteral("Idee centrali individuate ") + values.ideasFound[i]);
        page.empty(3);
    }
    page.at(headingColumn, QStringLiteral("CONCETTUALIZZAZIONE"));
    page.empty();
    const auto counts = [](const QString& what, const QString& right, const QString& wrong) {
        return what + QStringLiteral(": Giusti ") + right + QStringLiteral("   Sbagliati ") + wrong;
    };
    page.at(headingColumn, counts(QStringLiteral("SOVRACONCETTI"), values.overconceptsRight, values.overconceptsWrong));
    page.empty();
    page.at(headingColumn, counts(QStringLiteral("CONCETTI"), values.conceptsRight, values.conceptsWrong));
    page.empty();
    page.at(headingColumn, counts(QStringLiteral("SPAZIO-TEMPO"), values.spaceTimeRight, values.spaceTimeWrong));
    return page.take();
}

} // namespace PrintLayout
