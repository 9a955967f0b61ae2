// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "archive/ResultsGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>

#include <numeric>

namespace {
constexpr qreal headerRatio = 0.85;
} // namespace

ResultsGrid::ResultsGrid(int dataRows, std::vector<int> twips, QWidget* parent)
    : QTableWidget(dataRows, int(twips.size()) - 1, parent), m_twips(std::move(twips)), m_rowColours(dataRows),
      m_corner(new QLabel(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCornerButtonEnabled(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
    }
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The corner cell of the header row is drawn over the corner button, which cannot show a text.
    m_corner->setAlignment(Qt::AlignCenter);
    m_corner->setObjectName(QStringLiteral("corner"));
    m_corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    setContents({}, QStringList(columnCount()), QStringList(rowCount()), {});
}

void ResultsGrid::setContents(const QString& corner, const QStringList& columnHeaders, const QStringList& rowLabels,
                              const std::vector<QStringList>& cells)
{
    m_corner->setText(corner);
    setHorizontalHeaderLabels(columnHeaders);
    // An empty label would let the header number the row.
    QStringList labels = rowLabels;
    for (QString& label : labels)
        if (label.isEmpty())
            label = QStringLiteral(" ");
    setVerticalHeaderLabels(labels);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const QString text = r < int(cells.size()) && c < cells[r].size() ? cells[r][c] : QString();
            QTableWidgetItem* cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                cell->setTextAlignment(Qt::AlignCenter);
                setItem(r, c, cell);
            }
            cell->setText(text);
        }
    applyRowColours();
}

void ResultsGrid::applyRowColours()
{
    // Item fonts do not follow the grid's as the screen scales it, so they are set again at every change.
    QFont bold = font();
    bold.setBold(true);
    for (int r = 0; r < rowCount(); ++r) {
        const RowColours& look = m_rowColours[r];
        if (look.header.isValid() && verticalHeaderItem(r))
            verticalHeaderItem(r)->setForeground(look.header);
        if (!look.cells.isValid())
            continue;
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* cell = item(r, c)) {
                cell->setForeground(look.cells);
                cell->setFont(bold);
            }
    }
}

void ResultsGrid::setRowColours(int row, const QColor& header, const QColor& cells)
{
    m_rowColours.at(row) = {header, cells};
}

QString ResultsGrid::corner() const
{
    return m_corner->text();
}

QString ResultsGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ResultsGrid::setCellColours(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, background);
        p.setColor(group, QPalette::Text, text);
    }
    setPalette(p);
}

void ResultsGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    applySizes();
}

void ResultsGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applySizes();
}

void ResultsGrid::focusInEvent(QFocusEvent* event)
{
    // Arriving by keyboard starts on the first cell, so a screen reader has something to say at once.
    if (!currentIndex().isValid() && rowCount() > 0 && columnCount() > 0)
        setCurrentCell(0, 0);
    QTableWidget::focusInEvent(event);
}

void ResultsGrid::applySizes()
{
    // Styled headers do not follow the grid's font as the screen scales it, so they are given it here.
    // Headers are a little smaller than the cells, as the narrow columns of counts need.
    QFont headerFont = font();
    headerFont.setBold(true);
    if (font().pixelSize() > 0)
        headerFont.setPixelSize(std::max(1, qRound(font().pixelSize() * headerRatio)));
    horizontalHeader()->setFont(headerFont);
    verticalHeader()->setFont(headerFont);
    m_corner->setFont(headerFont);
    applyRowColours();

    const int inner = width() - 2 * frameWidth();
    const int innerHeight = height() - 2 * frameWidth();
    const int total = std::accumulate(m_twips.begin(), m_twips.end(), 0);
    if (inner <= 0 || total <= 0)
        return;
    // Every column ends where its share of the twips ends, so the last one meets the frame exactly.
    const auto edge = [&](std::size_t columns) {
        return qRound(qreal(inner) * std::accumulate(m_twips.begin(), m_twips.begin() + columns, 0) / total);
    };
    verticalHeader()->setFixedWidth(edge(1));
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeader()->resizeSection(c, edge(c + 2) - edge(c + 1));
    const int rows = rowCount() + 1;
    const auto rowEdge = [&](int r) { return qRound(qreal(innerHeight) * r / rows); };
    horizontalHeader()->setFixedHeight(rowEdge(1));
    for (int r = 0; r < rowCount(); ++r)
        verticalHeader()->resizeSection(r, rowEdge(r + 2) - rowEdge(r + 1));
    m_corner->setGeometry(frameWidth(), frameWidth(), edge(1), rowEdge(1));
    m_corner->raise();
}
