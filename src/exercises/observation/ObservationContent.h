// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <vector>

// The picture-reading exercises of the observation screen, as data: the picture, the statements in list
// order with their keys, and the fields of "osserva" that a check writes.
struct ObservationStatement {
    QString text;
    bool correct; // should be selected
};

struct ObservationDefinition {
    QString key;
    QString caption;
    QString picture; // relative to the working directory
    // What the picture shows, for a pupil who cannot see it: what is there, never what the statements ask.
    QString description;
    std::vector<ObservationStatement> statements;
    QString pointsField;
    QString maximumField;
    QString dateField;

    int maximum() const { return int(statements.size()); }
};

namespace ObservationContent {
// The only subject with exercises.
inline const QString subject = QStringLiteral("velandoria");

// In the order of the drop-down; the first opens with the screen.
const std::vector<ObservationDefinition>& exercises();
const ObservationDefinition* exercise(const QString& key);
} // namespace ObservationContent
