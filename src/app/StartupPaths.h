// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// Where one run finds its data folder and keeps its results. The data folder (pictures, music, texts) is
// "PerVeland" in the working folder when there is one, otherwise the one built or installed with the
// program. Results stay out of every build and install: a school's existing "PerVeland/velandoria.db" in
// the working folder is kept in use; otherwise each user has a file of their own.
struct StartupPaths {
    static inline const QString dataFolderName = QStringLiteral("PerVeland");
    static inline const QString databaseFileName = QStringLiteral("velandoria.db");

    QString dataFolder;   // absolute; empty when none was found
    QString databasePath; // absolute

    // databaseOption is the file named on the command line, empty when none was; a relative one is
    // taken from the working folder.
    static StartupPaths choose(const QString& workingFolder, const QString& executableFolder,
                               const QString& userDataFolder, const QString& databaseOption = {});
    // The folder the program runs in, so that its paths into "PerVeland" reach the data folder.
    QString runFolder() const;
};
