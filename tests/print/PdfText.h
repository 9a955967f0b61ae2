// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

#include "print/Graphemes.h"
#include "print/PrintPage.h"

// Reads a printed PDF back as typed lines: every word pdftotext finds is put at the line and the column its
// position on the page gives, measured with the pitch and line height of DejaVu Sans Mono at 12 points.
namespace PdfText {

inline constexpr double pointsPerMillimetre = 72.0 / 25.4;
inline constexpr double pitch = 1233.0 / 2048.0 * 12.0;             // advance width of the font, in points
inline constexpr double lineHeight = (1901.0 + 483.0) / 2048.0 * 12.0; // ascent + descent, no line gap

struct Page {
    QStringList lines;
    QString error;
};

inline QString unescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The first page of pdf; leftMargin and topMargin in millimetres, as the printer was told.
inline Page read(const QString& pdf, double leftMargin, double topMargin)
{
    Page page;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                  QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        page.error = QStringLiteral("pdftotext failed: ") + pdftotext.errorString() +
                     QString::fromUtf8(pdftotext.readAllStandardError());
        return page;
    }
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    QMap<int, QStringList> grid;
    const double left = leftMargin * pointsPerMillimetre;
    const double top = topMargin * pointsPerMillimetre;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const double x = (m.captured(1).toDouble() - left) / pitch;
        const double y = (m.captured(2).toDouble() - top) / lineHeight;
        if (x < -0.5 || y < -0.5) {
            page.error = QStringLiteral("a word outside the margins: ") + m.captured(0);
            return page;
        }
        QStringList& cells = grid[qRound(y)];
        const int column = qRound(x);
        const QStringList characters = Graphemes::split(unescape(m.captured(3)));
        while (cells.size() < column + characters.size())
            cells << QStringLiteral(" ");
        for (int i = 0; i < characters.size(); ++i)
            cells[column + i] = characters[i];
    }
    const int count = grid.isEmpty() ? 0 : grid.lastKey() + 1;
    for (int i = 0; i < count; ++i)
        page.lines << grid.value(i).join(QString());
    return page;
}

// Qt's PDF writer gives characters beyond the first 65536 (emoji) no text of their own, so pdftotext reads
// their cell as a blank; inkMissing() checks that something was drawn there.
inline bool unreadable(const QString& character)
{
    return std::any_of(character.begin(), character.end(), [](QChar c) { return c.isSurrogate(); });
}

// The page as typed: each line's text after column - 1 blanks, without trailing blanks (pdftotext cannot
// see those).
inline QStringList typed(const PrintPage& page, bool blankUnreadable = false)
{
    QStringList lines;
    for (const PrintLine& line : page.lines) {
        QString text = line.text.isEmpty() ? QString() : QString(line.column - 1, QLatin1Char(' '));
        for (const QString& character : Graphemes::split(line.text))
            text += blankUnreadable && unreadable(character) ? QStringLiteral(" ") : character;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        lines << text;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What pdftotext should read in a PDF that Qt wrote.
inline QStringList expected(const PrintPage& page)
{
    return typed(page, true);
}

// Whether read holds the expected text up to a change of character codes. A PDF that went through a
// PostScript print queue has its fonts rebuilt by ghostscript with made-up codes (and the first glyph
// with none), so the test is that every cell holds a character where one is expected and nowhere else,
// and that two cells read alike exactly when they should hold the same character.
inline bool matchesUpToRecoding(const QStringList& expected, const QStringList& read, QString* why)
{
    if (expected.size() != read.size()) {
        *why = QStringLiteral("%1 lines read, %2 expected").arg(read.size()).arg(expected.size());
        return false;
    }
    QMap<QString, QString> forward;
    QMap<QString, QString> backward;
    QString uncoded;
    for (int row = 0; row < expected.size(); ++row) {
        const QStringList want = Graphemes::split(expected[row]);
        const QStringList got = Graphemes::split(read[row]);
        for (int column = 0; column < qMax(want.size(), got.size()); ++column) {
            const QString w = column < want.size() ? want[column] : QStringLiteral(" ");
            const QString g = column < got.size() ? got[column] : QStringLiteral(" ");
            const QString where = QStringLiteral("line %1, column %2: ").arg(row).arg(column + 1);
            if (w == QStringLiteral(" ") && g == QStringLiteral(" "))
                continue;
            if (w == QStringLiteral(" ")) {
                *why = where + QStringLiteral("a character where none belongs");
                return false;
            }
            if (g == QStringLiteral(" ")) {
                if (!uncoded.isEmpty() && uncoded != w) {
                    *why = where + QStringLiteral("«%1» is missing").arg(w);
                    return false;
                }
                uncoded = w;
                continue;
            }
            if (forward.value(w, g) != g || backward.value(g, w) != w) {
                *why = where + QStringLiteral("«%1» reads unlike the other «%1»s").arg(w);
                return false;
            }
            forward[w] = g;
            backward[g] = w;
        }
    }
    if (forward.contains(uncoded)) {
        *why = QStringLiteral("«%1» is missing in some places only").arg(uncoded);
        return false;
    }
    return true;
}

// The cells of unreadable characters on the first page that hold no ink, as "line:column".
inline QStringList inkMissing(const QString& pdf, const PrintPage& page, double leftMargin, double topMargin)
{
    constexpr int dpi = 150;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base});
    const QImage image = pdftoppm.waitForFinished(60000) ? QImage(base + QStringLiteral(".pgm")) : QImage();
    if (image.isNull())
        return {QStringLiteral("pdftoppm gave no picture")};
    const double scale = dpi / 72.0;
    QStringList missing;
    for (int row = 0; row < int(page.lines.size()); ++row) {
        const QStringList characters = Graphemes::split(page.lines[row].text);
        for (int i = 0; i < characters.size(); ++i) {
            if (!unreadable(characters[i]))
                continue;
            const double x = leftMargin * pointsPerMillimetre + (page.lines[row].column - 1 + i) * pitch;
            const double y = topMargin * pointsPerMillimetre + row * lineHeight;
            int dark = 0;
            for (int py = int(y * scale); py < int((y + lineHeight) * scale); ++py)
                for (int px = int(x * scale); px < int((x + pitch) * scale); ++px)
                    dark += qGray(image.pixel(px, py)) < 128;
            if (dark < 10)
                missing << QStringLiteral("%1:%2").arg(row).arg(page.lines[row].column + i);
        }
    }
    return missing;
}

} // namespace PdfText
