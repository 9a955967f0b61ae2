// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/tables/TablesScreen.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include "app/Navigator.h"
#include "app/ScreenContext.h"
#include "app/ScreenNames.h"
#include "app/SharedState.h"
#include "exercises/tables/TablesLayout.h"
#include "session/ResultsSession.h"
#include "ui/AnimatedCheckButton.h"
#include "ui/Theme.h"

namespace {

// Shows a table to fill in beside the list of texts for its cells, and passes each choice to the
// TablesExercise it holds. That object owns the state; the widgets are redrawn from it after a
// load, a placement or a check. The grid's current cell is copied into the exercise as it moves,
// so a click or Enter in the list knows where to write. A check updates cells and counters first
// and saves the result last. Grid indexes start at 0 and the exercise's at 1, so they are shifted
// wherever the two meet.
const QColor cellBackground{0xFF, 0xF8, 0xE8};
const QColor headerBackground{0xD8, 0xD0, 0xF0};

// The grid keeps the table's proportions: the columns share the full width as their twips share the table's,
// the rows keep their height in twips at 15 to a canvas pixel.
class Grid final : public QTableWidget {
public:
    explicit Grid(QWidget* parent) : QTableWidget(parent) {}

    // Call this after the row and column counts are set, because applySizes only reaches sections
    // that already exist. The pointer is kept and read again at each resize, so the table must
    // outlive the grid.
    void setTable(const TableDefinition* table)
    {
        m_table = table;
        applySizes();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        applySizes();
    }

    void changeEvent(QEvent* event) override
    {
        QTableWidget::changeEvent(event);
        // applySizes changes the fonts of the headers, not of the grid, so it does not bring this
        // handler back on itself.
        if (event->type() == QEvent::FontChange)
            applySizes();
    }

private:
    void applySizes()
    {
        // Styled headers do not follow the grid's font as the screen scales it, so they are given it here.
        QFont headerFont = font();
        // The row headers take the plain font; the copy is made bold only afterwards, for the
        // column headers.
        verticalHeader()->setFont(headerFont);
        headerFont.setBold(true);
        horizontalHeader()->setFont(headerFont);
        // Resizes and font changes can arrive before a table is set; the headers have their fonts
        // by then, but there are no twips to size from.
        if (!m_table)
            return;
        // Rows use this scale against the canvas, columns the share per twip below. A row of 450
        // twips is 30 canvas pixels, and 45 when the grid is 1512 pixels wide instead of 1008.
        const qreal scale = qreal(width()) / TablesLayout::grid.rect.width();
        const int inner = width() - 2 * frameWidth();
        // The frame is left out, as the sections share only the space inside it. A header column
        // of 3000 twips and four data columns of 3000 over 1000 inner pixels come to 200 pixels
        // each.
        const qreal perTwip =
            qreal(inner) / (m_table->headerColumnTwips + m_table->columns() * m_table->dataColumnTwips);
        // Rounded down, so that the columns together never pass the width and call for a scroll bar.
        verticalHeader()->setFixedWidth(int(m_table->headerColumnTwips * perTwip));
        for (int c = 0; c < columnCount(); ++c)
            horizontalHeader()->resizeSection(c, int(m_table->dataColumnTwips * perTwip));
        for (int r = 0; r < rowCount(); ++r)
            verticalHeader()->resizeSection(r, qRound(m_table->dataRowTwips / 15.0 * scale));
    }

    const TableDefinition* m_table = nullptr;
};

bool isEnter(const QEvent* event)
{
    // The type is tested first because the cast below is valid only for a key event. Qt reports
    // the main Return key and the keypad Enter as two different keys, and both count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

const Activity& TablesScreen::activity()
{
    // Built once, on the first call, and shared from then on. The function stored in it creates
    // the screen without a parent, so whoever calls it has to take charge of the new object.
    static const Activity activity{QStringLiteral("tabella"), ScreenNames::tables, Schema::ResultsTable::Tabelle,
                                   QStringLiteral("Tabelle"),
                                   [](ScreenContext& context) { return new TablesScreen(context); }};
    return activity;
}

TablesScreen::TablesScreen(ScreenContext& context, QWidget* parent)
    : Screen(ScreenNames::tables, Theme::background, fullCanvas, parent), m_context(context), m_common(*this, context),
      m_exercise(context.state.tableSubject)
{
    // The layout comes first, since the two calls after it write through widget pointers that are
    // null until then.
    buildLayout();
    showTable();
    showCounters();
}

void TablesScreen::buildLayout()
{
    auto* grid = new Grid(this);
    // m_grid is typed as a plain QTableWidget, but the object must be a Grid: showTable casts it
    // back to set the table.
    m_grid = place(grid, TablesLayout::grid);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setWordWrap(true);
    // Tab then leaves the grid for the next control instead of walking through the cells; the
    // arrow keys still move between them.
    m_grid->setTabKeyNavigation(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setCornerButtonEnabled(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The last column takes up the pixels lost when the column widths are rounded down, so no
    // strip is left at the right edge.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment(Qt::TextWordWrap));
    m_grid->verticalHeader()->setSectionsClickable(false);
    m_grid->setStyleSheet(QStringLiteral("QTableWidget { background: %3; color: black; gridline-color: #606080; }"
                                         "QTableWidget::item { background: %1; }"
                                         "QTableWidget::item:selected { background: #FFE080; color: black; }"
                                         "QHeaderView::section { background: %2; color: %3;"
                                         " border: 1px solid #606080; padding: 2px; }")
                              .arg(cellBackground.name(), headerBackground.name(), Theme::background.name()));
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // Qt reports -1 when the grid has no current cell; the exercise then keeps the last one it
        // was given.
        if (row >= 0 && column >= 0)
            m_exercise.setCurrentCell(row + 1, column + 1);
    });

    place(Theme::textLabel(this, QStringLiteral("Label1"),
                           QStringLiteral("Clicca sulla cella giusta, nella tabella, poi clicca sull'informazione "
                                          "corretta nella lista."),
                           Theme::lilac, {Qt::AlignCenter, Theme::navy}),
          TablesLayout::instructions);

    m_items = place(new QListWidget(this), TablesLayout::items);
    m_items->setObjectName(QStringLiteral("List1"));
    m_items->setAccessibleName(QStringLiteral("Informazioni da inserire nella tabella"));
    // A click toggles only the item clicked, so items used earlier can stay marked.
    m_items->setSelectionMode(QAbstractItemView::MultiSelection);
    m_items->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view may then measure one item and use its size for the rest, so the items have to be
    // equally high.
    m_items->setUniformItemSizes(true);
    Theme::colourControl(m_items, Theme::navy, Theme::pink, Theme::lilac, Theme::background);
    m_items->installEventFilter(this);
    connect(m_items, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { placeItem(m_items->row(item)); });

    m_check = place(new AnimatedCheckButton(this), TablesLayout::check);
    connect(m_check, &AnimatedCheckButton::clicked, this, &TablesScreen::checkAndSave);

    const Theme::LabelLook counter{Qt::AlignCenter, Theme::navy};
    place(Theme::textLabel(this, QStringLiteral("LabGiusti"), QStringLiteral("Giusti"), Theme::lilac),
          TablesLayout::rightCaption);
    m_right = place(Theme::textLabel(this, QStringLiteral("Labpunti"), QString(), Theme::hoverRed, counter),
                    TablesLayout::rightCount);
    place(Theme::textLabel(this, QStringLiteral("LabSbagliati"), QStringLiteral("Sbagliati"), Theme::lilac),
          TablesLayout::wrongCaption);
    m_wrong = place(Theme::textLabel(this, QStringLiteral("Laberrori"), QString(), Theme::hoverRed, counter),
                    TablesLayout::wrongCount);

    place(Theme::textLabel(this, QStringLiteral("LabScegli"), QStringLiteral("Scegli, qui sotto, un'altra tabella"),
                           Theme::lilac),
          TablesLayout::choiceCaption);
    m_choice = place(new QComboBox(this), TablesLayout::choice);
    m_choice->setObjectName(QStringLiteral("Combo1"));
    m_choice->setAccessibleName(QStringLiteral("Scegli un'altra tabella"));
    m_choice->setEditable(false);
    for (const TableDefinition& table : TableContent::tables())
        m_choice->addItem(table.caption, table.key);
    Theme::colourControl(m_choice, Theme::navy, Theme::lilac);
    // activated is sent only for a choice made by the user, so showTable can set the index without
    // starting another load. It is also sent when the same entry is chosen again, which empties
    // that table for a fresh start.
    connect(m_choice, &QComboBox::activated, this, &TablesScreen::chooseTable);

    // "Archivio dei risultati" is red at rest here and turns magenta under the pointer.
    m_common.otherLabs(TablesLayout::otherLabs);
    m_common.archive({TablesLayout::archive, Theme::hoverRed, Theme::magenta});
    m_common.menu({TablesLayout::menu, Theme::pink, Theme::hoverRed});
    m_common.exit(QStringLiteral("Esco"), {TablesLayout::exit, Theme::pink, Theme::hoverRed});
    m_common.speakers(QStringLiteral("Label2"), QStringLiteral("Label3"), TablesLayout::speakers);
    setReadingAreas({TablesLayout::tableArea, TablesLayout::listArea});
}

// The counters are not touched, so the figures of the last check stay on screen beside the new
// table.
void TablesScreen::chooseTable(int index)
{
    if (m_exercise.load(m_choice->itemData(index).toString()))
        showTable();
}

void TablesScreen::showTable()
{
    const TableDefinition* table = m_exercise.table();
    // The list is emptied even when there is no table, while the grid is then left as it is.
    m_items->clear();
    if (!table)
        return;
    // This deletes the old items and header texts but keeps the dimensions, which are set next.
    // The headers are labelled after that, once their sections exist.
    m_grid->clear();
    m_grid->setRowCount(table->rows());
    m_grid->setColumnCount(table->columns());
    m_grid->setHorizontalHeaderLabels(table->columnHeaders);
    m_grid->setVerticalHeaderLabels(table->rowHeaders);
    m_grid->setAccessibleName(QStringLiteral("Tabella: %1").arg(table->caption));
    for (int r = 1; r <= table->rows(); ++r)
        for (int c = 1; c <= table->columns(); ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The grid takes ownership of the item here. It must be in place before showCell,
            // which looks it up in the grid and does nothing if it finds none.
            m_grid->setItem(r - 1, c - 1, cell);
            showCell(r, c);
        }
    // The sizes depend on the row and column counts set above, so the table is handed over only
    // now.
    static_cast<Grid*>(m_grid)->setTable(table);
    for (const TableItem& item : table->items)
        m_items->addItem(item.text);
    // After a load this is the cell 1,1, so the grid opens at 0,0. Selecting it reports the same
    // cell back to the exercise, which changes nothing.
    const TablesExercise::Cell current = m_exercise.currentCell();
    m_grid->setCurrentCell(current.row - 1, current.column - 1);
    const int index = m_choice->findData(table->key);
    m_choice->setCurrentIndex(index);
}

void TablesScreen::showCell(int row, int column)
{
    QTableWidgetItem* cell = m_grid->item(row - 1, column - 1);
    const TableDefinition* table = m_exercise.table();
    if (!cell || !table)
        return;
    const QString text = m_exercise.cellText(row, column);
    cell->setText(text);
    // A screen reader gets the row header, the column header and the text, with "vuota" standing
    // for an empty cell. The three values are filled in together, so a percent sign in one of them
    // is not taken for a placeholder.
    cell->setData(Qt::AccessibleTextRole, QStringLiteral("%1, %2: %3")
                                              .arg(table->rowHeaders[row - 1], table->columnHeaders[column - 1],
                                                   text.isEmpty() ? QStringLiteral("vuota") : text));
}

void TablesScreen::placeItem(int item)
{
    // The exercise refuses a row outside its items, such as -1, and nothing is redrawn.
    if (!m_exercise.placeItem(item))
        return;
    const TablesExercise::Cell current = m_exercise.currentCell();
    showCell(current.row, current.column);
}

void TablesScreen::checkAndSave()
{
    const std::optional<TablesExercise::CheckResult> result = m_exercise.check();
    if (!result)
        return;
    const TableDefinition* table = m_exercise.table();
    // The check may have emptied cells anywhere in the table, so the whole body is redrawn. A
    // result exists only when a table is loaded, so the pointer needs no test.
    for (int r = 1; r <= table->rows(); ++r)
        for (int c = 1; c <= table->columns(); ++c)
            showCell(r, c);
    showCounters();
    // The score is on the screen before the save, which may wait up to three seconds for a stalled server.
    repaint();
    // The answers in the result are copies taken before wrong cells were emptied, so what the
    // pupil wrote is saved even though the grid no longer shows it.
    m_context.results.save(Schema::ResultsTable::Tabelle,
                           TablesExercise::fieldValues(*result, QDateTime::currentDateTime()), result->answers);
}

void TablesScreen::showCounters()
{
    m_right->setText(QString::number(m_exercise.shownRight()));
    m_wrong->setText(QString::number(m_exercise.shownWrong()));
}

bool TablesScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the widget itself, which would otherwise handle Enter in
    // its own way. Everything else, including Enter on a list with no current item, goes on to
    // Screen.
    if (isEnter(event)) {
        // Enter on a cell takes the pupil to the list; Enter on an item puts it in the cell and goes back.
        if (watched == m_grid) {
            m_items->setFocus(Qt::TabFocusReason);
            // A freshly filled list may have no current item, and the next Enter would then have
            // nothing to place. NoUpdate makes the first row current without marking it as
            // selected; a row already current is kept.
            if (!m_items->currentItem() && m_items->count() > 0)
                m_items->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            return true;
        }
        if (watched == m_items && m_items->currentItem()) {
            // The text goes into the grid's current cell, and the focus returns to that same cell:
            // the grid does not move on by itself.
            placeItem(m_items->currentRow());
            m_grid->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}
