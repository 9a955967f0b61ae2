// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>

#include <functional>

#include "register/MistakesModel.h"
#include "store/QuestionBankSource.h"
#include "timeline/SlideCatalogue.h"
#include "ui/Screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class ResultsStore;
class SlideReview;

// "Cosa sbaglia la classe", opened from the register for the pupils it shows: for the exercise chosen, the
// statements, cells and targets ranked by how many of those pupils got them wrong, each share in words; a
// statement of a questionnaire opens again the slide that teaches it. Printed and exported as shown.
class MistakesScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(MistakesScreen)

public:
    static inline const QString screenName = QStringLiteral("CosaSbaglia");

    struct Routes {
        std::function<void()> back; // TORNA: the register as it was
        std::function<void()> exit;
    };

    MistakesScreen(const ResultsStore& store, Routes routes, const QString& slideFolder = SlideCatalogue::defaultFolder,
                   QWidget* parent = nullptr);

    // The pupils the register shows, and what the teacher chose there ("classe 2B", a search).
    void open(const QStringList& pupils, const QString& selection);
    const MistakesModel& model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void review(int row);
    void print();
    void exportShown();
    QString statement(const QString& topic, int place) const;
    std::optional<int> slideOf(const QString& topic, int place) const;

    const ResultsStore& m_store;
    Routes m_routes;
    QuestionBankSource m_bank;
    SlideCatalogue m_slides;
    MistakesModel m_model;
    QStringList m_pupils;
    QString m_selection;

    QLabel* m_status = nullptr;
    QComboBox* m_exercise = nullptr;
    QTableView* m_table = nullptr;
    QLineEdit* m_exportFile = nullptr;
    SlideReview* m_review = nullptr;
};
