// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include "store/ResultsLocation.h"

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
    // The results the program itself uses, as the teacher's tools find them: the file named, or the school's
    // server when the setting names one, or this user's file. Needs the application's name set.
    static ResultsLocation programResults(bool fileNamed, const QString& databaseOption);
};
