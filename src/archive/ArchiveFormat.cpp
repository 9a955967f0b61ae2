// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ArchiveFormat.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace ArchiveFormat {

// A value already typed as a date is taken as it is; any other kind must match the stored pattern
// in full, so "2026-12-21 09:05:30" gives "21/12/2026 09:05" and a date without a time gives an
// empty string.
QString shortDate(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    const QDateTime moment = stored.metaType().id() == QMetaType::QDateTime
                                 ? stored.toDateTime()
                                 : QDateTime::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

std::optional<double> number(const QVariant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = stored.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberText(const QVariant& stored)
{
    const std::optional<double> value = number(stored);
    if (!value)
        return {};
    QLocale italian(QLocale::Italian);
    // Without this option 1234 would read "1.234".
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    return italian.toString(*value, 'g', 12);
}

} // namespace ArchiveFormat
