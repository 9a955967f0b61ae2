// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <array>

#include "archive/ResultsReport.h"
#include "ui/Screen.h"

class ButtonLabel;
struct ScreenContext;
class QLabel;
class QPlainTextEdit;
class ResultsGrid;

// Frisulrielabora: a panel over the archive, under its header band, with the compositions, the central
// ideas recognised in each and the conceptualization totals of the pupil the archive shows; it prints
// them. The archive behind stays as it was, search included.
class ReportScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(ReportScreen)

public:
    static constexpr QSize canvas{1024, 741};
    static constexpr int topTwips = 400;

    explicit ReportScreen(ScreenContext& context, QWidget* parent = nullptr);

    // avvio, then concettualizza: loads both areas for identity, tells what is missing and comes to the
    // front only when something was found.
    void avvio(const QString& identity);
    void print();
    void back();

    const ResultsReport& report() const { return m_report; }

    bool isPanel() const override { return true; }
    // The archive's labels are out of reach while the report is up, but nothing behind it is dimmed.
    bool isModal() const override { return false; }
    QPoint panelPosition(QSize windowSize) const override;
    void panelShown() override;

protected:
    // Escape goes back as "TORNA" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void showDisplay();

    ScreenContext& m_context;
    ResultsReport m_report;
    QLabel* m_compositionsDate = nullptr;
    QLabel* m_conceptsDate = nullptr;
    std::array<QPlainTextEdit*, ResultsReport::compositionCount> m_boxes{};
    std::array<QLabel*, ResultsReport::compositionCount> m_captions{};
    std::array<QLabel*, ResultsReport::compositionCount> m_counts{};
    ResultsGrid* m_concepts = nullptr;
    ButtonLabel* m_print = nullptr;
};
