// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/NewFile.h"

#include <QDir>
#include <QFile>

namespace NewFile {

QString write(const QString& path, const QByteArray& content)
{
    QFile file(QDir::fromNativeSeparators(path.trimmed()));
    if (file.fileName().isEmpty())
        return QStringLiteral("Scrivi il nome del file in cui esportare.");
    // A file already there is the teacher's: it is never written over.
    if (file.exists())
        return QStringLiteral("Il file %1 c'è già: scegli un altro nome.").arg(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("Il file %1 non si può scrivere (%2): scegli un'altra cartella.")
            .arg(path, file.errorString());
    if (file.write(content) != content.size() || !file.flush()) {
        file.close();
        file.remove();
        return QStringLiteral("Il file %1 non si è potuto scrivere tutto: forse il disco è pieno.").arg(path);
    }
    file.close();
    return {};
}

} // namespace NewFile
