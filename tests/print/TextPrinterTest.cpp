// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QDate>
#include <QFontInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "PdfText.h"
#include "PrintTexts.h"
#include "print/PrintLayout.h"
#include "print/TextPrinter.h"

// Prints pages to PDF and reads them back with pdftotext and pdftoppm, which must be installed.
// initTestCase() points cups at a socket that does not exist, and init() gives each run a fresh
// home folder, so that print() finds neither the user's printers nor their documents folder. Some
// tests paint through a QPrinter to a file and compare text and ink with the layout. The last ones
// call print() and check the outcome, its message and the files left behind.
Q_DECLARE_METATYPE(PrintPage)

namespace {

PrintPage rewritePage(const QString& first, const QString& second, const QString& third)
{
    return PrintLayout::rewritePage(QStringLiteral("ROSSI MARIA"),
                                    {{QStringLiteral("Processo di ominazione"), first},
                                     {QStringLiteral("Evoluzione culturale"), second},
                                     {QStringLiteral("Il lavoro dello storico"), third}});
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Printing with no printer at all: the cups server the test names does not exist.
class TextPrinterTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fontIsInstalledAndFixedPitch();
    void printedPageMatchesLayout_data();
    void printedPageMatchesLayout();
    void emojiStaysInItsCell_data();
    void emojiStaysInItsCell();
    void noPrinterSavesInDocuments_data();
    void noPrinterSavesInDocuments();
    void nowhereToSaveIsSaid();

private:
    QTemporaryDir m_dir;
    QString m_home;
};

void TextPrinterTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Has to be set before the first question to QPrinterInfo below, so that the search for
    // printers already goes to the missing socket.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups.sock"))));
    QVERIFY2(QPrinterInfo::availablePrinters().isEmpty(), "a printer was found where there is none");
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
}

void TextPrinterTest::init()
{
    // Counts on across tests and data rows, giving home1, home2 and so on. In a shared home, the
    // Documents folder made by one run would be in the way when nowhereToSaveIsSaid() puts a file
    // of that name there.
    static int n = 0;
    m_home = m_dir.filePath(QStringLiteral("home%1").arg(++n));
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", QFile::encodeName(m_home));
    // Set as well because a value from the user's session would win over $HOME/.config and lead to
    // the real user-dirs.dirs.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + QStringLiteral("/.config")));
}

void TextPrinterTest::fontIsInstalledAndFixedPitch()
{
    // QFontInfo tells which font was really found, while QFont repeats the name asked for. A
    // missing font is replaced without an error, and the pitch PdfText measures with would then
    // not fit the page.
    const QFontInfo info(TextPrinter::font());
    QVERIFY2(info.family() == TextPrinter::fontFamily,
             qPrintable(QStringLiteral("got %1: install fonts-dejavu-core").arg(info.family())));
    QVERIFY(info.fixedPitch());
    QCOMPARE(info.pointSize(), 12);
    const QFontInfo emoji{QFont(TextPrinter::emojiFontFamily)};
    QVERIFY2(emoji.family() == TextPrinter::emojiFontFamily,
             qPrintable(QStringLiteral("got %1: install fonts-noto-color-emoji").arg(emoji.family())));
}

void TextPrinterTest::printedPageMatchesLayout_data()
{
    QTest::addColumn<PrintPage>("page");
    QTest::newRow("132, never stored, 255 with accents and emoji")
        << rewritePage(PrintTexts::composition(132), QString(), PrintTexts::withEmoji(255));
    QTest::newRow("119, 120, 198") << rewritePage(PrintTexts::composition(119), PrintTexts::composition(120),
                                                  PrintTexts::composition(198));

    PrintLayout::ReportValues report;
    report.student = QStringLiteral("D'ANGELO NICOLÒ");
    report.compositionsDate = QStringLiteral("09/03/26 11:40");
    report.compositions = {PrintTexts::withEmoji(255), PrintTexts::composition(66), QString()};
    report.ideasFound = {QStringLiteral("5"), QStringLiteral("1"), QString()};
    report.overconceptsRight = QStringLiteral("14");
    report.overconceptsWrong = QStringLiteral("2");
    report.conceptsRight = QStringLiteral("31");
    report.conceptsWrong = QStringLiteral("5");
    report.spaceTimeRight = QStringLiteral("8");
    report.spaceTimeWrong = QStringLiteral("0");
    QTest::newRow("report") << PrintLayout::reportPage(report);
}

void TextPrinterTest::printedPageMatchesLayout()
{
    QFETCH(PrintPage, page);
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The PDF is read below while the printer still exists, so paint() must have ended the
    // document by the time it returns.
    QVERIFY(TextPrinter::paint(printer, page));
    // paint() sets this: a HighResolution printer starts at 1200 for PDF.
    QCOMPARE(printer.resolution(), 300);

    const PdfText::Page read = PdfText::read(pdf, TextPrinter::margins.left(), TextPrinter::margins.top());
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.lines.join(QLatin1Char('\n')), PdfText::expected(page).join(QLatin1Char('\n')));
    // pdftotext sees an emoji as a blank, so the comparison above passes even if none was drawn.
    // This looks for ink in those cells.
    QCOMPARE(PdfText::inkMissing(pdf, page, TextPrinter::margins.left(), TextPrinter::margins.top()), QStringList());
}

void TextPrinterTest::emojiStaysInItsCell_data()
{
    QTest::addColumn<QString>("character");
    QTest::newRow("a face") << QStringLiteral("😀");
    QTest::newRow("a skin-toned thumb") << QStringLiteral("👍🏽");
    QTest::newRow("a family joined by zero-width joiners") << QStringLiteral("👨‍👩‍👧");
    QTest::newRow("a flag") << QStringLiteral("🇮🇹");
    QTest::newRow("a heart in emoji presentation") << QStringLiteral("❤️");
}

// Pupils type emoji: each is drawn in its own cell, between two bars that print as they would around a
// blank.
void TextPrinterTest::emojiStaysInItsCell()
{
    QFETCH(QString, character);
    // Prints the character between two bars, in columns 1 to 3, and returns the picture, null on
    // failure. Both calls write the same file, which works because the first picture is in memory
    // before the second call.
    const auto printed = [this](const QString& middle) {
        const QString pdf = m_dir.filePath(QStringLiteral("cell.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const PrintPage page{QStringLiteral("cella"), {{1, QLatin1Char('|') + middle + QLatin1Char('|')}}};
        return TextPrinter::paint(printer, page) ? PdfText::picture(pdf) : QImage();
    };
    const QImage withCharacter = printed(character);
    const QImage withBlank = printed(QStringLiteral(" "));
    QVERIFY(!withCharacter.isNull() && withCharacter.size() == withBlank.size());

    // The bars stand in the middle of their cells: the cell between them is found from where they are.
    const QRect line = PdfText::cell(0, 1, TextPrinter::margins.left(), TextPrinter::margins.top())
                           .united(PdfText::cell(0, 3, TextPrinter::margins.left(), TextPrinter::margins.top()))
                           .adjusted(-20, 0, 20, 0);
    // The pixel columns that hold ink in the picture with a blank, in rising order. Only the bars
    // are printed there, so they should form two runs with a gap between.
    QList<int> barColumns;
    for (int x = line.left(); x <= line.right(); ++x) {
        if (PdfText::inkedPixels(withBlank, QRect(x, line.top(), 1, line.height())) > 0)
            barColumns << x;
    }
    const auto gap = std::adjacent_find(barColumns.begin(), barColumns.end(), [](int a, int b) { return b > a + 1; });
    // Has to come before the next lines, which read the first element and the one after the gap.
    QVERIFY2(gap != barColumns.end(), "the two bars were not found");
    const double firstBar = (barColumns.constFirst() + *gap) / 2.0;
    const double secondBar = (*(gap + 1) + barColumns.constLast()) / 2.0;
    // The bars are two cells apart. With ink in columns 100, 101, 130 and 131 the gap is found at
    // 101, the bars stand at 100.5 and 130.5, and the pitch is 15. The cell between them then runs
    // from 108 to 123, or from 107 to 124 with the slack.
    const double pitch = (secondBar - firstBar) / 2;
    // A pixel of slack either side for the antialiasing of the picture.
    const int cellLeft = int(firstBar + pitch / 2) - 1;
    const int cellRight = int(secondBar - pitch / 2) + 1;

    int inside = 0;
    QStringList spilt;
    // Reaches one line height above and below, so that a picture too tall for its cell is noticed
    // too.
    const QRect around = line.adjusted(0, -line.height(), 0, line.height());
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            // The bars are in both pictures and cancel out, unless the character pushed one aside.
            // Differences of up to 32 grey levels are let through.
            if (qAbs(qGray(withCharacter.pixel(x, y)) - qGray(withBlank.pixel(x, y))) <= 32)
                continue;
            if (x >= cellLeft && x <= cellRight && y >= line.top() && y <= line.bottom())
                ++inside;
            else
                spilt << QStringLiteral("%1,%2").arg(x - cellLeft).arg(y - line.top());
        }
    }
    // Ten pixels is also what inkMissing() asks of a cell. Without this check a character that was
    // not drawn at all would pass, since it spills nothing.
    QVERIFY2(inside >= 10, "the character left its cell empty");
    QVERIFY2(spilt.isEmpty(), qPrintable(QStringLiteral("ink outside the cell at ") + spilt.mid(0, 8).join(u' ')));
}

void TextPrinterTest::noPrinterSavesInDocuments_data()
{
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QString>("folder");
    QTest::newRow("no desktop settings: ~/Documents") << QString() << QStringLiteral("Documents");
    QTest::newRow("an Italian desktop: ~/Documenti")
        << QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n") << QStringLiteral("Documenti");
}

void TextPrinterTest::noPrinterSavesInDocuments()
{
    QFETCH(QString, userDirs);
    QFETCH(QString, folder);
    if (!userDirs.isEmpty()) {
        QVERIFY(QDir().mkpath(m_home + QStringLiteral("/.config")));
        // Closed by its destructor at the end of this block, so the text is on disk before print()
        // looks up the documents folder.
        QFile file(m_home + QStringLiteral("/.config/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs.toUtf8());
    }
    const QString documents = m_home + QLatin1Char('/') + folder;
    const PrintPage page = rewritePage(PrintTexts::composition(130), PrintTexts::withEmoji(200), QString());

    // The test does not create the documents folder, so print() has to.
    const PrintOutcome first = TextPrinter::print(page, QStringLiteral("ROSSI MARIA"));
    QCOMPARE(first.kind, PrintOutcome::Kind::SavedNoPrinter);
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(first.path, documents + QStringLiteral("/Rielaborazione ROSSI MARIA ") + day + QStringLiteral(".pdf"));
    QCOMPARE(first.message().count(first.path), 1);
    const PdfText::Page read = PdfText::read(first.path, TextPrinter::margins.left(), TextPrinter::margins.top());
    QCOMPARE(read.lines.join(QLatin1Char('\n')), PdfText::expected(page).join(QLatin1Char('\n')));

    // A second printout the same day goes beside the first and leaves it as it was.
    const QByteArray firstBytes = contents(first.path);
    // An empty page differs from the first, so overwriting that file would change the bytes
    // compared below.
    const PrintOutcome second =
        TextPrinter::print(rewritePage(QString(), QString(), QString()), QStringLiteral("ROSSI MARIA"));
    QCOMPARE(second.kind, PrintOutcome::Kind::SavedNoPrinter);
    QCOMPARE(second.path,
             documents + QStringLiteral("/Rielaborazione ROSSI MARIA ") + day + QStringLiteral(" (2).pdf"));
    QCOMPARE(contents(first.path), firstBytes);
    QVERIFY(second.message().contains(second.path));
}

void TextPrinterTest::nowhereToSaveIsSaid()
{
    // A file where the documents folder should be: the page cannot be saved, and the pupil is told so.
    QFile blocker(m_home + QStringLiteral("/Documents"));
    // Opening for writing creates the file, and a folder of that name can then not be made.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const PrintOutcome outcome =
        TextPrinter::print(rewritePage(QString(), QString(), QString()), QStringLiteral("ROSSI MARIA"));
    QCOMPARE(outcome.kind, PrintOutcome::Kind::Lost);
    QVERIFY(!outcome.message().isEmpty());
    QVERIFY(outcome.message().contains(outcome.path));
    // Only the blocking file is there, so the page was not dropped into the home folder instead.
    QCOMPARE(QDir(m_home).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Documents")});
}

QTEST_MAIN(TextPrinterTest)
#include "TextPrinterTest.moc"
