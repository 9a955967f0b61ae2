// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// Why a results file could not be created, opened or written, told as the pupil or the teacher reads it:
// what happened and what to do. The engine's own words go to standard error only.
namespace ResultsFileFault {

// Which file a path names, to notice one deleted or replaced under an open connection.
struct Identity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;

    static Identity of(const QString& path);
    bool sameFile(const Identity& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};

struct Explanation {
    QString text;            // Italian, names the file or its folder
    bool earlierSafe = true; // false when the file with the earlier results is gone
};

// opened: the file as it was when it was opened; leave it empty for a file being made.
Explanation explain(const QString& path, const QString& engineText, const Identity& opened = {});

// A folder in which to make the results file; empty when it cannot be used there.
QString folderProblem(const QString& folder);
// An existing results file that this user may not write; empty when it may.
QString readOnlyFileProblem(const QString& file);

} // namespace ResultsFileFault
