// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

// The program-wide variables every screen shares. One instance lives for the whole run; the pupil at work
// belongs to the results session.
struct SharedState final {
    QString requestedActivity;
    QString currentTopic = QStringLiteral("australopiteco");
    QString observeSubject = QStringLiteral("velandoria");
    QString tableSubject = QStringLiteral("velandoria");
    QString rewriteSubject = QStringLiteral("velandoria");
    int musicTrack = 5;
};
