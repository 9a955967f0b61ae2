// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/Schema.h"

#include "store/AnswerRecords.h"

namespace Schema {

namespace {

using K = FieldKind;

// Builds 22 columns whose order is a contract: numero at 0, argomento at 1, domanda1 to domanda10
// at 2 to 11, risposta1 to risposta10 at 12 to 21. The check of the question bank in
// SchemaCheck.cpp reads rows by these positions, so a column added before the groups must be
// matched there.
std::vector<Field> questionBankFields()
{
    std::vector<Field> fields{{QStringLiteral("numero"), K::Count}, {QStringLiteral("argomento"), K::Text}};
    for (int i = 1; i <= 10; ++i)
        fields.push_back({QStringLiteral("domanda%1").arg(i), K::Text});
    for (int i = 1; i <= 10; ++i)
        fields.push_back({QStringLiteral("risposta%1").arg(i), K::Count});
    return fields;
}

// The archive reads these tables by column position: nome, one unused column, then the groups.
std::vector<Field> withLeadingColumns(std::vector<Field> groups)
{
    // Putting both columns in front moves each group two places to the right: in questionari,
    // australopiteco ends up at position 2 and data1 at 3.
    groups.insert(groups.begin(), {{QStringLiteral("nome"), K::Text}, {QStringLiteral("note"), K::Text}});
    return groups;
}

// The order here carries meaning: questionBank() takes the first entry and results() finds the
// others by their place in the ResultsTable enum. A table added or moved here needs the same
// change in the enum. rielabora and concetti list their own nome because they have no unused
// second column.
const std::vector<Table>& tables()
{
    // Built on the first call and never altered after that, so the references and pointers that
    // the functions below hand out into it stay valid.
    static const std::vector<Table> all = {
        {QStringLiteral("domande"), questionBankFields(), QStringLiteral("argomento")},
        {QStringLiteral("questionari"),
         withLeadingColumns({{"australopiteco", K::Count},
                             {"data1", K::Timestamp},
                             {"homo habilis", K::Count},
                             {"data2", K::Timestamp},
                             {"homo erectus", K::Count},
                             {"data3", K::Timestamp},
                             {"homo sapiens", K::Count},
                             {"data4", K::Timestamp},
                             {"neanderthal", K::Count},
                             {"data5", K::Timestamp},
                             {"homo sapiens sapiens", K::Count},
                             {"data6", K::Timestamp},
                             {"mesolitico", K::Count},
                             {"data7", K::Timestamp},
                             {"neolitico", K::Count},
                             {"data8", K::Timestamp}}),
         QStringLiteral("nome")},
        {QStringLiteral("tabelle"),
         withLeadingColumns({{"tabvelandoria1err", K::Count},
                             {"tabvelandoria1pun", K::Count},
                             {"datavelandoria1", K::Timestamp},
                             {"tabvelandoria2err", K::Count},
                             {"tabvelandoria2pun", K::Count},
                             {"datavelandoria2", K::Timestamp}}),
         QStringLiteral("nome")},
        {QStringLiteral("schemi"),
         withLeadingColumns({{"giusti velandoria1", K::Measure},
                             {"errori velandoria1", K::Measure},
                             {"datavelandoria1", K::Timestamp},
                             {"giusti velandoria2", K::Measure},
                             {"errori velandoria2", K::Measure},
                             {"datavelandoria2", K::Timestamp}}),
         QStringLiteral("nome")},
        {QStringLiteral("osserva"),
         withLeadingColumns({{"labvelandoria", K::Count},
                             {"velandoriasu", K::Count},
                             {"datalabvelandoria", K::Timestamp},
                             {"labvelandoria2", K::Count},
                             {"velandoriasu2", K::Count},
                             {"datalabvelandoria2", K::Timestamp}}),
         QStringLiteral("nome")},
        {QStringLiteral("rielabora"),
         {{"nome", K::Text},
          {"velandoria1", K::Text},
          {"velandoria2", K::Text},
          {"velandoria3", K::Text},
          {"data velandoria", K::Timestamp},
          {"velandoria1 su", K::Count},
          {"velandoria2 su", K::Count},
          {"velandoria3 su", K::Count},
          {"velandoria1 indovinati", K::Measure},
          {"velandoria2 indovinati", K::Measure},
          {"velandoria3 indovinati", K::Measure}},
         QStringLiteral("nome")},
        {QStringLiteral("concetti"),
         {{"nome", K::Text},
          {"spaziotempogiusti", K::Measure},
          {"spaziotemposbagliati", K::Measure},
          {"sovragiusti", K::Measure},
          {"sovrasbagliati", K::Measure},
          {"concettigiusti", K::Measure},
          {"concettisbagliati", K::Measure},
          {"data", K::Timestamp}},
         QStringLiteral("nome")},
    };
    return all;
}

} // namespace

// Compares names exactly, upper and lower case included, and gives back a copy of the field; a
// name the table lacks gives nullopt.
std::optional<Field> Table::field(const QString& fieldName) const
{
    for (const Field& f : fields)
        if (f.name == fieldName)
            return f;
    return std::nullopt;
}

const Table& writeMoments()
{
    // One row per field of a pupil's row: nome alone may repeat, only the three key columns
    // together may not. The moment is a Measure because milliseconds since 1970 are far beyond a
    // two-byte count, while a double still holds them exactly.
    static const Table table{QStringLiteral("momenti"),
                             {{QStringLiteral("nome"), K::Text},
                              {QStringLiteral("tabella"), K::Text},
                              {QStringLiteral("campo"), K::Text},
                              {QStringLiteral("momento"), K::Measure}}, // milliseconds since 1970, UTC
                             QStringLiteral("nome"),
                             {QStringLiteral("tabella"), QStringLiteral("campo")}};
    return table;
}

const Table& deliveries()
{
    // The unique id lets each delivery be recorded once. As the keyField it also gets the length
    // check of createStatements(), so an id must have 1 to 81 characters.
    static const Table table{QStringLiteral("consegne"),
                             {{QStringLiteral("id"), K::Text}, {QStringLiteral("momento"), K::Measure}},
                             QStringLiteral("id")};
    return table;
}

const Table& classes()
{
    static const Table table{QStringLiteral("classi"),
                             {{QStringLiteral("nome"), K::Text}, {QStringLiteral("classe"), K::Text}},
                             QStringLiteral("nome")};
    return table;
}

const Table& teacherPin()
{
    // tentativi is a Count and so has two bytes on the server; iterazioni and the end of the lock
    // are Measures, which are not held to the 32767 limit of a smallint.
    static const Table table{QStringLiteral("docente"),
                             {{QStringLiteral("chiave"), K::Text},
                              {QStringLiteral("sale"), K::Text},
                              {QStringLiteral("impronta"), K::Text},
                              {QStringLiteral("iterazioni"), K::Measure},
                              {QStringLiteral("tentativi"), K::Count},
                              {QStringLiteral("bloccato fino"), K::Measure}}, // milliseconds since 1970, UTC
                             QStringLiteral("chiave")};
    return table;
}

std::vector<const Table*> tablesOf(Engine engine)
{
    // This is a copy, so the tables added below do not end up in the shared list of allTables().
    // The result has 9 tables for a file and 11 for the server.
    std::vector<const Table*> list = allTables();
    list.insert(list.end(), {&classes(), &teacherPin()});
    if (engine == Engine::Postgres)
        list.insert(list.end(), {&writeMoments(), &deliveries()});
    return list;
}

// Whatever is not the PostgreSQL driver counts as SQLite, even a connection without a valid
// driver.
Engine engineOf(const QSqlDatabase& db)
{
    return db.driverName() == driverName(Engine::Postgres) ? Engine::Postgres : Engine::Sqlite;
}

QString driverName(Engine engine)
{
    return engine == Engine::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

void removeConnection(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The false keeps Qt from opening a closed connection just to close it again. The inner
        // block matters too: this handle must be gone before removeDatabase() runs, or Qt warns
        // that the connection is still in use. Handles and queries kept elsewhere must be released
        // before the call for the same reason.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

const Table& questionBank()
{
    return tables().front();
}

const Table& results(ResultsTable table)
{
    // The 1 skips the question bank: Schemi is 2 in the enum and its table is at index 3. at()
    // throws for a value outside the list instead of reading past its end.
    return tables().at(1 + int(table));
}

const std::vector<const Table*>& allTables()
{
    static const std::vector<const Table*> pointers = [] {
        std::vector<const Table*> list;
        for (const Table& t : tables())
            list.push_back(&t);
        return list;
    }();
    return pointers;
}

std::optional<ResultsTable> resultsTableNamed(const QString& name)
{
    // Concetti must remain the last enumerator, since a table added after it would not be
    // searched. The question bank and the bookkeeping tables are not results tables, so their
    // names give nullopt.
    for (int i = 0; i <= int(ResultsTable::Concetti); ++i)
        if (results(ResultsTable(i)).name == name)
            return ResultsTable(i);
    return std::nullopt;
}

QString quoted(const QString& identifier)
{
    QString inner = identifier;
    // A quote inside the name would end the identifier early, so a"b becomes "a""b". The outer
    // quotes are needed by names with spaces, such as homo sapiens.
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString sqlType(FieldKind kind, Engine engine)
{
    // The server keeps each kind as the kinds are defined: two bytes for a count, a real date-time.
    const bool server = engine == Engine::Postgres;
    // On the server a Count holds -32768 to 32767 and a Timestamp is kept to the whole second.
    // Text leaves the switch and is answered by the last return, which also covers a value outside
    // the enum.
    switch (kind) {
    case FieldKind::Count:
        return server ? QStringLiteral("smallint") : QStringLiteral("INTEGER");
    case FieldKind::Measure:
        return server ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case FieldKind::Timestamp:
        return server ? QStringLiteral("timestamp(0) without time zone") : QStringLiteral("TEXT");
    case FieldKind::Text:
        break;
    }
    return server ? QStringLiteral("text") : QStringLiteral("TEXT");
}

// Each statement built here says IF NOT EXISTS, so running the list again on a prepared database
// does no harm, but it does not mend a table that already exists with other columns either;
// SchemaCheck::problem() is what notices that.
QStringList createStatements(Engine engine)
{
    QStringList statements{QStringLiteral("CREATE TABLE IF NOT EXISTS meta (version INTEGER NOT NULL)")};
    for (const Table* table : tablesOf(engine)) {
        QStringList columns;
        for (const Field& f : table->fields) {
            QString column = quoted(f.name) + QLatin1Char(' ') + sqlType(f.kind, engine);
            // Only the keyField is constrained; the otherKeyFields get no check. NOT NULL is
            // needed beside the CHECK, because a NULL passes a CHECK and a unique index accepts
            // several NULLs. A key of 81 characters is accepted, an empty one or one of 82 is
            // refused.
            if (f.name == table->keyField)
                column += QStringLiteral(" NOT NULL CHECK (length(%1) BETWEEN 1 AND %2)")
                              .arg(quoted(f.name))
                              .arg(maxNomeLength);
            columns << column;
        }
        statements << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(table->name), columns.join(", "));
        QStringList keys;
        for (const QString& key : table->keyFields())
            keys << quoted(key);
        // The table must exist before its index, hence this order. The index name starts with the
        // table name, as in "schemi nome", which keeps it distinct in the name space that indexes
        // share with tables.
        statements << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(quoted(table->indexName()), quoted(table->name), keys.join(", "));
    }
    return statements << historyStatement(engine) << AnswerRecords::createStatements(engine);
}

QString historyStatement(Engine engine)
{
    const bool server = engine == Engine::Postgres;
    // All six markers are filled in one call, so a percent sign in an inserted text is not taken
    // for a marker. valore is the one column that may be NULL, so a save that empties a field can
    // be recorded. On SQLite, AUTOINCREMENT keeps the number of a deleted line from being given
    // again. A column added or dropped here must be matched by historyColumns in SchemaCheck.cpp.
    return QStringLiteral(
               "CREATE TABLE IF NOT EXISTS %1 (numero %2 PRIMARY KEY%3, nome %4 NOT NULL, tabella %4 NOT NULL, "
               "campo %4 NOT NULL, valore %4, quando %5 NOT NULL, pc %4 NOT NULL, utente %4 NOT NULL, "
               "regola %4 NOT NULL, scritto %6 NOT NULL)")
        .arg(quoted(historyTable), server ? QStringLiteral("bigserial") : QStringLiteral("INTEGER"),
             server ? QString() : QStringLiteral(" AUTOINCREMENT"), sqlType(FieldKind::Text, engine),
             server ? QStringLiteral("timestamptz") : QStringLiteral("TEXT"),
             server ? QStringLiteral("boolean") : QStringLiteral("INTEGER"));
}

} // namespace Schema
