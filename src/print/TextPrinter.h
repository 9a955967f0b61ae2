// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QFont>
#include <QMarginsF>
#include <QString>

#include "print/PrintOutcome.h"
#include "print/PrintPage.h"

class QFontMetricsF;
class QPainter;
class QPrinter;
class QRectF;

// Types a page on the system's default printer, as a typewriter would: 300 dots per inch, a 12-point
// fixed-pitch font and every character in its own column. A page the printer cannot take is saved as a
// PDF in the user's documents folder, so no printout is ever lost.
class TextPrinter final {
public:
    static constexpr int resolution = 300;
    static constexpr int pointSize = 12;
    static inline const QString fontFamily = QStringLiteral("DejaVu Sans Mono");
    // Debian's colour emoji (fonts-noto-color-emoji), which the package depends on.
    static inline const QString emojiFontFamily = QStringLiteral("Noto Color Emoji");
    // Millimetres; the widest line (a composition piece from column 7) fits A4 and Letter.
    static inline const QMarginsF margins{15, 15, 10, 15};

    static PrintOutcome print(const PrintPage& page, const QString& pupil);

    // Lays the page out on printer; false when the printer does not take it.
    static bool paint(QPrinter& printer, const PrintPage& page);
    static QFont font();

private:
    // One character in its cell of the page, shrunk to fit when it is wider.
    static void drawCharacter(QPainter& painter, const QString& character, const QRectF& cell,
                              const QFontMetricsF& metrics);
    // An emoji as the colour picture the emoji font draws, which a PDF cannot hold as a letter.
    static bool drawEmoji(QPainter& painter, const QString& character, const QRectF& cell, qreal baseline);
    static PrintOutcome saveAsPdf(const PrintPage& page, const QString& pupil, PrintOutcome::Kind kind);
};
