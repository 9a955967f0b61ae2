// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "print/PrintOutcome.h"

#include <QDir>
#include <QFileInfo>

// Words the outcome of a printout for the pupil and finds the file name for a page saved as PDF:
// baseName builds the name, freePath makes it unused, and message() quotes the resulting path.
QString PrintOutcome::message() const
{
    const QString where = QDir::toNativeSeparators(path);
    switch (kind) {
    case Kind::Printed:
        return {};
    case Kind::SavedNoPrinter:
        return QStringLiteral("Non c'è nessuna stampante pronta, perciò la pagina è stata salvata nel file «%1».")
            .arg(where);
    case Kind::SavedRefused:
        return QStringLiteral("La stampante non ha accettato la pagina, perciò è stata salvata nel file «%1».")
            .arg(where);
    case Kind::Lost:
        return QStringLiteral("Non è stato possibile stampare la pagina, né salvarla nella cartella «%1».").arg(where);
    }
    return {};
}

namespace PrintFallback {

QString baseName(const QString& title, const QString& pupil, const QDate& date)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name =
        title + QLatin1Char(' ') + pupil.simplified() + QLatin1Char(' ') + date.toString(QStringLiteral("yyyy-MM-dd"));
    // Each unwanted character becomes one underscore, so "A/B" turns into "A_B"; a slash left in
    // would be read as a folder.
    for (QChar& c : name)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name + QStringLiteral(".pdf");
}

QString freePath(const QString& folder, const QString& baseName)
{
    const QDir dir(folder);
    const QFileInfo info(baseName);
    QString candidate = dir.filePath(baseName);
    // Counting starts at 2: with "x.pdf" and "x (2).pdf" present the result is "x (3).pdf".
    // Nothing is created here, so the name is free only at the moment of the check.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
    return candidate;
}

} // namespace PrintFallback
