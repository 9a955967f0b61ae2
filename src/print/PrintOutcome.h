// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QDate>
#include <QString>

// What became of a printout. A page the printer could not take is saved as a PDF instead, and the pupil is
// told where; a screen shows message() in one box when it is not empty.
struct PrintOutcome {
    enum class Kind { Printed, SavedNoPrinter, SavedRefused, Lost };

    Kind kind = Kind::Printed;
    QString path; // the PDF when saved; the folder tried when lost

    QString message() const;
};

namespace PrintFallback {

// "<title> <pupil> <yyyy-MM-dd>.pdf", with the characters no file name may hold replaced.
QString baseName(const QString& title, const QString& pupil, const QDate& date);
// A path in folder for baseName that names no existing file: " (2)", " (3)"... before the suffix.
QString freePath(const QString& folder, const QString& baseName);

} // namespace PrintFallback
