// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "print/Graphemes.h"
#include "print/PrintPage.h"

// Reads a printed PDF back as typed lines: every word pdftotext finds is put at the line and the column its
// position on the page gives, measured with the pitch and line height of DejaVu Sans Mono at 12 points.
namespace PdfText {

inline constexpr double pointsPerMillimetre = 72.0 / 25.4;
inline constexpr double pitch = 1233.0 / 2048.0 * 12.0;                // advance width of the font, in points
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

// The printer draws an emoji as a picture, which has no text: pdftotext reads its cell as a blank, and
// inkMissing() checks that something was drawn there.
inline bool unreadable(const QString& character)
{
    return Graphemes::isEmoji(character);
}

// The page as typed, with a blank for each emoji: each line's text after column - 1 blanks, without
// trailing blanks (pdftotext cannot see those).
inline QStringList expected(const PrintPage& page)
{
    QStringList lines;
    for (const PrintLine& line : page.lines) {
        QString text = line.text.isEmpty() ? QString() : QString(line.column - 1, QLatin1Char(' '));
        for (const QString& character : Graphemes::split(line.text))
            text += unreadable(character) ? QStringLiteral(" ") : character;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        lines << text;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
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

inline constexpr int pictureDpi = 150;

// The first page in grey at pictureDpi; a null image when pdftoppm cannot draw it.
inline QImage picture(const QString& pdf)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(pictureDpi), QStringLiteral("-f"),
                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                    base});
    return pdftoppm.waitForFinished(60000) ? QImage(base + QStringLiteral(".pgm")) : QImage();
}

// The cell of a character on the picture of a page: row from 0, column from 1 at the left margin.
inline QRect cell(int row, int column, double leftMargin, double topMargin)
{
    const double scale = pictureDpi / 72.0;
    const double x = leftMargin * pointsPerMillimetre + (column - 1) * pitch;
    const double y = topMargin * pointsPerMillimetre + row * lineHeight;
    return QRect(QPoint(int(x * scale), int(y * scale)),
                 QPoint(int((x + pitch) * scale) - 1, int((y + lineHeight) * scale) - 1));
}

// The pixels of area that are not paper: a colour emoji's yellow is as light as grey 190.
inline int inkedPixels(const QImage& image, const QRect& area)
{
    int inked = 0;
    for (int py = area.top(); py <= area.bottom(); ++py)
        for (int px = area.left(); px <= area.right(); ++px)
            inked += qGray(image.pixel(px, py)) < 224;
    return inked;
}

// The cells of unreadable characters on the first page that hold no ink, as "line:column".
inline QStringList inkMissing(const QString& pdf, const PrintPage& page, double leftMargin, double topMargin)
{
    const QImage image = picture(pdf);
    if (image.isNull())
        return {QStringLiteral("pdftoppm gave no picture")};
    QStringList missing;
    for (int row = 0; row < int(page.lines.size()); ++row) {
        const QStringList characters = Graphemes::split(page.lines[row].text);
        for (int i = 0; i < characters.size(); ++i) {
            if (!unreadable(characters[i]))
                continue;
            const int column = page.lines[row].column + i;
            if (inkedPixels(image, cell(row, column, leftMargin, topMargin)) < 10)
                missing << QStringLiteral("%1:%2").arg(row).arg(column);
        }
    }
    return missing;
}

} // namespace PdfText
