// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterData.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

#include "register/NameMatch.h"
#include "store/Schema.h"

namespace {

// Loads the class register from the database into one RegisterPupil per name, and writes classes
// back. read() goes through readers(), where each entry ties a results table to its fields and to
// the filler that turns a row into cells; Reading joins the rows of different tables by the
// pupil's name. The classes and the date of the last result are added after the tables, once the
// pupils are known. Cells hold numbers, and their text is made later by RegisterCell::text().
// assignClass() works apart from this, in its own transaction.
QString number(double value)
{
    // A whole value is shown without decimals, 7 as "7"; others get the Italian comma and at most
    // six significant digits, 7.5 as "7,5".
    if (value == double(qint64(value)))
        return QString::number(qint64(value));
    static const QLocale italian(QLocale::Italian);
    return italian.toString(value, 'g', 6);
}

} // namespace

QString RegisterCell::text() const
{
    // An absent cell shows nothing, which keeps it distinct from a score of 0.
    if (!present)
        return {};
    switch (shown) {
    case Shown::Number:
        break;
    case Shown::OutOf:
        return QStringLiteral("%1 su %2").arg(number(value), number(outOf));
    case Shown::Moment: {
        // The number is cut back into its digits: 20261221090500 gives "21/12/2026 09:05". The
        // seconds are left out.
        const QString digits = QString::number(qint64(value));
        return QStringLiteral("%1/%2/%3 %4:%5")
            .arg(digits.mid(6, 2), digits.mid(4, 2), digits.left(4), digits.mid(8, 2), digits.mid(10, 2));
    }
    }
    return number(value);
}

namespace RegisterData {

namespace {

using Columns = RegisterColumns::Index;
using T = Schema::ResultsTable;

// "2026-12-21 09:05:00" as a number that sorts as the moment does. Read as text: a date-time would look the
// local time zone up for every pupil.
RegisterCell dateCell(const QString& stored)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    // A pupil without any date arrives here as an empty text and gets an absent cell.
    if (!form.match(stored).hasMatch())
        return {};
    QString digits = stored;
    digits.remove(u'-').remove(u' ').remove(u':');
    // Fourteen digits fit a double exactly, so no second is lost: "2026-12-21 09:05:00" becomes
    // 20261221090500. Quality is -1, as a date is not judged.
    return {true, digits.toDouble(), -1, 0, RegisterCell::Shown::Moment};
}

// A null score gives an absent cell, while a stored 0 gives a present one.
RegisterCell scoreCell(const QVariant& right, double outOf)
{
    if (right.isNull())
        return {};
    const double value = right.toDouble();
    // 7 out of 10 has quality 0.7. An outOf of 0 means no total is known, and the quality stays
    // -1; the clamp holds a score above its total at 1.
    return {true, value, outOf > 0 ? std::clamp(value / outOf, 0.0, 1.0) : -1, 0, RegisterCell::Shown::Number};
}

// Right and wrong answers of one exercise: both cells coloured by the share of right ones.
void rightWrong(RegisterPupil& pupil, int column, const QVariant& right, const QVariant& wrong)
{
    // A null counts as 0 in the sum. With 6 right and 2 wrong the total is 8, and both cells get
    // quality 0.75.
    const double total = right.toDouble() + wrong.toDouble();
    RegisterCell rightCell = scoreCell(right, total);
    RegisterCell wrongCell = scoreCell(wrong, 0);
    wrongCell.quality = rightCell.quality;
    // With wrong answers alone the right cell is absent and has no quality to lend: some wrong
    // answers then mean 0, and zero wrong ones nothing to judge.
    if (!wrong.isNull() && right.isNull())
        wrongCell.quality = total > 0 ? 0 : -1;
    // scores begins at the first score column, so firstScore is taken off each column number.
    pupil.scores[column - RegisterColumns::firstScore] = rightCell;
    pupil.scores[column + 1 - RegisterColumns::firstScore] = wrongCell;
}

// The pupils found so far. pupils and latest grow together and share their index, which rowOf
// gives for a name.
struct Reading {
    std::vector<RegisterPupil> pupils;
    QHash<QString, int> rowOf;
    std::vector<QString> latest; // per pupil, "yyyy-MM-dd HH:mm:ss" compares as text

    // Finds the pupil's index, adding the pupil at the first row met in any table. It gives an
    // index, not a reference, because a later push_back may move the vector. Names are compared
    // exactly, so two spellings are two pupils.
    std::size_t rowFor(const QString& nome)
    {
        const auto found = rowOf.constFind(nome);
        if (found != rowOf.cend())
            return std::size_t(*found);
        rowOf.insert(nome, int(pupils.size()));
        // The name is folded once here, so a search does not have to fold it again for each pupil.
        pupils.push_back({nome, {}, {}, NameMatch::words(nome)});
        latest.emplace_back();
        return pupils.size() - 1;
    }
};

// The values of one row, by position among the fields its table's reader asked for.
class RowValues final {
public:
    // Keeps a reference to the query and reads the row it stands on, so it is good only until the
    // next step of the query.
    explicit RowValues(const QSqlQuery& query) : m_query(query) {}
    // The key field is selected first, hence the 1: field 0 of the reader is value 1 of the query.
    QVariant operator[](int field) const { return m_query.value(1 + field); }

private:
    const QSqlQuery& m_query;
};

// The eight fields come in the order of the questionnaire columns, each scored out of 10.
void fillQuestionnaires(RegisterPupil& pupil, const RowValues& row)
{
    for (int i = 0; i < 8; ++i)
        pupil.scores[Columns::FirstQuestionnaire + i - RegisterColumns::firstScore] = scoreCell(row[i], 10);
}

// Fields come as right, wrong for each table: set 1 reads row[2] and row[3] and fills the third
// and fourth of the table columns.
void fillTables(RegisterPupil& pupil, const RowValues& row)
{
    for (int set = 0; set < 2; ++set)
        rightWrong(pupil, Columns::FirstTable + 2 * set, row[2 * set], row[2 * set + 1]);
}

void fillSchemes(RegisterPupil& pupil, const RowValues& row)
{
    for (int set = 0; set < 2; ++set)
        rightWrong(pupil, Columns::FirstScheme + 2 * set, row[2 * set], row[2 * set + 1]);
}

// Each picture has its right answers and then the number offered. 3 right of 5 offered shows "3 su
// 5" with quality 0.6; when the number offered is null, the plain number is shown and not judged.
void fillObservations(RegisterPupil& pupil, const RowValues& row)
{
    for (int set = 0; set < 2; ++set) {
        const QVariant offered = row[2 * set + 1];
        RegisterCell cell = scoreCell(row[2 * set], offered.toDouble());
        if (cell.present && !offered.isNull()) {
            cell.shown = RegisterCell::Shown::OutOf;
            cell.outOf = offered.toDouble();
        }
        pupil.scores[Columns::FirstObservation + set - RegisterColumns::firstScore] = cell;
    }
}

// Fields 0 to 2 are the lengths of the three compositions; then, for each text, the ideas offered
// and the ideas recognised.
void fillRewrite(RegisterPupil& pupil, const RowValues& row)
{
    int written = 0;
    double found = 0, offered = 0;
    bool anyIdeas = false;
    for (int text = 0; text < 3; ++text) {
        // A null length reads as 0, so a missing composition and an empty one both count as not
        // written.
        if (row[text].toLongLong() > 0)
            ++written;
        // Here the offered number comes first, the reverse of the observations: text 0 has offered
        // in row[3] and recognised in row[4].
        const QVariant ideas = row[3 + 2 * text + 1];
        anyIdeas = anyIdeas || !ideas.isNull();
        found += ideas.toDouble();
        offered += row[3 + 2 * text].toDouble();
    }
    // written is a plain number, never null, so a pupil with a row in this table has this cell
    // even when it is 0.
    pupil.scores[Columns::Compositions - RegisterColumns::firstScore] = scoreCell(written, 3);
    pupil.scores[Columns::CentralIdeas - RegisterColumns::firstScore] =
        anyIdeas ? scoreCell(found, offered) : RegisterCell{};
}

// Adds up three groups of right and wrong answers, a null counting as 0. Groups of 4 and 1, nulls,
// then 3 and 2 give 7 right and 3 wrong, quality 0.7.
void fillConcepts(RegisterPupil& pupil, const RowValues& row)
{
    double right = 0, wrong = 0;
    bool any = false;
    for (int group = 0; group < 3; ++group) {
        const QVariant r = row[2 * group];
        const QVariant w = row[2 * group + 1];
        any = any || !r.isNull() || !w.isNull();
        right += r.toDouble();
        wrong += w.toDouble();
    }
    // The sums are no longer null, so without this test a row of nulls would show as 0 right and 0
    // wrong.
    if (any)
        rightWrong(pupil, Columns::ConceptsRight, right, wrong);
}

using Filler = void (*)(RegisterPupil&, const RowValues&);

// What the register reads of a table: the fields its filler takes, in this order.
struct TableReader {
    T table;
    QStringList fields;
    Filler fill;
};

const std::vector<TableReader>& readers()
{
    // The order of the names is the agreement with the filler, which knows fields by position
    // alone. Each name also has to be a field of its table in Schema, since readTable uses the
    // lookup's result directly.
    static const std::vector<TableReader> list = [] {
        QStringList questionnaires{"australopiteco", "homo habilis",         "homo erectus", "homo sapiens",
                                   "neanderthal",    "homo sapiens sapiens", "mesolitico",   "neolitico"};
        return std::vector<TableReader>{
            {T::Questionari, questionnaires, fillQuestionnaires},
            {T::Tabelle,
             {"tabvelandoria1pun", "tabvelandoria1err", "tabvelandoria2pun", "tabvelandoria2err"},
             fillTables},
            {T::Schemi,
             {"giusti velandoria1", "errori velandoria1", "giusti velandoria2", "errori velandoria2"},
             fillSchemes},
            {T::Osserva, {"labvelandoria", "velandoriasu", "labvelandoria2", "velandoriasu2"}, fillObservations},
            {T::Rielabora,
             {"velandoria1", "velandoria2", "velandoria3", "velandoria1 su", "velandoria1 indovinati", "velandoria2 su",
              "velandoria2 indovinati", "velandoria3 su", "velandoria3 indovinati"},
             fillRewrite},
            {T::Concetti,
             {"spaziotempogiusti", "spaziotemposbagliati", "sovragiusti", "sovrasbagliati", "concettigiusti",
              "concettisbagliati"},
             fillConcepts}};
    }();
    return list;
}

// The expression a field is read with: dates as the file gives them whatever the server's time zone, and
// of a composition only whether it was written.
QString selected(const Schema::Field& field, bool server)
{
    const QString name = Schema::quoted(field.name);
    if (field.kind == Schema::FieldKind::Timestamp)
        return server ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(name) : name;
    if (field.kind == Schema::FieldKind::Text)
        return QStringLiteral("length(%1)").arg(name);
    return name;
}

// Reads one table into reading. The query's values are the key, then the reader's fields in order,
// then one date. Returns an empty text when done, otherwise the Italian message.
QString readTable(const QSqlDatabase& db, const TableReader& reader, Reading& reading)
{
    const Schema::Table& table = Schema::results(reader.table);
    const bool server = Schema::engineOf(db) == Schema::Engine::Postgres;
    QStringList columns{Schema::quoted(table.keyField)};
    for (const QString& name : reader.fields)
        columns << selected(*table.field(name), server);
    // Then the latest date of the row, for the pupil's last result: one value instead of up to eight.
    QStringList dates;
    // Goes through the timestamps of the whole table, not just the fields the reader asked for.
    for (const Schema::Field& field : table.fields)
        if (field.kind == Schema::FieldKind::Timestamp)
            dates << (server ? Schema::quoted(field.name)
                             : QStringLiteral("coalesce(%1, '')").arg(Schema::quoted(field.name)));
    // The server's greatest skips nulls. SQLite's max over several values gives null if one is
    // null, hence the coalesce above; and max with a single argument would be the aggregate,
    // folding the table into one row, so a lone date is selected as it is.
    columns << (server ? QStringLiteral("to_char(greatest(%1), 'YYYY-MM-DD HH24:MI:SS')").arg(dates.join(u','))
                : dates.size() == 1 ? dates.front()
                                    : QStringLiteral("max(%1)").arg(dates.join(u',')));
    const int datePosition = int(columns.size()) - 1;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), Schema::quoted(table.name))))
        return QStringLiteral("La tabella «%1» non si legge: %2").arg(table.name, query.lastError().text());
    while (query.next()) {
        const std::size_t row = reading.rowFor(query.value(0).toString());
        reader.fill(reading.pupils[row], RowValues(query));
        // latest starts empty, and an empty or null date is not greater than it, so rows without a
        // date change nothing.
        if (const QString date = query.value(datePosition).toString(); date > reading.latest[row])
            reading.latest[row] = date;
    }
    // next() is false both at the end and on an error; without this check a table read halfway
    // would pass for complete.
    if (query.lastError().isValid())
        return QStringLiteral("La tabella «%1» non si legge: %2").arg(table.name, query.lastError().text());
    return {};
}

// Has to run after the results tables: a class is set only for a name already in rowOf, so a pupil
// with a class but no results is not added.
QString readClasses(const QSqlDatabase& db, Reading& reading)
{
    const Schema::Table& table = Schema::classes();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1, %2 FROM %3")
                        .arg(Schema::quoted(table.fields[0].name), Schema::quoted(table.fields[1].name),
                             Schema::quoted(table.name))))
        return QStringLiteral("Le classi non si leggono: %1").arg(query.lastError().text());
    while (query.next())
        if (const auto row = reading.rowOf.constFind(query.value(0).toString()); row != reading.rowOf.cend())
            reading.pupils[*row].classe = query.value(1).toString();
    return {};
}

} // namespace

Result read(const QSqlDatabase& db)
{
    Reading reading;
    // Moving 10 000 pupils at each growth would cost more than counting them first.
    qsizetype most = 0;
    // The largest table gives the least number of pupils to expect; more can turn up when tables
    // hold different names, and the vectors then grow as usual. A count that fails is passed over,
    // because readTable reports the trouble with that table.
    for (const TableReader& reader : readers()) {
        QSqlQuery count(db);
        if (count.exec(
                QStringLiteral("SELECT count(*) FROM %1").arg(Schema::quoted(Schema::results(reader.table).name))) &&
            count.next())
            most = std::max(most, qsizetype(count.value(0).toLongLong()));
    }
    reading.pupils.reserve(std::size_t(most) + 16);
    reading.latest.reserve(std::size_t(most) + 16);
    reading.rowOf.reserve(most + 16);
    // The first error ends the reading and returns no pupils, so a partial register is not shown
    // as a whole one.
    for (const TableReader& reader : readers())
        if (QString error = readTable(db, reader, reading); !error.isEmpty())
            return {error, {}};
    if (QString error = readClasses(db, reading); !error.isEmpty())
        return {error, {}};
    // Done last, as the latest date can come from any of the tables.
    for (std::size_t i = 0; i < reading.pupils.size(); ++i)
        reading.pupils[i].scores[Columns::LastResult - RegisterColumns::firstScore] = dateCell(reading.latest[i]);
    return {{}, std::move(reading.pupils)};
}

// Counts, for each activity, the pupils with at least one present cell among its columns. The date
// of the last result belongs to no group.
QString resultsSummary(const std::vector<const RegisterPupil*>& pupils)
{
    struct Group {
        const char* name;
        int first;
        int columns;
    };
    static const Group groups[] = {{"questionari", Columns::FirstQuestionnaire, 8},
                                   {"tabelle", Columns::FirstTable, 4},
                                   {"schemi", Columns::FirstScheme, 4},
                                   {"osservazioni", Columns::FirstObservation, 2},
                                   {"rielaborazioni", Columns::Compositions, 2},
                                   {"concettualizzazioni", Columns::ConceptsRight, 2}};
    QStringList parts;
    for (const Group& group : groups) {
        int having = 0;
        for (const RegisterPupil* pupil : pupils) {
            bool any = false;
            for (int c = group.first; c < group.first + group.columns; ++c)
                any = any || pupil->score(c).present;
            having += any ? 1 : 0;
        }
        // Activities nobody has are left out, and one pupil takes the singular "1 alunno".
        if (having > 0)
            parts << QStringLiteral("%1 di %2")
                         .arg(QString::fromUtf8(group.name),
                              having == 1 ? QStringLiteral("1 alunno") : QStringLiteral("%1 alunni").arg(having));
    }
    return parts.join(QStringLiteral(", "));
}

QString normalClass(const QString& typed)
{
    return typed.simplified().toUpper();
}

QString assignClass(const QSqlDatabase& constDb, const QStringList& nomi, const QString& classe)
{
    // The copy shares the same connection; it is made because transaction() cannot be called on a
    // const database.
    QSqlDatabase db = constDb;
    const Schema::Table& table = Schema::classes();
    const QString kept = normalClass(classe);
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery query(db);
    // On the school's server the PCs give classes only through its function, which checks what it is given.
    if (Schema::engineOf(db) == Schema::Engine::Postgres)
        query.prepare(QStringLiteral("SELECT velandoria_classe(?, ?)"));
    else
        query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?) ON CONFLICT (%2) DO UPDATE SET %3 = "
                                     "excluded.%3")
                          .arg(Schema::quoted(table.name), Schema::quoted(table.fields[0].name),
                               Schema::quoted(table.fields[1].name)));
    // The statement is prepared once and run for each name, with the two values bound afresh in
    // the order name, class.
    for (const QString& nome : nomi) {
        query.addBindValue(nome);
        // An empty class is bound as a null text, so no class is stored as an empty string.
        query.addBindValue(kept.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kept));
        // One failure undoes the names already done: either the whole list gets the class or none
        // of it.
        if (!query.exec()) {
            const QString error = query.lastError().text();
            db.rollback();
            return error;
        }
    }
    if (!db.commit()) {
        // The message is taken before the rollback, which could replace the connection's last
        // error.
        const QString error = db.lastError().text();
        db.rollback();
        return error;
    }
    return {};
}

} // namespace RegisterData
