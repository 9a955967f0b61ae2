// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// The program-wide variables every screen shares. One instance lives for the whole run.
struct SharedState final {
    static inline const QString nobody = QStringLiteral("nessuno");

    QString currentStudent = nobody;
    QString requestedActivity;
    QString currentTopic = QStringLiteral("australopiteco");
    QString observeSubject = QStringLiteral("velandoria");
    QString tableSubject = QStringLiteral("velandoria");
    QString rewriteSubject = QStringLiteral("velandoria");
    int musicTrack = 5;

    bool isIdentified() const { return currentStudent != nobody; }
};
