// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QPointer>

#include <array>

#include "app/Activity.h"
#include "app/CommonLabels.h"
#include "app/Navigator.h"
#include "archive/ArchiveGrids.h"
#include "archive/ResultsArchive.h"
#include "ui/Screen.h"

class ButtonLabel;
class QLabel;
class QLineEdit;
class ReportScreen;
class ResultsGrid;

// Risultati: the four grids of one pupil's results, the search for any pupil, the link to the report and
// "TORNA" back to the screen the archive was opened from, with the pupil at work put back.
class ArchiveScreen final : public Screen, public RefreshOnShow {
    Q_OBJECT
    Q_DISABLE_COPY(ArchiveScreen)

public:
    static inline const QString title = QStringLiteral("Risultati conseguiti nelle esercitazioni");
    static inline const QString searchCaption = QStringLiteral("       OK,         ho fatto.");
    static inline const QString reportCaption =
        QStringLiteral("Mostra i risultati della RIELABORAZIONE e della CONCETTUALIZZAZIONE");

    static const Activity& activity();

    explicit ArchiveScreen(ScreenContext& context, QWidget* parent = nullptr);
    ~ArchiveScreen() override;

    // CMDAGGIORNA, run by the navigator at every opening.
    void refresh() override;
    void search();
    void back();
    void openReport();
    // A pupil picked in the class register; "TORNA" then goes back to the register as it was.
    void showPupil(const QString& identity);

    const ResultsArchive& archive() const { return m_archive; }
    // Null until the report has been asked for.
    ReportScreen* report() const;

private:
    void buildLayout();
    void showArchive(const QStringList& messages);

    ScreenContext& m_context;
    CommonLabels m_common;
    ResultsArchive m_archive;
    QLabel* m_header = nullptr;
    std::array<ResultsGrid*, ArchiveGrids::count> m_grids{};
    QLineEdit* m_nome = nullptr;
    QLineEdit* m_cognome = nullptr;
    // The screen the archive was opened from, shown again by "TORNA".
    QPointer<QWidget> m_below;
    // The class register while one of its pupils is on screen.
    QPointer<QWidget> m_register;
    // Made at the first request for it, as the report is.
    QPointer<ReportScreen> m_report;
};
