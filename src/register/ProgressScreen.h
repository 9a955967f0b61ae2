// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStandardItemModel>

#include <functional>

#include "ui/Screen.h"

class QLabel;
class QTableView;
class ResultsStore;

// "Come va": one pupil's progress, opened from the register: each score's first and latest result, the best,
// and how many times it was saved.
class ProgressScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY(ProgressScreen)

public:
    static inline const QString screenName = QStringLiteral("ComeVa");
    static inline const QString title = QStringLiteral("Come va");

    struct Routes {
        std::function<void()> back; // TORNA: the register as it was
        std::function<void()> exit;
    };

    ProgressScreen(const ResultsStore& store, Routes routes, QWidget* parent = nullptr);

    void open(const QString& nome);
    const QStandardItemModel& model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const ResultsStore& m_store;
    Routes m_routes;
    QStandardItemModel m_model;
    QLabel* m_header = nullptr;
    QLabel* m_status = nullptr;
    QTableView* m_table = nullptr;
};
