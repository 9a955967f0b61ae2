// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/TextPrinter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "print/Graphemes.h"

// Draws a page of text lines in a fixed-pitch font, on the default printer or into a PDF. print()
// looks at the printer first and turns to saveAsPdf() when there is none, when it is in error or
// when paint() fails. Both routes draw through paint(), so paper and PDF get the same resolution,
// margins and font. saveAsPdf() reports Lost when it cannot create or fill its file.
QFont TextPrinter::font()
{
    QFont font(fontFamily);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    font.setKerning(false);
    return font;
}

bool TextPrinter::paint(QPrinter& printer, const PrintPage& page)
{
    // Set before the painter begins, as Qt needs; the metrics and the page height below depend on
    // it.
    printer.setResolution(resolution);
    // Puts the origin at the corner of the margins, so x 0 and top 0 are the first printable
    // position.
    printer.setFullPage(false);
    printer.setPageMargins(margins, QPageLayout::Millimeter);
    if (printer.docName().isEmpty())
        printer.setDocName(page.title);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont typeface = font();
    painter.setFont(typeface);
    // Measured for the printer, not the screen, so that the cell width and line height are in its
    // dots.
    const QFontMetricsF metrics(typeface, &printer);
    const qreal pitch = metrics.horizontalAdvance(QLatin1Char('M'));
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();

    qreal top = 0;
    for (const PrintLine& line : page.lines) {
        // Tested before drawing, so a line that would not fit whole moves to the next page.
        if (top + lineHeight > pageHeight) {
            if (!printer.newPage())
                return false;
            top = 0;
        }
        // Each character is drawn in its own cell, so that one the font lacks (an emoji drawn from another
        // font) keeps the columns after it where they belong.
        qreal x = (line.column - 1) * pitch;
        for (const QString& character : Graphemes::split(line.text)) {
            // drawText takes the baseline, hence the ascent added to the top of the line.
            painter.drawText(QPointF(x, top + metrics.ascent()), character);
            x += pitch;
        }
        top += lineHeight;
    }
    // The state is read after end(), which finishes the job and can still fail.
    return painter.end() && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

PrintOutcome TextPrinter::print(const PrintPage& page, const QString& pupil)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() || QPrinterInfo::availablePrinters().isEmpty())
        return saveAsPdf(page, pupil, PrintOutcome::Kind::SavedNoPrinter);
    // A stopped queue would hold the job without printing it.
    if (target.state() == QPrinter::Error)
        return saveAsPdf(page, pupil, PrintOutcome::Kind::SavedRefused);

    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(page.title + QLatin1Char(' ') + pupil);
    if (!paint(printer, page))
        return saveAsPdf(page, pupil, PrintOutcome::Kind::SavedRefused);
    return PrintOutcome{PrintOutcome::Kind::Printed, {}};
}

PrintOutcome TextPrinter::saveAsPdf(const PrintPage& page, const QString& pupil, PrintOutcome::Kind kind)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Carries the folder instead of a file, because the message for Lost names the folder.
    const PrintOutcome lost{PrintOutcome::Kind::Lost, folder};
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return lost;

    // The file is claimed before it is written, so an earlier printout is never overwritten.
    const QString path = PrintFallback::freePath(folder, PrintFallback::baseName(page.title, pupil, QDate::currentDate()));
    QFile claim(path);
    // NewOnly makes the open fail if a file of that name has appeared since freePath() looked, and
    // the page is then reported as lost.
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return lost;
    // Only the empty file is needed as a claim; the printer opens the path itself.
    claim.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(page.title + QLatin1Char(' ') + pupil);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!paint(printer, page)) {
        // Takes the claimed file away again, so no empty or half-written PDF stays behind.
        QFile::remove(path);
        return lost;
    }
    // The caller's kind passes through, so the message can tell why the page was not printed.
    return PrintOutcome{kind, path};
}
