// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "store/AnswerRecords.h"
#include "store/Schema.h"

class ResultsStore;

// "Cosa sbaglia la classe": for one exercise, every statement, cell or target the pupils shown answered, the
// one most of them got wrong by their latest answer first, with the share as text ("12 su 25") and, for cells
// and targets, the wrong item given most.
class MistakesModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY(MistakesModel)

public:
    enum Column { Subject, Item, Wrong, Share, CommonWrong, ColumnCount };
    static inline const QString title = QStringLiteral("Cosa sbaglia la classe");

    // The four exercises whose answers are kept, in the drop-down's order, with their captions.
    struct Exercise {
        Schema::ResultsTable table;
        QString caption;
    };
    static const std::vector<Exercise>& exercises();

    // The text of an item as the pupil saw it; the question bank's statement is read through lookup.
    using StatementLookup = std::function<QString(const QString& topic, int place)>;

    explicit MistakesModel(StatementLookup statements, QObject* parent = nullptr);

    // Ranks the exercise for these pupils (everyone when the list is empty); false, the table emptied, when
    // the answers cannot be read.
    bool load(const ResultsStore& store, Schema::ResultsTable exercise, const QStringList& pupils);

    Schema::ResultsTable exercise() const { return m_exercise; }
    const AnswerRecords::ItemMistakes& item(int row) const { return m_items.at(size_t(row)); }
    // The topic key and the place of a questionnaire row, for the slide that teaches it.
    std::optional<std::pair<QString, QString>> statementOf(int row) const;
    // Caption of a subject and text of an item, as the screens and the printouts show them.
    QString subjectText(const AnswerRecords::ItemMistakes& item) const;
    QString itemText(const AnswerRecords::ItemMistakes& item) const;
    static QString shareText(const AnswerRecords::ItemMistakes& item);

    // Every row as the export and the printout give it: subject, item, "12 su 25", per cent, wrong item.
    std::vector<QStringList> rows() const;
    static QStringList headers();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    StatementLookup m_statements;
    Schema::ResultsTable m_exercise = Schema::ResultsTable::Questionari;
    std::vector<AnswerRecords::ItemMistakes> m_items;
};
