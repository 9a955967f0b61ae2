// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "modules/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

QStringList ModuleLoader::folders(const QString& programFolder)
{
    if (qEnvironmentVariableIsSet("VELANDORIA_MODULES"))
        return {qEnvironmentVariable("VELANDORIA_MODULES")};
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral("modules"))),
            QDir::cleanPath(program.filePath(QStringLiteral(VELANDORIA_INSTALLED_MODULES)))};
}

QObject* ModuleLoader::open(const QString& name)
{
    // A module that did not open is not tried again: the answer would be the same, and slow each time.
    static QHash<QString, QObject*> opened;
    const QStringList searched = folders(QCoreApplication::applicationDirPath());
    const QString key = name + u'\n' + searched.join(u'\n');
    if (const auto known = opened.constFind(key); known != opened.cend())
        return *known;
    QObject* root = nullptr;
    for (const QString& folder : searched) {
        const QString file = QDir(folder).filePath(name + QStringLiteral(".so"));
        if (!QFileInfo(file).isFile())
            continue;
        // Never deleted, so the library stays loaded: the module's objects live until the program ends.
        auto* loader = new QPluginLoader(file);
        root = loader->instance();
        if (root)
            break;
        delete loader;
    }
    opened.insert(key, root);
    return root;
}
