// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QTest>

#include <set>

#include "exercises/tables/TablesExercise.h"

namespace {

// Checks the table-filling exercise through its own interface, without a screen. A list of
// placements, written out in the data slots or built by allRight(), goes through place() into a
// TablesExercise, whose check() counts right and wrong cells, empties the wrong ones and keeps
// both counts for display. Cells are counted from 1 and items from 0, and a cell must be made
// current before an item can go into it. The other tests look at the content tables, at what
// load() resets or leaves alone, and at the field values made from a result.
struct Placement {
    int row;
    int column;
    int item; // 0-based, in list order
};
using Placements = std::vector<Placement>;

// Every item into the cell it belongs to.
Placements allRight(const QString& key)
{
    Placements placements;
    // The pointer is used unchecked, so the key must be one that TableContent knows.
    const TableDefinition* table = TableContent::table(key);
    // The loop index doubles as the item number, so item i goes to the row and column stored with
    // item i.
    for (int i = 0; i < int(table->items.size()); ++i)
        placements.push_back({table->items[size_t(i)].row, table->items[size_t(i)].column, i});
    return placements;
}

// The cell comes first because placeItem() writes into the current cell. A failed QVERIFY leaves
// this helper but not the test that called it: the failure is recorded and the caller runs on.
void place(TablesExercise& exercise, const Placements& placements)
{
    for (const Placement& p : placements) {
        QVERIFY(exercise.setCurrentCell(p.row, p.column));
        QVERIFY(exercise.placeItem(p.item));
    }
}

} // namespace

// Lets a Placements list travel through a QTest column and QFETCH, which carry values as
// metatypes. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Placements)

class TablesExerciseTest final : public QObject {
    Q_OBJECT

private slots:
    // QTest calls a slot once for each row added by the slot of the same name ending in _data, so
    // the two names must stay in step.
    void tables_data();
    void tables();
    void everyCellHasOneItem_data();
    void everyCellHasOneItem();
    void check_data();
    void check();
    void wrongCellsEmptiedAndFilledAgain();
    void countersStayAcrossTablesUntilTheNextCheck();
    void reloadingEmptiesEveryCell();
    void onlyBodyCellsBecomeCurrent();
    void fieldValues_data();
    void fieldValues();
    void otherSubjectLoadsNothing();
};

// The expected texts are written out here instead of being read from TableContent, so a change to
// the content shows up as a failed row.
void TablesExerciseTest::tables_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("columnHeaders");
    QTest::addColumn<QStringList>("rowHeaders");
    QTest::addColumn<QList<int>>("twips"); // header column, data column, data row
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("itemText");

    // Item 4 ends in a blank and the comparison is exact: trimming the text in the content would
    // fail this row.
    QTest::newRow("ominidi") << "ominidi"
                             << "Gli ominidi" << QStringList{"Aspetto fisico", "Attività", "Strumenti", "Abitazioni"}
                             << QStringList{"Australopiteco", "Homo Habilis",    "Homo Erectus",
                                            "Homo Sapiens",   "Neanderthaliano", "Homo Sapiens Sapiens"}
                             << QList<int>{1200, 2500, 630} << 4 << "Capacità cranica di 1100-1300 cm3. ";
    QTest::newRow("periodi") << "periodi"
                             << "Periodi della Velandoria"
                             << QStringList{"Quando-Dove-Chi", "Attività", "Tecnica", "Sepolture", "Società"}
                             << QStringList{"Paleolitico Inferiore e Medio", "Paleotitico Superiore", "Mesolitico",
                                            "Neolitico"}
                             << QList<int>{1200, 2000, 1000} << 5 << "Branco";
}

void TablesExerciseTest::tables()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QStringList, columnHeaders);
    QFETCH(QStringList, rowHeaders);
    QFETCH(QList<int>, twips);
    QFETCH(int, item);
    QFETCH(QString, itemText);

    const TableDefinition* table = TableContent::table(key);
    // Stops this row when the key is unknown, before the pointer is used.
    QVERIFY(table);
    QCOMPARE(table->caption, caption);
    QCOMPARE(table->columnHeaders, columnHeaders);
    QCOMPARE(table->rowHeaders, rowHeaders);
    // One item for each cell: 6 rows by 4 columns make 24 in the first table, 4 by 5 make 20 in
    // the second.
    QCOMPARE(int(table->items.size()), table->total());
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE((QList<int>{table->headerColumnTwips, table->dataColumnTwips, table->dataRowTwips}), twips);
    QCOMPARE(table->items[size_t(item)].text, itemText);
}

void TablesExerciseTest::everyCellHasOneItem_data()
{
    QTest::addColumn<QString>("key");
    // The rows come from the content itself, so a table added there is tested with no change here.
    for (const TableDefinition& table : TableContent::tables())
        QTest::newRow(qPrintable(table.key)) << table.key;
}

// Items inside the grid, no two in the same cell, and as many cells as total(): together these
// leave no cell without an item. With 24 distinct cells in a grid of 6 by 4 there is no room for a
// gap.
void TablesExerciseTest::everyCellHasOneItem()
{
    QFETCH(QString, key);
    const TableDefinition* table = TableContent::table(key);
    std::set<std::pair<int, int>> cells;
    for (const TableItem& item : table->items) {
        // Row 0 and column 0 belong to the headers, so an item's place starts at 1 and may equal
        // the row or column count.
        QVERIFY2(item.row >= 1 && item.row <= table->rows() && item.column >= 1 && item.column <= table->columns(),
                 qPrintable(item.text));
        // insert() reports false in second when the cell is already in the set, and the failure
        // then names the item that came twice.
        QVERIFY2(cells.insert({item.row, item.column}).second, qPrintable(item.text));
    }
    QCOMPARE(int(cells.size()), table->total());
}

// An empty cell counts as wrong, so wrong and right add up to the size of the table in each row
// here: 24 for "ominidi", 20 for "periodi".
void TablesExerciseTest::check_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Placements>("placements");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("right");

    // Rows and columns of "Gli ominidi" and "Periodi della Velandoria" as the grid counts them.
    enum { Australopiteco = 1, Habilis, Erectus, Sapiens, Neanderthal, SapiensSapiens };
    enum { Aspetto = 1, Attivita, Strumenti, Abitazioni };
    enum { Inferiore = 1, Superiore, Mesolitico, Neolitico };
    enum { Sepolture = 4 };

    QTest::newRow("ominidi untouched") << "ominidi" << Placements{} << 24 << 0;
    QTest::newRow("periodi untouched") << "periodi" << Placements{} << 20 << 0;
    QTest::newRow("ominidi all right") << "ominidi" << allRight("ominidi") << 0 << 24;
    QTest::newRow("periodi all right") << "periodi" << allRight("periodi") << 0 << 20;
    // Items 21, 23 and 24 share one text: each of the three entries is right in each of the three cells.
    QTest::newRow("three cells share a text, entries rotated")
        << "ominidi" << Placements{{Neanderthal, Attivita, 22}, {Sapiens, Attivita, 23}, {SapiensSapiens, Attivita, 20}}
        << 21 << 3;
    // Items are not used up by placing them. Index 23 is the item called 24 in the comment above,
    // since the data counts from 0; it goes into three cells, all three count, and 24 - 3 leaves
    // 21 wrong.
    QTest::newRow("three cells share a text, one entry in all")
        << "ominidi" << Placements{{Neanderthal, Attivita, 23}, {Sapiens, Attivita, 23}, {SapiensSapiens, Attivita, 23}}
        << 21 << 3;
    // The same shared text in two other rows of that column earns nothing: a text is judged
    // against the answer of the cell it stands in.
    QTest::newRow("shared text outside its cells")
        << "ominidi" << Placements{{Erectus, Attivita, 20}, {Australopiteco, Attivita, 22}} << 24 << 0;
    // Items 12, 13 and 14 go round by one place among three rows and still count, which leaves 20
    // - 3 = 17 wrong.
    QTest::newRow("burials shared by three periods")
        << "periodi" << Placements{{Superiore, Sepolture, 14}, {Mesolitico, Sepolture, 12}, {Neolitico, Sepolture, 13}}
        << 17 << 3;
    // Item 12 is right at Mesolitico in the row above but wrong at Inferiore, so all 20 cells
    // count as wrong.
    QTest::newRow("a non-burial text among burials") << "periodi" << Placements{{Inferiore, Sepolture, 12}} << 20 << 0;
    // The blank at the end of item 4 must survive placing and comparing, or its own cell would not
    // count.
    QTest::newRow("item ending in a blank") << "ominidi" << Placements{{Sapiens, Aspetto, 4}} << 23 << 1;
    QTest::newRow("item ending in a blank, wrong cell") << "ominidi" << Placements{{Habilis, Aspetto, 4}} << 24 << 0;
    // The second placement overwrites the first, so the cell is judged once, by item 0: 1 right
    // and 23 wrong.
    QTest::newRow("a later pick replaces the earlier one")
        << "ominidi" << Placements{{Erectus, Aspetto, 1}, {Erectus, Aspetto, 0}} << 23 << 1;
    // The same two items in the opposite order: the last one stands, and it is wrong here.
    QTest::newRow("a right text replaced by a wrong one")
        << "ominidi" << Placements{{Erectus, Aspetto, 0}, {Erectus, Aspetto, 1}} << 24 << 0;
}

void TablesExerciseTest::check()
{
    QFETCH(QString, key);
    QFETCH(Placements, placements);
    QFETCH(int, wrong);
    QFETCH(int, right);

    TablesExercise exercise(TableContent::subject);
    QVERIFY(exercise.load(key));
    place(exercise, placements);
    const std::optional<TablesExercise::CheckResult> result = exercise.check();
    // check() gives an empty optional when no table is loaded, so this comes before the result is
    // read.
    QVERIFY(result);
    QCOMPARE(result->table, key);
    QCOMPARE(result->wrong, wrong);
    QCOMPARE(result->right, right);
    QCOMPARE(exercise.shownWrong(), wrong);
    QCOMPARE(exercise.shownRight(), right);

    // Right cells keep their text, every other cell is empty.
    const TableDefinition* table = exercise.table();
    int kept = 0;
    for (int r = 1; r <= table->rows(); ++r)
        for (int c = 1; c <= table->columns(); ++c) {
            const QString text = exercise.cellText(r, c);
            if (!text.isEmpty()) {
                // The text is compared with the cell's answer and not with the item placed, so a
                // shared text brought in by another item passes too.
                QCOMPARE(text, exercise.answer(r, c));
                ++kept;
            }
        }
    // The comparison above shows that no wrong text stayed; this count shows that no right one was
    // lost. With the three rotated entries, 3 texts are kept and 21 cells are empty.
    QCOMPARE(kept, right);
}

void TablesExerciseTest::wrongCellsEmptiedAndFilledAgain()
{
    // No load() is needed: a new exercise for this subject already has "ominidi" on the grid.
    TablesExercise exercise(TableContent::subject);
    // Homo Erectus / Aspetto fisico right, Homo Habilis / Aspetto fisico wrong.
    place(exercise, {{3, 1, 0}, {2, 1, 5}});
    QCOMPARE(exercise.check()->right, 1);
    QCOMPARE(exercise.cellText(3, 1), QStringLiteral("900-1200 cm3 di capacità cranica. Arriva fino a 170 cm."));
    QVERIFY(exercise.cellText(2, 1).isEmpty());

    // The same check again gives the same counts.
    const auto again = exercise.check();
    // The wrong text is gone since the first check, but an empty cell is wrong as well, so the
    // counts stay at 1 and 23.
    QCOMPARE(again->right, 1);
    QCOMPARE(again->wrong, 23);

    // The emptied cell filled rightly now counts; items can be used again and again.
    place(exercise, {{2, 1, 1}, {2, 1, 1}});
    const auto refilled = exercise.check();
    // Cell (3, 1) still holds its text from before the first check, so one cell filled now makes
    // two. Placing the same item twice in a row changes nothing.
    QCOMPARE(refilled->right, 2);
    QCOMPARE(refilled->wrong, 22);
    QCOMPARE(exercise.cellText(2, 1), exercise.answer(2, 1));
    QCOMPARE(int(exercise.table()->items.size()), 24);

    // Placing over filled cells replaces their text, so no emptying is needed first.
    place(exercise, allRight(QStringLiteral("ominidi")));
    QCOMPARE(exercise.check()->wrong, 0);
}

void TablesExerciseTest::countersStayAcrossTablesUntilTheNextCheck()
{
    TablesExercise exercise(TableContent::subject);
    // Before the first check both counters show 0, although all the cells are empty.
    QCOMPARE(exercise.shownRight(), 0);
    QCOMPARE(exercise.shownWrong(), 0);
    place(exercise, {{1, 1, 5}});
    exercise.check();
    QVERIFY(exercise.load(QStringLiteral("periodi")));
    QCOMPARE(exercise.currentTable(), QStringLiteral("periodi"));
    // These are still the counts of "ominidi", 1 and 23, while "periodi" is on the grid: load()
    // leaves the counters alone.
    QCOMPARE(exercise.shownRight(), 1);
    QCOMPARE(exercise.shownWrong(), 23);
    exercise.check();
    QCOMPARE(exercise.shownRight(), 0);
    QCOMPARE(exercise.shownWrong(), 20);
}

void TablesExerciseTest::reloadingEmptiesEveryCell()
{
    TablesExercise exercise(TableContent::subject);
    QVERIFY(exercise.load(QStringLiteral("periodi")));
    place(exercise, allRight(QStringLiteral("periodi")));
    // Moves away from the first cell, so that the later comparison with (1, 1) shows that load()
    // resets the current cell.
    exercise.setCurrentCell(4, 5);
    QVERIFY(exercise.load(QStringLiteral("periodi")));
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 5; ++c)
            QVERIFY2(exercise.cellText(r, c).isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
    QCOMPARE(exercise.currentCell(), (TablesExercise::Cell{1, 1}));
    // An unknown key is refused and the table loaded before stays.
    QVERIFY(!exercise.load(QStringLiteral("nessuna")));
    QCOMPARE(exercise.currentTable(), QStringLiteral("periodi"));
}

void TablesExerciseTest::onlyBodyCellsBecomeCurrent()
{
    TablesExercise exercise(TableContent::subject);
    QCOMPARE(exercise.currentCell(), (TablesExercise::Cell{1, 1}));
    QVERIFY(exercise.setCurrentCell(6, 4));
    // In order: the column headers, the row headers, the corner, one row past the last and one
    // column past the last. The limits are those of the loaded table: (1, 5) exists in "periodi"
    // but not in "ominidi".
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {0, 0}, {7, 1}, {1, 5}})
        QVERIFY(!exercise.setCurrentCell(row, column));
    QCOMPARE(exercise.currentCell(), (TablesExercise::Cell{6, 4}));
    // The 24 items are numbered 0 to 23, so 24 is the first number past the end.
    QVERIFY(!exercise.placeItem(24));
    QVERIFY(!exercise.placeItem(-1));
    QVERIFY(exercise.cellText(6, 4).isEmpty());
}

void TablesExerciseTest::fieldValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("ominidi") << "ominidi" << QStringList{"tabvelandoria1err", "tabvelandoria1pun", "datavelandoria1"};
    QTest::newRow("periodi") << "periodi" << QStringList{"tabvelandoria2err", "tabvelandoria2pun", "datavelandoria2"};
}

void TablesExerciseTest::fieldValues()
{
    QFETCH(QString, key);
    QFETCH(QStringList, fields);
    TablesExercise exercise(TableContent::subject);
    exercise.load(key);
    // It does not matter which of these are right, since the fields are compared with the result's
    // own counts. At most 3 cells can be right and at least 20 - 3 = 17 are wrong, so swapped
    // fields would be noticed.
    place(exercise, {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}});
    const auto result = exercise.check();
    const QDateTime moment(QDate(2026, 3, 9), QTime(8, 5, 7));
    // The order is part of what is tested: wrong count, right count, date. The function is static,
    // so the table the fields belong to has to come from the result.
    const Schema::FieldValues values = TablesExercise::fieldValues(*result, moment);
    QCOMPARE(int(values.size()), 3);
    QCOMPARE(values[0].first, fields[0]);
    QCOMPARE(values[0].second.toInt(), result->wrong);
    QCOMPARE(values[1].first, fields[1]);
    QCOMPARE(values[1].second.toInt(), result->right);
    QCOMPARE(values[2].first, fields[2]);
    QCOMPARE(values[2].second.toDateTime(), moment);
    // A field name missing from the results schema would pass the comparisons above, so each name
    // is looked up there too.
    for (const auto& [name, value] : values)
        QVERIFY2(Schema::results(Schema::ResultsTable::Tabelle).field(name), qPrintable(name));
}

void TablesExerciseTest::otherSubjectLoadsNothing()
{
    // With a subject other than TableContent::subject there is no table: table() is null, the key
    // is empty, and check() and placeItem() refuse.
    TablesExercise exercise(QStringLiteral("storia"));
    QVERIFY(!exercise.table());
    QVERIFY(exercise.currentTable().isEmpty());
    QVERIFY(!exercise.check());
    QVERIFY(!exercise.placeItem(0));
}

// Runs on a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(TablesExerciseTest)
#include "TablesExerciseTest.moc"
