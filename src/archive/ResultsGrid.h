// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

class QLabel;

// A grid of results with one header row and one header column, announced to assistive technology as a
// table whose cells carry their row and column headers. Column widths keep the proportions they are given
// in twips across the whole width; the rows share the height. Nothing in it can be edited.
class ResultsGrid final : public QTableWidget {
    Q_OBJECT
    Q_DISABLE_COPY(ResultsGrid)

public:
    ResultsGrid(int dataRows, std::vector<int> twips, QWidget* parent = nullptr);

    // Headers and cells; an empty text leaves its cell empty.
    void setContents(const QString& corner, const QStringList& columnHeaders, const QStringList& rowLabels,
                     const std::vector<QStringList>& cells);
    QString corner() const;
    QString cellText(int row, int column) const;

    void setCellColours(const QColor& background, const QColor& text);
    // A row whose header and bold cells have colours of their own.
    void setRowColours(int row, const QColor& header, const QColor& cells);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void applySizes();
    void applyRowColours();

    struct RowColours {
        QColor header;
        QColor cells;
    };

    std::vector<int> m_twips;
    std::vector<RowColours> m_rowColours;
    QLabel* m_corner;
};
