// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include "PrintTexts.h"
#include "print/Graphemes.h"
#include "print/PrintLayout.h"
#include "print/PrintOutcome.h"

// Tests the text side of printing with no printer: counting by grapheme, cutting compositions into
// lines of 66, laying out the two pages, and naming a PDF. Most tests come in pairs: a slot ending
// in _data fills a table, and QTest runs its partner once for each row. The page tests write out
// the expected lines, then compare both sides through show(). Declaring the metatype lets a table
// column hold a vector of lines.
Q_DECLARE_METATYPE(std::vector<PrintLine>)

namespace {

// A default PrintLine has no text, and show() ignores the column of such a line, so these match
// whatever column the layout gives an empty line.
std::vector<PrintLine> blank(int n)
{
    return std::vector<PrintLine>(n);
}

void append(std::vector<PrintLine>& lines, const std::vector<PrintLine>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// Gives one row per line, such as "10|ROSSI MARIA", so that a failed comparison prints something
// readable. An empty line becomes "0|" whatever its column, because a column means nothing without
// text.
QString show(const std::vector<PrintLine>& lines)
{
    QStringList rows;
    for (const PrintLine& line : lines)
        rows << QStringLiteral("%1|%2").arg(line.text.isEmpty() ? 0 : line.column).arg(line.text);
    return rows.join(QLatin1Char('\n'));
}

} // namespace

// QTest finds the private slots through the meta-object, hence Q_OBJECT, and the .moc file
// included at the end because the class is declared in a .cpp file. A _data slot must keep the
// name of its test plus the suffix, or its rows are not used.
class PrintLayoutTest final : public QObject {
    Q_OBJECT

private slots:
    void graphemesCountAsSeen_data();
    void graphemesCountAsSeen();
    void pieces_data();
    void pieces();
    void rewritePage_data();
    void rewritePage();
    void reportPage();
    void fallbackName_data();
    void fallbackName();
    void fallbackNeverReusesAName();
};

void PrintLayoutTest::graphemesCountAsSeen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("plain") << QStringLiteral("scavo") << 5;
    QTest::newRow("precomposed accents") << QStringLiteral("più età") << 7;
    QTest::newRow("combining accent") << QStringLiteral("pe\u0301") << 2;
    // Four letters, a space and the emoji make 6, where QString::size() gives 7 because the emoji
    // is a surrogate pair.
    QTest::newRow("emoji outside the BMP") << QStringLiteral("osso 😀") << 6;
    QTest::newRow("emoji with skin tone") << QStringLiteral("👍🏽!") << 2;
    QTest::newRow("family joined by ZWJ") << QStringLiteral("👨‍👩‍👧") << 1;
    QTest::newRow("CR LF is one") << QStringLiteral("a\r\nb") << 3;
}

void PrintLayoutTest::graphemesCountAsSeen()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(Graphemes::count(text), count);
    QCOMPARE(Graphemes::split(text).size(), count);
    QCOMPARE(Graphemes::split(text).join(QString()), text);
    // For the empty row count - 1 is -1, so left() must take a negative length as nothing. The
    // expected side clamps it to 0, since mid() reads -1 as "to the end".
    QCOMPARE(Graphemes::left(text, count - 1), Graphemes::split(text).mid(0, qMax(0, count - 1)).join(QString()));
}

// A composition of n characters gives n / 66 + 1 pieces, with integer division, and the last piece
// holds the n % 66 left over. So 119 gives 66 and 53, and 132 gives 66, 66 and an empty one.
// Several rows sit at or next to a multiple of 66, where the extra empty piece appears.
void PrintLayoutTest::pieces_data()
{
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("never stored: one empty line") << QString() << QList<int>{0};
    QTest::newRow("short") << PrintTexts::composition(40) << QList<int>{40};
    QTest::newRow("65") << PrintTexts::composition(65) << QList<int>{65};
    QTest::newRow("66: ends with an empty line") << PrintTexts::composition(66) << QList<int>{66, 0};
    QTest::newRow("67") << PrintTexts::composition(67) << QList<int>{66, 1};
    QTest::newRow("119") << PrintTexts::composition(119) << QList<int>{66, 53};
    QTest::newRow("120") << PrintTexts::composition(120) << QList<int>{66, 54};
    QTest::newRow("132: third line empty") << PrintTexts::composition(132) << QList<int>{66, 66, 0};
    QTest::newRow("198 = 3 x 66") << PrintTexts::composition(198) << QList<int>{66, 66, 66, 0};
    QTest::newRow("255") << PrintTexts::composition(255) << QList<int>{66, 66, 66, 57};
    QTest::newRow("accents and emoji, 130") << PrintTexts::withEmoji(130) << QList<int>{66, 64};
    // 140 code units but 70 characters: a cut every 66 code units would make three pieces in place
    // of two.
    QTest::newRow("combining accents, 70") << QString(QStringLiteral("e\u0301")).repeated(70) << QList<int>{66, 4};
}

void PrintLayoutTest::pieces()
{
    QFETCH(QString, composition);
    QFETCH(QList<int>, lengths);
    const QStringList pieces = PrintLayout::pieces(composition);
    QList<int> got;
    for (const QString& piece : pieces)
        got << Graphemes::count(piece);
    QCOMPARE(got, lengths);
    // Cut at exactly 66, also inside a word: nothing is lost, added or moved.
    QCOMPARE(pieces.join(QString()), composition);
}

// compositionLines lists just the lines that come from the three compositions, in the order of the
// themes. The test adds the name, the headings and the blank lines around them.
void PrintLayoutTest::rewritePage_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<std::vector<PrintLine>>("compositionLines");

    const QString c119 = PrintTexts::composition(119);
    const QString c120 = PrintTexts::composition(120);
    const QString c132 = PrintTexts::composition(132);
    const QString c255 = PrintTexts::composition(255);
    const QString c198 = PrintTexts::composition(198);
    const QString e130 = PrintTexts::withEmoji(130);
    // Takes length characters starting at character from, as a line at column 7. It counts
    // graphemes, so at7(e130, 66, 64) is right even though an emoji takes two code units.
    const auto at7 = [](const QString& text, int from, int length) {
        const QStringList g = Graphemes::split(text);
        return PrintLine{7, g.mid(from, length).join(QString())};
    };

    QTest::newRow("nothing stored") << QString() << QString() << QString() << std::vector<PrintLine>{{}, {}, {}};
    QTest::newRow("119, 120, 132") << c119 << c120 << c132 << std::vector<PrintLine>{at7(c119, 0, 66),
                                                                                     at7(c119, 66, 53),
                                                                                     at7(c120, 0, 66),
                                                                                     at7(c120, 66, 54),
                                                                                     at7(c132, 0, 66),
                                                                                     at7(c132, 66, 66),
                                                                                     {}};
    QTest::newRow("only the second, 255")
        << QString() << c255 << QString()
        << std::vector<PrintLine>{{}, at7(c255, 0, 66), at7(c255, 66, 66), at7(c255, 132, 66), at7(c255, 198, 57), {}};
    // 198 fills three lines exactly and so adds an empty fourth; 130 gives 66 and 64; the third
    // composition is empty. That makes seven lines.
    QTest::newRow("multiple of 66, accents and emoji")
        << c198 << e130 << QString()
        << std::vector<PrintLine>{
               at7(c198, 0, 66), at7(c198, 66, 66), at7(c198, 132, 66), {}, at7(e130, 0, 66), at7(e130, 66, 64), {}};
}

void PrintLayoutTest::rewritePage()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(std::vector<PrintLine>, compositionLines);

    const PrintPage page =
        PrintLayout::rewritePage(QStringLiteral("ROSSI MARIA"), {{QStringLiteral("Processo di ominazione"), first},
                                                                 {QStringLiteral("Evoluzione culturale"), second},
                                                                 {QStringLiteral("Il lavoro dello storico"), third}});

    // The composition lines of the three themes, in order, go where the headings leave room for them.
    std::vector<PrintLine> expected = blank(3);
    expected.push_back({10, QStringLiteral("ROSSI MARIA")});
    append(expected, blank(1));
    const QStringList headings{QStringLiteral("Processo di ominazione"), QStringLiteral("Evoluzione culturale"),
                               QStringLiteral("Il lavoro dello storico")};
    const QStringList texts{first, second, third};
    std::size_t next = 0;
    for (int theme = 0; theme < 3; ++theme) {
        expected.push_back({10, headings[theme]});
        append(expected, blank(1));
        const int count = Graphemes::count(texts[theme]) / 66 + 1;
        for (int i = 0; i < count; ++i)
            expected.push_back(compositionLines.at(next++));
        if (theme < 2)
            append(expected, blank(1));
    }
    // next must have reached the end, or the table holds lines that found no place on the expected
    // page. Too few lines would already have thrown in at().
    QCOMPARE(next, compositionLines.size());
    QCOMPARE(show(page.lines), show(expected));
    // 13 is the fixed part: 3 blanks, the name and 1 blank, then 3 headings with a blank after
    // each, then 2 blanks between themes: 3 + 1 + 1 + 6 + 2.
    QCOMPARE(int(page.lines.size()), 13 + int(compositionLines.size()));
    QCOMPARE(page.title, QStringLiteral("Rielaborazione"));
}

void PrintLayoutTest::reportPage()
{
    // A pupil who wrote only composition 2, of 132 characters.
    const QString c132 = PrintTexts::composition(132);
    PrintLayout::ReportValues values;
    values.student = QStringLiteral("BIANCHI LUCA");
    values.compositionsDate = QStringLiteral("21/12/26 10:15");
    values.compositions = {QString(), c132, QString()};
    // An empty value and "0" are different: the first leaves the label with only its trailing
    // space, the second prints the digit.
    values.ideasFound = {QString(), QStringLiteral("3"), QStringLiteral("0")};
    values.overconceptsRight = QStringLiteral("12");
    values.overconceptsWrong = QStringLiteral("4");
    values.conceptsRight = QStringLiteral("30");
    values.conceptsWrong = QStringLiteral("7");
    values.spaceTimeRight = QStringLiteral("9");
    values.spaceTimeWrong = QStringLiteral("1");

    const QStringList pieces = Graphemes::split(c132);
    // Four blank lines come before the name here, one more than on the rewrite page. Further down,
    // each composition takes its own lines, a blank, the line with the ideas found and three
    // blanks.
    std::vector<PrintLine> expected = blank(4);
    expected.push_back({10, QStringLiteral("BIANCHI LUCA")});
    append(expected, blank(1));
    expected.push_back({10, QStringLiteral("21/12/26 10:15")});
    append(expected, blank(1));
    expected.push_back({1, QStringLiteral("RIELABORAZIONE")});
    append(expected, blank(1));
    // Composition 1: one empty line.
    append(expected, blank(2));
    expected.push_back({10, QStringLiteral("Idee centrali individuate ")});
    append(expected, blank(3));
    expected.push_back({7, pieces.mid(0, 66).join(QString())});
    expected.push_back({7, pieces.mid(66, 66).join(QString())});
    // 132 is 2 x 66, so the first of these two is the empty third line of the composition and the
    // second is the blank before the ideas.
    append(expected, blank(2));
    expected.push_back({10, QStringLiteral("Idee centrali individuate 3")});
    append(expected, blank(3));
    append(expected, blank(2));
    expected.push_back({10, QStringLiteral("Idee centrali individuate 0")});
    append(expected, blank(3));
    expected.push_back({10, QStringLiteral("CONCETTUALIZZAZIONE")});
    append(expected, blank(1));
    expected.push_back({10, QStringLiteral("SOVRACONCETTI: Giusti 12   Sbagliati 4")});
    append(expected, blank(1));
    expected.push_back({10, QStringLiteral("CONCETTI: Giusti 30   Sbagliati 7")});
    append(expected, blank(1));
    expected.push_back({10, QStringLiteral("SPAZIO-TEMPO: Giusti 9   Sbagliati 1")});

    const PrintPage page = PrintLayout::reportPage(values);
    QCOMPARE(show(page.lines), show(expected));
    QCOMPARE(page.title, QStringLiteral("Risultati"));
}

void PrintLayoutTest::fallbackName_data()
{
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("expected");
    QTest::newRow("identity") << QStringLiteral("ROSSI MARIA")
                              << QStringLiteral("Rielaborazione ROSSI MARIA 2026-03-09.pdf");
    QTest::newRow("apostrophe and accent kept")
        << QStringLiteral("D'ANGELO NICOLÒ") << QStringLiteral("Rielaborazione D'ANGELO NICOLÒ 2026-03-09.pdf");
    QTest::newRow("no folder separators")
        << QStringLiteral("ROSSI A/B\\C") << QStringLiteral("Rielaborazione ROSSI A_B_C 2026-03-09.pdf");
    QTest::newRow("no characters other systems refuse")
        << QStringLiteral("X:Y*Z?\"<>|") << QStringLiteral("Rielaborazione X_Y_Z_____ 2026-03-09.pdf");
}

void PrintLayoutTest::fallbackName()
{
    QFETCH(QString, pupil);
    QFETCH(QString, expected);
    QCOMPARE(PrintFallback::baseName(QStringLiteral("Rielaborazione"), pupil, QDate(2026, 3, 9)), expected);
}

void PrintLayoutTest::fallbackNeverReusesAName()
{
    QTemporaryDir dir;
    const QString base = QStringLiteral("Risultati ROSSI MARIA 2026-03-09.pdf");
    QStringList taken;
    for (int i = 0; i < 3; ++i) {
        const QString path = PrintFallback::freePath(dir.path(), base);
        QVERIFY2(!taken.contains(path), qPrintable(path));
        QFile file(path);
        // The file has to be created in each round: freePath() only picks a name, and the next
        // call gives another one because this file exists. NewOnly makes the open fail if the name
        // was taken already.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        taken << path;
    }
    // The first name is used as it is; the number starts at 2 and goes before the extension.
    QCOMPARE(taken,
             (QStringList{dir.filePath(base), dir.filePath(QStringLiteral("Risultati ROSSI MARIA 2026-03-09 (2).pdf")),
                          dir.filePath(QStringLiteral("Risultati ROSSI MARIA 2026-03-09 (3).pdf"))}));
}

// Starts a QCoreApplication, so these tests run without a display. A test that needs fonts or
// painting cannot be added here without changing this.
QTEST_GUILESS_MAIN(PrintLayoutTest)
#include "PrintLayoutTest.moc"
