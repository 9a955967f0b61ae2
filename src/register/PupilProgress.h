// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// "Come va": how one pupil is getting on, from the history of every result saved: for each score of each
// exercise the first and the latest result, the best, and how many times it was saved.
namespace PupilProgress {

struct Score {
    QString caption; // as the export heads the column
    QString first;
    QString latest;
    QString best;
    int attempts = 0;
};

// In the order of the export's columns; only scores the pupil has a history of. Nothing when the history
// cannot be read.
std::optional<std::vector<Score>> read(const QSqlDatabase& db, const QString& nome, QString* error);

} // namespace PupilProgress
