// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/TextPrinter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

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
    printer.setResolution(resolution);
    printer.setFullPage(false);
    printer.setPageMargins(margins, QPageLayout::Millimeter);
    if (printer.docName().isEmpty())
        printer.setDocName(page.title);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont typeface = font();
    painter.setFont(typeface);
    const QFontMetricsF metrics(typeface, &printer);
    const qreal pitch = metrics.horizontalAdvance(QLatin1Char('M'));
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();

    qreal top = 0;
    for (const PrintLine& line : page.lines) {
        if (top + lineHeight > pageHeight) {
            if (!printer.newPage())
                return false;
            top = 0;
        }
        // Each character is drawn in its own cell, so that one the font lacks (an emoji drawn from another
        // font) keeps the columns after it where they belong.
        qreal x = (line.column - 1) * pitch;
        for (const QString& character : Graphemes::split(line.text)) {
            drawCharacter(painter, character, QRectF(x, top, pitch, lineHeight), metrics);
            x += pitch;
        }
        top += lineHeight;
    }
    return painter.end() && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

namespace {

// A letter's side bearings keep it off its neighbours; a character shrunk to fit its cell keeps the same.
constexpr qreal shrunkWidth = 0.85;

} // namespace

void TextPrinter::drawCharacter(QPainter& painter, const QString& character, const QRectF& cell,
                                const QFontMetricsF& metrics)
{
    const qreal baseline = cell.top() + metrics.ascent();
    if (Graphemes::isEmoji(character) && drawEmoji(painter, character, cell, baseline))
        return;
    const qreal width = metrics.horizontalAdvance(character);
    if (width <= cell.width()) {
        painter.drawText(QPointF(cell.left(), baseline), character);
        return;
    }
    painter.save();
    painter.translate(cell.left() + cell.width() * (1 - shrunkWidth) / 2, baseline);
    painter.scale(cell.width() * shrunkWidth / width, 1);
    painter.drawText(QPointF(0, 0), character);
    painter.restore();
}

bool TextPrinter::drawEmoji(QPainter& painter, const QString& character, const QRectF& cell, qreal baseline)
{
    // Drawn large, then scaled down onto the page, so that it stays sharp at the printer's resolution.
    constexpr int pixels = 128;
    QFont emojiFont(emojiFontFamily);
    emojiFont.setPixelSize(pixels);
    const QFontMetricsF emojiMetrics(emojiFont);
    QImage picture(int(emojiMetrics.horizontalAdvance(character)) + pixels, int(emojiMetrics.height()) + 1,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter artist(&picture);
        artist.setFont(emojiFont);
        artist.drawText(QPointF(0, emojiMetrics.ascent()), character);
    }
    // Only what was drawn is placed: a font that lacks the emoji leaves the letter's way to show it.
    QRect inked;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                inked |= QRect(x, y, 1, 1);
        }
    }
    if (inked.isEmpty())
        return false;
    // Within the cell's width and the letters' height, standing on the line.
    const qreal room = baseline - cell.top();
    const qreal scale = std::min(cell.width() * shrunkWidth / inked.width(), room / inked.height());
    const QSizeF size(inked.width() * scale, inked.height() * scale);
    const QRectF target(cell.left() + (cell.width() - size.width()) / 2, baseline - size.height(), size.width(),
                        size.height());
    // On white, as the paper is: a picture with transparency would make print filters turn the whole page
    // into one picture, and its text unreadable for a screen reader or a search.
    QImage onPaper(inked.size(), QImage::Format_RGB32);
    onPaper.fill(Qt::white);
    QPainter(&onPaper).drawImage(QPoint(0, 0), picture, inked);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, onPaper);
    painter.restore();
    return true;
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
    const PrintOutcome lost{PrintOutcome::Kind::Lost, folder};
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return lost;

    // The file is claimed before it is written, so an earlier printout is never overwritten.
    const QString path =
        PrintFallback::freePath(folder, PrintFallback::baseName(page.title, pupil, QDate::currentDate()));
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return lost;
    claim.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(page.title + QLatin1Char(' ') + pupil);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!paint(printer, page)) {
        QFile::remove(path);
        return lost;
    }
    return PrintOutcome{kind, path};
}
