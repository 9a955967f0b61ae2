// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "app/StartupPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Decides where a run reads its data and keeps its results, by looking at the disk without
// creating anything. The two answers are found separately: the data folder is the first existing
// candidate, while the database path follows its own order of preference. runFolder() and
// programResults() build on those answers.
StartupPaths StartupPaths::choose(const QString& workingFolder, const QString& executableFolder,
                                  const QString& userDataFolder, const QString& databaseOption)
{
    const QDir working(workingFolder);
    const QDir executable(executableFolder);
    StartupPaths paths;
    // Beside the executable in a build tree; under share/ once installed.
    for (const QString& candidate : {working.filePath(dataFolderName), executable.filePath(dataFolderName),
                                     executable.filePath(QStringLiteral("../share/velandoria/") + dataFolderName)}) {
        // With the executable in /opt/v/bin, the last candidate becomes
        // /opt/v/share/velandoria/PerVeland.
        const QString folder = QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
        if (QFileInfo(folder).isDir()) {
            paths.dataFolder = folder;
            break;
        }
    }

    // Only the working folder is searched for a school file, even when the data folder was found
    // beside the executable.
    const QString schoolFile = working.filePath(dataFolderName + u'/' + databaseFileName);
    // A named file wins without having to exist, and an absolute path is kept as given.
    if (!databaseOption.isEmpty())
        paths.databasePath = working.absoluteFilePath(databaseOption);
    else if (QFileInfo::exists(schoolFile))
        paths.databasePath = QFileInfo(schoolFile).absoluteFilePath();
    else
        paths.databasePath = QDir(userDataFolder).absoluteFilePath(databaseFileName);
    // Resolves any ".." left by a relative option, which absoluteFilePath() keeps.
    paths.databasePath = QDir::cleanPath(paths.databasePath);
    return paths;
}

QString StartupPaths::runFolder() const
{
    // The parent of the data folder, so that relative paths starting with "PerVeland" resolve from
    // there.
    return dataFolder.isEmpty() ? QString() : QFileInfo(dataFolder).absolutePath();
}

ResultsLocation StartupPaths::programResults(bool fileNamed, const QString& databaseOption)
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString file =
        choose(QDir::currentPath(), QCoreApplication::applicationDirPath(), appData, databaseOption).databasePath;
    return ResultsLocation::ofProgram(fileNamed, file, appData);
}
