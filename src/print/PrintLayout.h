// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "print/PrintPage.h"

// Which line of the two printouts holds what, at which column. Nothing here knows about printers.
namespace PrintLayout {

inline constexpr int pieceLength = 66;
inline constexpr int compositionColumn = 7;
inline constexpr int headingColumn = 10;

// A composition cut into pieces of exactly pieceLength characters, also inside a word: length / 66 + 1
// pieces, so the last one is shorter, and empty when the length is a multiple of 66. Line breaks and
// other control characters print as one blank each, so that every piece is one printed line.
QStringList pieces(const QString& composition);

struct RewriteTheme {
    QString heading;
    QString composition;
};

// The rielaboration printout: the pupil, then each theme's heading and composition.
PrintPage rewritePage(const QString& student, const std::vector<RewriteTheme>& themes);

// The report printout takes the values as the report screen shows them.
struct ReportValues {
    QString student;
    QString compositionsDate;
    std::array<QString, 3> compositions;
    std::array<QString, 3> ideasFound;
    QString overconceptsRight;
    QString overconceptsWrong;
    QString conceptsRight;
    QString conceptsWrong;
    QString spaceTimeRight;
    QString spaceTimeWrong;
};

PrintPage reportPage(const ReportValues& values);

} // namespace PrintLayout
