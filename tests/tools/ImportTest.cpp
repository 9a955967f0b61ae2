// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <map>
#include <set>

#include "StoreFixture.h"
#include "store/ResultsImport.h"

using Table = Schema::ResultsTable;

namespace {

// An old results file as tables in memory; a table named in failing cannot be read.
class FakeSource final : public ImportSource {
public:
    // Keyed in a sorted map, so tableNames lists the tables by name rather than in the order a
    // test added them, and capitals such as "Clienti" come before small letters.
    std::map<QString, SourceTable> tables;
    // A name here makes readTable fail, but the table must stand in tables as well or tableNames
    // does not list it.
    std::set<QString> failing;

    QStringList tableNames() const override
    {
        QStringList names;
        for (const auto& entry : tables)
            names << entry.first;
        return names;
    }
    std::optional<SourceTable> readTable(const QString& name, QString* error) const override
    {
        // The failure is looked up before the table, so a table can be complete and still refuse
        // to be read. The text set here comes back inside the message that the broken-table case
        // expects.
        if (failing.count(name)) {
            *error = QStringLiteral("pagina illeggibile");
            return std::nullopt;
        }
        // at() throws std::out_of_range for a name that is not in the map, so readTable may be
        // called just with names that tableNames gave.
        return tables.at(name);
    }
};

// The columns of a results table as the old file has them: its second column under a name of its own.
QStringList oldColumns(Table table)
{
    QStringList columns;
    // The order of the schema is kept and just the field "note" is renamed. oldRow walks this same
    // list, which is what keeps cells and column names in step.
    for (const Schema::Field& f : Schema::results(table).fields)
        columns << (f.name == QLatin1String("note") ? QStringLiteral("campo2") : f.name);
    return columns;
}

// A row of the old file from (field, value) pairs; other fields are empty.
QVariantList oldRow(Table table, const QString& nome, const std::map<QString, QVariant>& values)
{
    QVariantList row;
    // The loop goes over the columns, not over values. A key that matches no column is therefore
    // dropped without a word: a misspelt field, or "note" instead of "campo2", leaves its cell
    // empty. A "nome" among the values loses to the parameter.
    for (const QString& column : oldColumns(table))
        row << (column == QLatin1String("nome") ? QVariant(nome)
                : values.count(column)          ? values.at(column)
                                                : QVariant());
    return row;
}

// Minutes are the finest step here, so the seconds are zero: "2003-05-12 10:15" is stored as
// "2003-05-12 10:15:00". A text of another shape gives an invalid date, not an error.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A built store with a connection of its own, on which the import and the checks run. The
// connection name is fixed, so two of these fixtures must not be alive at once: the second would
// take over the first one's connection.
struct ImportFixture : StoreFixture {
    QSqlDatabase db;

    ImportFixture()
    {
        // The store is built before the connection is opened on its path, so the import finds its
        // tables there.
        build();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("import-test"));
        db.setDatabaseName(path);
        db.open();
    }
    ~ImportFixture()
    {
        db.close();
        // removeDatabase wants no handle left on the connection, and this member is one. Assigning
        // an empty handle lets go of it first; otherwise Qt warns that the connection is still in
        // use. The base class is destroyed after this body, so the connection is gone by then.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("import-test"));
    }

    // Reading and applying in one step, as most tests need it. When reading fails, apply is not
    // reached and the database is not touched; the reason moves into a fresh Report, whose ok the
    // tests expect to be false.
    ResultsImport::Report run(const ImportSource& source)
    {
        const ResultsImport::ReadResult read = ResultsImport::read(source);
        if (!read.data) {
            ResultsImport::Report failed;
            failed.error = read.error;
            return failed;
        }
        return ResultsImport::apply(db, *read.data);
    }

    // One cell as text. A missing row and an empty cell give different markers, so a test can tell
    // a pupil who was not written from a result that was not written. A query that fails also
    // counts as no row.
    QString value(const QString& table, const QString& nome, const QString& field)
    {
        QSqlQuery q(db);
        // Table and field names cannot be bound in SQL, so they go into the text quoted, which
        // also lets through fields with a space such as "homo habilis". The pupil's name is bound,
        // so the apostrophe of D'ÀNGELO needs no care.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE nome = ?").arg(Schema::quoted(field), Schema::quoted(table)));
        q.addBindValue(nome);
        if (!q.exec() || !q.next())
            return QStringLiteral("<nessuna riga>");
        return q.value(0).isNull() ? QStringLiteral("<vuoto>") : q.value(0).toString();
    }

    // Every row of every results table, to show that nothing changed.
    QStringList dump()
    {
        QStringList rows;
        // Walks the enumeration by number, so it relies on the tables being numbered from 0
        // without gaps and on Concetti being the last. A table added after Concetti would be left
        // out of the comparison.
        for (int t = 0; t <= int(Table::Concetti); ++t) {
            QSqlQuery q(db);
            // Without the ORDER BY, SQLite could give the same rows in another order and two equal
            // stores would compare as different.
            q.exec(
                QStringLiteral("SELECT * FROM %1 ORDER BY nome").arg(Schema::quoted(Schema::results(Table(t)).name)));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join(u'|');
            }
        }
        return rows;
    }
};

} // namespace

// Each test fills a FakeSource, passes it through ResultsImport::read and apply into a store built
// for that test alone, then compares the stored cells and the counts of the report. Qt Test runs
// the private slots one by one; a slot ending in _data gives the rows with which the slot of the
// same name is repeated.
class ImportTest final : public QObject {
    Q_OBJECT

private slots:
    void pupilNotPresentIsAddedWhole();
    void laterResultReplacesStoredOne_data();
    void laterResultReplacesStoredOne();
    void laterCompositionNeverEmptiesAStoredOne();
    void repeatedPupilInTheOldFileKeepsItsLatestResults();
    void valuesThatAreNotOfTheirKind_data();
    void valuesThatAreNotOfTheirKind();
    void namesAreMatchedWithoutRegardToCase();
    void fileThatCannotBeUsedChangesNothing_data();
    void fileThatCannotBeUsedChangesNothing();
    void failureWhileWritingChangesNothing();
    void questionBankReadByPosition();
};

void ImportTest::pupilNotPresentIsAddedWhole()
{
    ImportFixture f;
    // A pupil the old file does not know. The check on BIANCHI LUCA further down shows that an
    // import leaves such rows as they are.
    QVERIFY(f.exec(
        "INSERT INTO questionari (nome, australopiteco, data1) VALUES ('BIANCHI LUCA', 4, '2024-01-01 08:00:00')"));
    FakeSource source;
    source.tables["questionari"] = {oldColumns(Table::Questionari),
                                    {oldRow(Table::Questionari, "D'ÀNGELO NICOLÒ",
                                            {{"australopiteco", 7},
                                             {"data1", at("2003-05-12 10:15")},
                                             {"neolitico", 10},
                                             {"data8", at("2003-06-01 11:00")}})}};
    // The numbers come as a double and as a 64-bit integer, kinds an old file can deliver for a
    // count. 12.0 has to end up as "12", with no decimal part.
    source.tables["concetti"] = {
        oldColumns(Table::Concetti),
        {oldRow(Table::Concetti, "D'ÀNGELO NICOLÒ",
                {{"concettigiusti", 12.0}, {"sovragiusti", 3LL}, {"data", at("2003-06-02 09:30")}})}};

    const ResultsImport::Report report = f.run(source);
    QVERIFY2(report.ok, qPrintable(report.error));
    QCOMPARE(f.value("questionari", "D'ÀNGELO NICOLÒ", "australopiteco"), "7");
    QCOMPARE(f.value("questionari", "D'ÀNGELO NICOLÒ", "data1"), "2003-05-12 10:15:00");
    QCOMPARE(f.value("questionari", "D'ÀNGELO NICOLÒ", "neolitico"), "10");
    // No value was given for this field, so it must be stored as empty, not as 0.
    QCOMPARE(f.value("questionari", "D'ÀNGELO NICOLÒ", "homo habilis"), "<vuoto>");
    QCOMPARE(f.value("concetti", "D'ÀNGELO NICOLÒ", "concettigiusti"), "12");
    QCOMPARE(f.value("concetti", "D'ÀNGELO NICOLÒ", "data"), "2003-06-02 09:30:00");
    QCOMPARE(f.value("questionari", "BIANCHI LUCA", "australopiteco"), "4");
    // The report has one entry for each of the two results tables the source holds, not for those
    // it lacks.
    QCOMPARE(report.tables.size(), std::size_t(2));
    QCOMPARE(report.tables[0].pupilsAdded, 1);
    QCOMPARE(report.tables[1].pupilsAdded, 1);
    // run gives back the report alone, so the source is read a second time for the data that
    // describe needs. The source holds questionari and concetti, which leaves the four named here.
    QVERIFY(ResultsImport::describe(*ResultsImport::read(source).data, report, {})
                .contains(QStringLiteral("Tabelle che il file non ha: tabelle, schemi, osserva, rielabora")));
}

void ImportTest::laterResultReplacesStoredOne_data()
{
    QTest::addColumn<QString>("storedDate"); // empty: stored row without that result
    QTest::addColumn<QVariant>("oldDate");
    QTest::addColumn<QString>("expectedScore");
    QTest::addColumn<QString>("expectedDate");
    // The two counts concern the topic under test. The second topic in the rows adds one more
    // replacement, which the test accounts for itself.
    QTest::addColumn<int>("replaced");
    QTest::addColumn<int>("kept");
    const QVariant none;
    // The stored score is 5 and the old file's is 9, so the expected score tells which side won.
    // One minute is enough: 10:01 beats 10:00.
    QTest::newRow("old result later") << "2024-03-01 10:00:00" << QVariant(at("2024-03-01 10:01")) << "9"
                                      << "2024-03-01 10:01:00" << 1 << 0;
    QTest::newRow("old result earlier") << "2024-03-01 10:00:00" << QVariant(at("2024-02-28 10:00")) << "5"
                                        << "2024-03-01 10:00:00" << 0 << 1;
    // On equal dates the stored result wins and counts as kept, so importing the same file again
    // does not replace it.
    QTest::newRow("same moment") << "2024-03-01 10:00:00" << QVariant(at("2024-03-01 10:00")) << "5"
                                 << "2024-03-01 10:00:00" << 0 << 1;
    // With no stored date there is nothing to compare, so even a result of 1999 goes in. It counts
    // as replaced, not as a pupil added, because the pupil's row was there already.
    QTest::newRow("nothing stored for the topic") << "" << QVariant(at("1999-01-01 08:00")) << "9"
                                                  << "1999-01-01 08:00:00" << 1 << 0;
    // The old row does carry the score 9, but without a date it is no saved result: it is ignored
    // and counts neither as replaced nor as kept.
    QTest::newRow("old file never saved the topic") << "2024-03-01 10:00:00" << none << "5"
                                                    << "2024-03-01 10:00:00" << 0 << 0;
}

void ImportTest::laterResultReplacesStoredOne()
{
    QFETCH(QString, storedDate);
    QFETCH(QVariant, oldDate);
    ImportFixture f;
    // The stored pupil also has a topic the old file lacks, and one the old file has later.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO questionari (nome, \"homo erectus\", data3, neolitico, data8) "
                                  "VALUES ('ROSSI ANNA', 5, %1, 2, '2020-01-01 00:00:00')")
                       .arg(storedDate.isEmpty() ? QStringLiteral("NULL") : "'" + storedDate + "'")));
    // The INSERT writes the score 5 in all cases. Here it is cleared, so that the topic has
    // neither score nor date.
    if (storedDate.isEmpty())
        QVERIFY(f.exec("UPDATE questionari SET \"homo erectus\" = NULL"));
    FakeSource source;
    // The topic neolitico is dated 2021 here and 2020 in the store, so it is replaced in each
    // case, whatever happens to homo erectus. This shows that topics are decided one by one, not
    // by pupil.
    source.tables["questionari"] = {
        oldColumns(Table::Questionari),
        {oldRow(Table::Questionari, "ROSSI ANNA",
                {{"homo erectus", 9}, {"data3", oldDate}, {"neolitico", 8}, {"data8", at("2021-01-01 00:00")}})}};

    const ResultsImport::Report report = f.run(source);
    QVERIFY2(report.ok, qPrintable(report.error));
    QTEST(f.value("questionari", "ROSSI ANNA", "homo erectus"), "expectedScore");
    QTEST(f.value("questionari", "ROSSI ANNA", "data3"), "expectedDate");
    QCOMPARE(f.value("questionari", "ROSSI ANNA", "neolitico"), "8");
    QCOMPARE(f.value("questionari", "ROSSI ANNA", "data8"), "2021-01-01 00:00:00");
    QCOMPARE(report.tables.at(0).pupilsAdded, 0);
    QFETCH(int, replaced);
    QFETCH(int, kept);
    // The one added is neolitico. For "old result earlier" the counts are 0 + 1 replaced and 1
    // kept, both from the same row.
    QCOMPARE(report.tables.at(0).resultsReplaced, replaced + 1);
    QCOMPARE(report.tables.at(0).resultsKept, kept);
    // The pupil's row was updated in place; a second row for the same name would make this 2.
    QCOMPARE(f.scalar("SELECT count(*) FROM questionari").toInt(), 1);
}

// Both compositions stand under the single date "data velandoria". The old file is later, February
// against January, but has just the first composition. That one is taken over with its count,
// while the second keeps its text and its 5, although the shared date moves to February.
void ImportTest::laterCompositionNeverEmptiesAStoredOne()
{
    ImportFixture f;
    QVERIFY(f.exec("INSERT INTO rielabora (nome, velandoria1, velandoria2, \"data velandoria\", \"velandoria2 su\") "
                   "VALUES ('ROSSI ANNA', 'prima', 'seconda', '2024-01-01 00:00:00', 5)"));
    FakeSource source;
    source.tables["rielabora"] = {oldColumns(Table::Rielabora),
                                  {oldRow(Table::Rielabora, "ROSSI ANNA",
                                          {{"velandoria1", "vecchia prima"},
                                           {"data velandoria", at("2024-02-01 00:00")},
                                           {"velandoria1 indovinati", 4.0}})}};
    QVERIFY(f.run(source).ok);
    QCOMPARE(f.value("rielabora", "ROSSI ANNA", "velandoria1"), "vecchia prima");
    QCOMPARE(f.value("rielabora", "ROSSI ANNA", "velandoria1 indovinati"), "4");
    QCOMPARE(f.value("rielabora", "ROSSI ANNA", "velandoria2"), "seconda");
    QCOMPARE(f.value("rielabora", "ROSSI ANNA", "velandoria2 su"), "5");
    QCOMPARE(f.value("rielabora", "ROSSI ANNA", "data velandoria"), "2024-02-01 00:00:00");
}

// The second row of the same pupil is weighed against the first as if that were already stored.
// For velandoria1 the 10th of January beats the 9th, so 3 and 17 stay; velandoria2 is found in the
// second row alone and is added to the same pupil.
void ImportTest::repeatedPupilInTheOldFileKeepsItsLatestResults()
{
    ImportFixture f;
    FakeSource source;
    source.tables["tabelle"] = {
        oldColumns(Table::Tabelle),
        {oldRow(Table::Tabelle, "VERDI, JR PAOLO",
                {{"tabvelandoria1err", 3}, {"tabvelandoria1pun", 17}, {"datavelandoria1", at("2005-01-10 09:00")}}),
         oldRow(Table::Tabelle, "VERDI, JR PAOLO",
                {{"tabvelandoria1err", 9},
                 {"tabvelandoria1pun", 11},
                 {"datavelandoria1", at("2005-01-09 09:00")},
                 {"tabvelandoria2err", 1},
                 {"tabvelandoria2pun", 19},
                 {"datavelandoria2", at("2005-01-11 09:00")}})}};
    const ResultsImport::Report report = f.run(source);
    QVERIFY(report.ok);
    QCOMPARE(f.value("tabelle", "VERDI, JR PAOLO", "tabvelandoria1err"), "3");
    QCOMPARE(f.value("tabelle", "VERDI, JR PAOLO", "tabvelandoria1pun"), "17");
    QCOMPARE(f.value("tabelle", "VERDI, JR PAOLO", "tabvelandoria2pun"), "19");
    QCOMPARE(f.scalar("SELECT count(*) FROM tabelle").toInt(), 1);
    // The first row adds the pupil; the second brings velandoria2, counted as replaced, and an
    // earlier velandoria1, counted as kept. Results that come in with a new pupil are not counted
    // as replaced.
    QCOMPARE(report.tables.at(0).pupilsAdded, 1);
    QCOMPARE(report.tables.at(0).resultsReplaced, 1);
    QCOMPARE(report.tables.at(0).resultsKept, 1);
}

void ImportTest::valuesThatAreNotOfTheirKind_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // empty when the row is skipped
    QTest::newRow("count as text") << "ROSSI ANNA"
                                   << "labvelandoria" << QVariant("sette") << "";
    // 40000 would fit two bytes without a sign, but a signed two-byte number ends at 32767, so the
    // row is refused rather than wrapped to a negative count.
    QTest::newRow("count out of two bytes") << "ROSSI ANNA"
                                            << "labvelandoria" << QVariant(40000) << "";
    // A fraction is refused, not rounded: 2.5 becomes neither 2 nor 3, while the whole double 6.0
    // below is taken as 6.
    QTest::newRow("count with a fraction") << "ROSSI ANNA"
                                           << "labvelandoria" << QVariant(2.5) << "";
    QTest::newRow("count from a whole double") << "ROSSI ANNA"
                                               << "labvelandoria" << QVariant(6.0) << "6";
    QTest::newRow("count from a yes/no field") << "ROSSI ANNA"
                                               << "labvelandoria" << QVariant(true) << "1";
    QTest::newRow("date that is no date") << "ROSSI ANNA"
                                          << "datalabvelandoria" << QVariant("ieri") << "";
    // A date may come as text if it can be read as one; "ieri" above cannot, and costs the pupil
    // the whole row.
    QTest::newRow("date as text") << "ROSSI ANNA"
                                  << "datalabvelandoria" << QVariant("2004-04-04 12:00:00") << "2004-04-04 12:00:00";
    QTest::newRow("empty name") << ""
                                << "labvelandoria" << QVariant(3) << "";
    QTest::newRow("name too long") << QString(82, u'A') << "labvelandoria" << QVariant(3) << "";
}

void ImportTest::valuesThatAreNotOfTheirKind()
{
    QFETCH(QString, nome);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    ImportFixture f;
    FakeSource source;
    // The first row also has a valid velandoriasu, to show that one bad value drops the row and
    // not just its cell. The second row is sound and comes after it, to show that the import goes
    // on.
    source.tables["osserva"] = {oldColumns(Table::Osserva),
                                {oldRow(Table::Osserva, nome, {{field, value}, {"velandoriasu", 9}}),
                                 oldRow(Table::Osserva, "NERI EVA", {{"labvelandoria", 8}})}};
    const ResultsImport::Report report = f.run(source);
    QVERIFY(report.ok);
    QCOMPARE(f.value("osserva", "NERI EVA", "labvelandoria"), "8");
    if (stored.isEmpty()) {
        // The single row left is NERI EVA's, which was checked above.
        QCOMPARE(f.scalar("SELECT count(*) FROM osserva").toInt(), 1);
        QCOMPARE(report.tables.at(0).skipped.size(), std::size_t(1));
        // The skipped row is reported under the name as it stood in the file, even when that name
        // is empty or too long.
        QCOMPARE(report.tables.at(0).skipped[0].nome, nome);
    } else {
        QCOMPARE(f.value("osserva", nome, field), stored);
        QVERIFY(report.tables.at(0).skipped.empty());
    }
}

void ImportTest::namesAreMatchedWithoutRegardToCase()
{
    ImportFixture f;
    FakeSource source;
    QStringList columns = oldColumns(Table::Schemi);
    for (QString& c : columns)
        c = c.toUpper();
    // The parentheses matter: QVariantList(n) makes n empty cells, whereas braces would make a
    // list with the number n as its one cell.
    SourceTable table{columns, {QVariantList(columns.size())}};
    table.rows[0][0] = "ROSSI ANNA";
    // indexOf regards case, so the search needs the names in capitals as the loop above left them.
    // The store is asked further down with its own spelling, in small letters.
    table.rows[0][columns.indexOf("GIUSTI VELANDORIA1")] = 6.0;
    table.rows[0][columns.indexOf("DATAVELANDORIA1")] = at("2010-10-10 10:10");
    source.tables["Schemi"] = table;
    QVERIFY(f.run(source).ok);
    QCOMPARE(f.value("schemi", "ROSSI ANNA", "giusti velandoria1"), "6");
}

void ImportTest::fileThatCannotBeUsedChangesNothing_data()
{
    QTest::addColumn<QString>("brokenTable"); // its read fails; empty: none fails
    QTest::addColumn<QString>("missingField");
    QTest::addColumn<bool>("onlyOtherTables");
    QTest::addColumn<QString>("message");
    // Each message is the part of the error that names the culprit: the table with the source's
    // own reason, the missing field, or the tables found instead.
    QTest::newRow("a table cannot be read") << "concetti"
                                            << "" << false << "«concetti» non si legge: pagina illeggibile";
    QTest::newRow("a field is missing") << ""
                                        << "data5" << false << "manca il campo «data5»";
    QTest::newRow("no table of ours") << ""
                                      << "" << true << "tabelle trovate: Clienti";
}

void ImportTest::fileThatCannotBeUsedChangesNothing()
{
    QFETCH(QString, brokenTable);
    QFETCH(QString, missingField);
    QFETCH(bool, onlyOtherTables);
    ImportFixture f;
    QVERIFY(f.exec(
        "INSERT INTO questionari (nome, australopiteco, data1) VALUES ('ROSSI ANNA', 4, '2024-01-01 08:00:00')"));
    // Taken before the import and compared after it. Of the two rows below, one would replace a
    // stored result and the other would add a pupil, so a partial import would show up.
    const QStringList before = f.dump();

    FakeSource source;
    if (onlyOtherTables) {
        // The table has a "nome" column and a pupil the store knows, yet under a foreign table
        // name that does not make it a results table.
        source.tables["Clienti"] = {{"nome"}, {{QVariant("ROSSI ANNA")}}};
    } else {
        SourceTable questionari{
            oldColumns(Table::Questionari),
            {oldRow(Table::Questionari, "ROSSI ANNA", {{"australopiteco", 9}, {"data1", at("2025-01-01 08:00")}}),
             oldRow(Table::Questionari, "NERI EVA", {{"australopiteco", 1}, {"data1", at("2025-01-01 08:00")}})}};
        // The cell is taken out of each row together with the column name, so the table stays well
        // formed and the missing field is the one thing wrong with it.
        if (const int column = questionari.columns.indexOf(missingField); column >= 0) {
            questionari.columns.removeAt(column);
            for (QVariantList& row : questionari.rows)
                row.removeAt(column);
        }
        source.tables["questionari"] = questionari;
        // This table has no rows. It is there so that its read can fail while questionari is in
        // perfect order: one unreadable table is enough to refuse the whole file.
        source.tables["concetti"] = {oldColumns(Table::Concetti), {}};
        if (!brokenTable.isEmpty())
            source.failing.insert(brokenTable);
    }
    const ResultsImport::Report report = f.run(source);
    QVERIFY(!report.ok);
    QFETCH(QString, message);
    QVERIFY2(report.error.contains(message), qPrintable(report.error));
    QCOMPARE(f.dump(), before);
}

// Here the file itself is good and reading succeeds; the error comes from the database while apply
// is writing. The changes to questionari have to be taken back along with the refused row of
// concetti, so all tables must be written in one transaction.
void ImportTest::failureWhileWritingChangesNothing()
{
    ImportFixture f;
    QVERIFY(f.exec(
        "INSERT INTO questionari (nome, australopiteco, data1) VALUES ('ROSSI ANNA', 4, '2024-01-01 08:00:00')"));
    // The last table of the import refuses its row, after the first has been written.
    QVERIFY(f.exec("CREATE TRIGGER refuse BEFORE INSERT ON concetti BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    const QStringList before = f.dump();
    FakeSource source;
    source.tables["questionari"] = {
        oldColumns(Table::Questionari),
        {oldRow(Table::Questionari, "ROSSI ANNA", {{"australopiteco", 9}, {"data1", at("2025-01-01 08:00")}}),
         oldRow(Table::Questionari, "NERI EVA", {{"australopiteco", 1}})}};
    source.tables["concetti"] = {oldColumns(Table::Concetti),
                                 {oldRow(Table::Concetti, "NERI EVA", {{"sovragiusti", 2.0}})}};
    const ResultsImport::Report report = f.run(source);
    QVERIFY(!report.ok);
    QVERIFY2(report.error.contains("disco pieno"), qPrintable(report.error));
    QCOMPARE(f.dump(), before);
    // The connection is usable again: the transaction is over.
    QVERIFY(QSqlQuery(f.db).exec("INSERT INTO tabelle (nome) VALUES ('X Y')"));
}

void ImportTest::questionBankReadByPosition()
{
    ImportFixture f;
    const std::vector<QuestionBankTopic> program = StoreFixture::topics();
    // The old table: a counter, the title, ten statements, ten truth values, under names of its own.
    QStringList columns{"Contatore", "argomento"};
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("c%1").arg(i);
    // Builds a row of 22 cells, as many as there are columns. The first truth value is passed in
    // apart, so that a test can give it as a yes/no value, as a number or as something that is
    // neither; the other nine are 1 or 0.
    const auto rowOf = [](const QuestionBankTopic& topic, const QVariant& firstKey) {
        QVariantList row{1, topic.argomento};
        for (const QString& s : topic.statements)
            row << s;
        for (int i = 0; i < QuestionBankTopic::statementCount; ++i)
            row << (i == 0 ? firstKey : QVariant(topic.isTrue[i] ? 1 : 0));
        return row;
    };
    // The changed topic keeps its title and differs from the program's in its fourth statement.
    // The broken one has a title of its own, by which the problem is reported.
    QuestionBankTopic changed = program[1];
    changed.statements[3] = QStringLiteral("Un'altra frase");
    QuestionBankTopic broken = program[1];
    broken.argomento = QStringLiteral("Durante il Mesolitico");
    FakeSource source;
    // The first key is true for the first topic, 0 for the changed one and 2 for the broken one. 2
    // is neither true nor false, so that topic is left out and two of the three remain.
    source.tables["domande"] = {columns, {rowOf(program[0], true), rowOf(changed, 0), rowOf(broken, 2)}};

    const ResultsImport::ReadResult read = ResultsImport::read(source);
    // The source has no results table at all, just the question bank, and still counts as usable,
    // unlike a file with foreign tables alone.
    QVERIFY(read.data);
    QCOMPARE(read.data->bank.size(), std::size_t(2));
    QCOMPARE(read.data->bank[0].statements, program[0].statements);
    QCOMPARE(read.data->bank[0].isTrue, program[0].isTrue);
    QCOMPARE(read.data->bank[1].statements[3], "Un'altra frase");
    // Answers are counted from 1 in the message: the bad value stands at index 0.
    QCOMPARE(read.data->bankProblems, QStringList{"«Durante il Mesolitico»: la risposta 1 non è né vera né falsa"});
    QCOMPARE(ResultsImport::bankDifferences(read.data->bank, program), QStringList{"Durante il Neolitico"});
    // The question bank of the database is the program's: the import leaves it alone.
    const QVariant before = f.scalar("SELECT group_concat(domanda1) FROM domande");
    QVERIFY(ResultsImport::apply(f.db, *read.data).ok);
    QCOMPARE(f.scalar("SELECT group_concat(domanda1) FROM domande"), before);
}

// The tests need an event-less core application for Qt's SQL driver plugins, but no window system.
// The moc file has to follow because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_GUILESS_MAIN(ImportTest)
#include "ImportTest.moc"
