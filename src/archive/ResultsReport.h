// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <array>
#include <vector>

#include "print/PrintLayout.h"
#include "print/PrintPage.h"

class ResultsStore;

// Frisulrielabora: the three compositions of the rielaboration exercise with the central ideas recognised
// in each, and the running totals of the conceptualization exercise, for one pupil.
class ResultsReport final {
public:
    static constexpr int compositionCount = 3;
    static inline const QString conceptsNotFound = QStringLiteral("Nome non trovato in 'CONCETTUALIZZAZIONE'");
    static inline const QString ideaCaption = QStringLiteral("HAI INDIVIDUATO          IDEA CENTRALE SU 5");
    static inline const QString ideasCaption = QStringLiteral("HAI INDIVIDUATO          IDEE CENTRALI SU 5");

    // What the screen shows, exactly as the printout takes it.
    struct Display {
        QString compositionsDate;
        std::array<QString, compositionCount> compositions;
        std::array<QString, compositionCount> ideasFound;
        std::array<QString, compositionCount> captions;
        QString overconceptsRight;
        QString overconceptsWrong;
        QString conceptsRight;
        QString conceptsWrong;
        QString spaceTimeRight;
        QString spaceTimeWrong;
        QString conceptsDate;
    };

    // What opening the report does, in order: a message to show, or the report brought to the front.
    struct Step {
        enum class Kind { Message, BringToFront };
        Kind kind;
        QString message;

        bool operator==(const Step& other) const { return kind == other.kind && message == other.message; }
    };

    explicit ResultsReport(const ResultsStore& store);

    // avvio, ending with concettualizza: forgets whatever was shown and loads both areas for identity.
    std::vector<Step> open(const QString& identity);

    const Display& display() const { return m_display; }
    QString student() const { return m_student; }
    // The printout of the values as shown.
    PrintPage printout() const;

    // The caption of an ideas panel: singular for exactly one idea; an empty count counts as none.
    static QString countCaption(const QString& count);
    static Display initialDisplay();

private:
    void loadRewrite(std::vector<Step>& steps);
    void loadConcepts(std::vector<Step>& steps);

    const ResultsStore& m_store;
    QString m_student;
    Display m_display = initialDisplay();
};
