// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/ProgressScreen.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include "register/ProgressLayout.h"
#include "register/PupilProgress.h"
#include "register/TeacherWidgets.h"
#include "store/ResultsStore.h"
#include "ui/Theme.h"

using namespace TeacherWidgets;

// Shows one pupil's history of saved scores as a read-only table of five columns. The constructor
// builds the header, status line and table, and binds the table to m_model, which has no rows
// until open() names a pupil. open() replaces title, rows and status together, so the same screen
// serves one pupil after another. The store is kept by reference and has to outlive the screen.
ProgressScreen::ProgressScreen(const ResultsStore& store, Routes routes, QWidget* parent)
    : Screen(screenName, Theme::background, fullCanvas, parent), m_store(store), m_routes(std::move(routes))
{
    setWindowTitle(title);
    m_header = TeacherWidgets::heading(*this, title);
    m_status = statusLine(*this);
    m_status->setWordWrap(true);

    // Same order as the cells open() appends and as the widths in ProgressLayout::columnWidths: a
    // column added here needs both of the others.
    m_model.setHorizontalHeaderLabels({QStringLiteral("Esercizio"), QStringLiteral("Il primo"),
                                       QStringLiteral("L'ultimo"), QStringLiteral("Il migliore"),
                                       QStringLiteral("Volte")});
    m_table = place(new QTableView(this), ProgressLayout::table);
    m_table->setObjectName(QStringLiteral("ComeVa"));
    m_table->setAccessibleName(title);
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    styleTable(m_table);

    backAndExit(*this, m_routes.back, m_routes.exit);
}

void ProgressScreen::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    fitTable(m_table, ProgressLayout::columnWidths, scale());
}

void ProgressScreen::open(const QString& nome)
{
    m_header->setText(QStringLiteral("%1: %2").arg(title, nome));
    // removeRows, not clear(), which would drop the header labels set once in the constructor.
    m_model.removeRows(0, m_model.rowCount());
    QString error;
    std::optional<std::vector<PupilProgress::Score>> scores;
    // scores keeps its empty state unless the read succeeds, so the test below needs no look at
    // error.
    m_store.withConnection([&](QSqlDatabase& db) {
        scores = PupilProgress::read(db, nome, &error);
        return error;
    });
    // No value means the history could not be read; an empty list means it was read and holds
    // nothing for this pupil.
    if (!scores)
        m_status->setText(QStringLiteral("La storia dei risultati non si legge ora: controlla l'archivio dei risultati "
                                         "(o il server della scuola) e riprova."));
    else if (scores->empty())
        m_status->setText(
            QStringLiteral("Nessun risultato di %1 è stato salvato da quando si tiene la storia.").arg(nome));
    else
        m_status->setText(QStringLiteral("Ogni risultato salvato di %1, dal primo all'ultimo.").arg(nome));
    // After a failed read this loops over an empty list, and the table stays without rows.
    for (const PupilProgress::Score& score : scores.value_or(std::vector<PupilProgress::Score>{})) {
        QList<QStandardItem*> row;
        for (const QString& text :
             {score.caption, score.first, score.latest, score.best, QString::number(score.attempts)}) {
            auto* item = new QStandardItem(text);
            // row is still empty only for the first cell, so the caption goes left and the four
            // results are centred.
            item->setTextAlignment(row.isEmpty() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            row << item;
        }
        m_model.appendRow(row);
    }
    fitTable(m_table, ProgressLayout::columnWidths, scale());
    m_table->setFocus(Qt::OtherFocusReason);
}
