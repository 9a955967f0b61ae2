// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsImport.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

#include "store/ResultsStore.h"

namespace ResultsImport {

namespace {

using Schema::FieldKind;

// Counted in UTF-16 units, as QString::size counts: 255 are accepted, 256 make storedValue refuse
// the text.
constexpr int maxTextLength = 255;
// Used both to parse and to write, so a timestamp made by storedValue can be read back by isLater.
// It has no fraction of a second.
constexpr const char* timestampFormat = "yyyy-MM-dd HH:mm:ss";

QString tableLabel(const QString& name)
{
    return QStringLiteral("«%1»").arg(name);
}

// Field names of the old file are matched as its engine matches them: without regard to case.
int columnOf(const SourceTable& table, const QString& field)
{
    // Blanks around the file's column names are ignored, and of two columns with the same name the
    // first wins.
    for (int i = 0; i < table.columns.size(); ++i)
        if (table.columns[i].trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the name as the file spells it, because that spelling is what read hands to readTable.
std::optional<QString> findTable(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

// Text is parsed in the C locale, whatever the user's: " 2.5 " gives 2.5, while "2,5" gives
// nothing. Text such as "nan" or "inf" does parse, so callers must check the range or finiteness
// themselves.
std::optional<double> number(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(parsed) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Strictly later: with equal dates the stored result stays, so importing the same file twice does
// not replace it again. A missing incoming date loses, and a missing stored date gives way to an
// incoming one.
bool isLater(const QVariant& incoming, const QVariant& stored)
{
    if (incoming.isNull())
        return false;
    if (stored.isNull())
        return true;
    // The server hands its dates over as dates, the file as text.
    const auto moment = [](const QVariant& value) {
        return value.typeId() == QMetaType::QDateTime
                   ? value.toDateTime()
                   : QDateTime::fromString(value.toString(), QLatin1String(timestampFormat));
    };
    return moment(incoming) > moment(stored);
}

// Works in two passes with different strictness. A field without a column fails the whole table,
// before a row is looked at; a bad value in a row only moves that row to skipped, with its reason.
std::optional<ImportedTable> readResultsTable(const Schema::Table& table, Schema::ResultsTable id,
                                              const SourceTable& source, QString* error)
{
    std::vector<std::pair<Schema::Field, int>> columns;
    for (const Schema::Field& field : table.fields) {
        if (field.name == QLatin1String("note"))
            continue; // the column the program never uses; the old file may call it anything
        const int column = columnOf(source, field.name);
        if (column < 0) {
            *error = QStringLiteral("Nella tabella %1 manca il campo «%2».").arg(tableLabel(table.name), field.name);
            return std::nullopt;
        }
        columns.emplace_back(field, column);
    }

    ImportedTable imported{id, {}, {}};
    for (const QVariantList& row : source.rows) {
        PupilRow pupil;
        QString problem;
        for (const auto& [field, column] : columns) {
            // A row shorter than the column list reads as null in the cells it lacks.
            const QVariant raw = column < row.size() ? row[column] : QVariant();
            if (field.name == table.keyField) {
                // The key does not go through storedValue; validateKey judges it, and a non-empty
                // answer is the reason for skipping the row.
                pupil.nome = raw.toString();
                problem = ResultsStore::validateKey(pupil.nome);
            } else if (const std::optional<QVariant> value = storedValue(field.kind, raw)) {
                // The optional and the variant say different things: an engaged optional holding a
                // null variant is an empty field and is kept as null, while an empty optional is a
                // value of the wrong kind.
                pupil.values[field.name] = *value;
            } else if (problem.isEmpty()) {
                problem =
                    QStringLiteral("il valore «%1» non va bene per il campo «%2»").arg(raw.toString(), field.name);
            }
            // The first problem ends the row, so one reason is reported for each skipped row, and
            // the pupil's name is in it if the key field was read by then.
            if (!problem.isEmpty())
                break;
        }
        if (problem.isEmpty())
            imported.rows.push_back(std::move(pupil));
        else
            imported.skipped.push_back({pupil.nome, problem});
    }
    return imported;
}

// The question bank is read by position, as the questionnaire reads it: statements at 2 to 11, their
// truth values at 12 to 21.
void readBank(const SourceTable& source, ImportData* data)
{
    // Zero-based: the first statement is at 2 with its truth value at 12, the tenth at 11 with its
    // truth value at 21.
    constexpr int firstStatement = 2, firstKey = 12;
    const int titleColumn = columnOf(source, QStringLiteral("argomento"));
    // Problems with the bank are collected as text and do not fail the import, unlike a missing
    // field in a results table.
    if (titleColumn < 0 || source.columns.size() < firstKey + QuestionBankTopic::statementCount) {
        data->bankProblems << QStringLiteral("la tabella «domande» non ha le colonne delle domande");
        return;
    }
    for (const QVariantList& row : source.rows) {
        QuestionBankTopic topic;
        topic.argomento = row.value(titleColumn).toString();
        QString problem;
        for (int i = 0; i < QuestionBankTopic::statementCount && problem.isEmpty(); ++i) {
            // QList::value gives a null variant beyond the end, so a short row ends as a missing
            // statement or truth value, not as an access out of range.
            topic.statements[i] = row.value(firstStatement + i).toString().trimmed();
            // Through number, a boolean, a 0 or 1, and the text "1" all count as truth values.
            // Null, -1 or 0.5 refuse the topic.
            const std::optional<double> key = number(row.value(firstKey + i));
            if (topic.statements[i].isEmpty())
                problem = QStringLiteral("manca l'affermazione %1").arg(i + 1);
            else if (!key || (*key != 0 && *key != 1))
                problem = QStringLiteral("la risposta %1 non è né vera né falsa").arg(i + 1);
            else
                topic.isTrue[i] = *key != 0;
        }
        if (problem.isEmpty())
            data->bank.push_back(topic);
        else
            data->bankProblems << QStringLiteral("«%1»: %2").arg(topic.argomento, problem);
    }
}

QString failed(const QSqlQuery& query)
{
    return query.lastError().text();
}

// Three outcomes: nothing, with *error set, when the query fails; an empty map when the pupil has
// no row; otherwise the whole row. The key column is among the values, so a row that is found
// cannot look like an absent one.
std::optional<Values> storedRow(QSqlDatabase& db, const Schema::Table& table, const QString& nome, QString* error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(Schema::quoted(table.name), Schema::quoted(table.keyField)));
    query.addBindValue(nome);
    if (!query.exec()) {
        *error = failed(query);
        return std::nullopt;
    }
    Values values;
    if (!query.next())
        return values;
    const QSqlRecord record = query.record();
    // The map is keyed by the column name as the database spells it, and merge looks it up by the
    // schema's name with case counting, so the two must agree.
    for (int i = 0; i < record.count(); ++i)
        values[record.fieldName(i)] = query.value(i);
    return values;
}

// Names and values come from separate passes over the same map. Its fixed order is what makes each
// placeholder receive the value of its own column.
bool write(QSqlDatabase& db, const Schema::Table& table, const QString& nome, const Values& values, bool insert,
           QString* error)
{
    QSqlQuery query(db);
    QStringList names;
    for (const auto& entry : values)
        names << Schema::quoted(entry.first);
    if (insert) {
        // One mark more than the names, for the key, which stands first: two values give (key, a,
        // b) and (?, ?, ?).
        QStringList marks(names.size() + 1, QStringLiteral("?"));
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(Schema::quoted(table.name),
                               (QStringList{Schema::quoted(table.keyField)} + names).join(QStringLiteral(", ")),
                               marks.join(QStringLiteral(", "))));
        query.addBindValue(nome);
    } else {
        // Without values the UPDATE would have an empty SET and fail. That is the ordinary case
        // when merge kept every stored result, so it counts as success.
        if (values.empty())
            return true;
        // The separator carries the marks between names and the template adds the last: a and b
        // give SET a = ?, b = ? WHERE key = ?.
        query.prepare(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                .arg(Schema::quoted(table.name), names.join(QStringLiteral(" = ?, ")), Schema::quoted(table.keyField)));
    }
    for (const auto& entry : values)
        query.addBindValue(entry.second);
    // In the UPDATE the key's placeholder is the last one, in the INSERT the first, so it is bound
    // on either side of the values.
    if (!insert)
        query.addBindValue(nome);
    if (query.exec())
        return true;
    *error = failed(query);
    return false;
}

} // namespace

std::optional<QVariant> storedValue(FieldKind kind, const QVariant& value)
{
    // Empty text becomes null for every kind. Text of blanks only is not empty: a Text field keeps
    // it, a number or a timestamp refuses it.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return QVariant();
    switch (kind) {
    case FieldKind::Count: {
        const std::optional<double> n = number(value);
        // Keeps whole numbers in the signed 16-bit range: 3.0 is stored as 3, while 2.5 and 32768
        // are refused. NaN fails the comparison with its own floor, and the infinities fail the
        // range.
        if (!n || *n != std::floor(*n) || *n < -32768 || *n > 32767)
            return std::nullopt;
        return int(*n);
    }
    case FieldKind::Measure: {
        const std::optional<double> n = number(value);
        if (!n || !std::isfinite(*n))
            return std::nullopt;
        return *n;
    }
    case FieldKind::Timestamp: {
        // Text must match the format after trimming; a date alone is refused. A date-time is
        // rewritten in the same format, so both sources end up as the same kind of text.
        const QDateTime moment =
            value.typeId() == QMetaType::QDateTime
                ? value.toDateTime()
                : QDateTime::fromString(value.toString().trimmed(), QLatin1String(timestampFormat));
        if (!moment.isValid())
            return std::nullopt;
        return moment.toString(QLatin1String(timestampFormat));
    }
    case FieldKind::Text:
        break;
    }
    // Reached for Text only, since the other cases return. A number is not turned into text but
    // refused.
    if (value.typeId() != QMetaType::QString || value.toString().size() > maxTextLength)
        return std::nullopt;
    return value.toString();
}

// Fields gather until a timestamp closes their group. The fields a, b, date1, c, date2, e give a
// and b with date1, then c and e with date2.
std::vector<Group> groups(const Schema::Table& table)
{
    std::vector<Group> list;
    Group current;
    for (const Schema::Field& field : table.fields) {
        if (field.name == table.keyField || field.name == QLatin1String("note"))
            continue;
        if (field.kind == FieldKind::Timestamp) {
            current.dateField = field.name;
            list.push_back(current);
            current = {};
        } else {
            current.fields << field.name;
        }
    }
    // Without a timestamp the list stays empty, and merge then has nothing to write for that
    // table.
    if (!list.empty())
        list.back().fields << current.fields;
    return list;
}

// Each group is decided by its own date, so one pupil can have some results replaced and others
// kept. A group without an incoming date counts as neither.
Merge merge(const Schema::Table& table, const Values& stored, const Values& incoming)
{
    const auto valueIn = [](const Values& values, const QString& field) {
        const auto found = values.find(field);
        return found == values.end() ? QVariant() : found->second;
    };
    Merge result;
    for (const Group& group : groups(table)) {
        const QVariant date = valueIn(incoming, group.dateField);
        if (date.isNull())
            continue; // never saved in the old file: nothing to carry
        if (!isLater(date, valueIn(stored, group.dateField))) {
            ++result.kept;
            continue;
        }
        ++result.replaced;
        result.writes[group.dateField] = date;
        // A null in the old file is left out of the writes, so the stored value of that field
        // stays beside the new date.
        for (const QString& field : group.fields)
            if (const QVariant value = valueIn(incoming, field); !value.isNull())
                result.writes[field] = value;
    }
    return result;
}

ReadResult read(const ImportSource& source)
{
    const QStringList names = source.tableNames();
    ImportData data;
    bool anyTable = false;
    QString error;
    // Walks the enumerators by number, so Concetti has to remain the last and the values have to
    // run from 0 without gaps.
    for (int i = 0; i <= int(Schema::ResultsTable::Concetti); ++i) {
        const auto id = Schema::ResultsTable(i);
        const Schema::Table& table = Schema::results(id);
        const std::optional<QString> name = findTable(names, table.name);
        if (!name) {
            // A missing results table is only noted; one that is present but unreadable or lacks a
            // field stops the whole import.
            data.missingTables << table.name;
            continue;
        }
        anyTable = true;
        const std::optional<SourceTable> read = source.readTable(*name, &error);
        if (!read)
            return {std::nullopt, QStringLiteral("La tabella %1 non si legge: %2").arg(tableLabel(*name), error)};
        std::optional<ImportedTable> imported = readResultsTable(table, id, *read, &error);
        if (!imported)
            return {std::nullopt, error};
        data.tables.push_back(std::move(*imported));
    }

    // The bank alone is enough for the file to be accepted, and its absence is not listed among
    // the missing tables.
    if (const std::optional<QString> name = findTable(names, Schema::questionBank().name)) {
        anyTable = true;
        const std::optional<SourceTable> read = source.readTable(*name, &error);
        if (!read)
            return {std::nullopt, QStringLiteral("La tabella %1 non si legge: %2").arg(tableLabel(*name), error)};
        readBank(*read, &data);
    }
    if (!anyTable)
        return {std::nullopt, QStringLiteral("Il file non contiene le tabelle dei risultati della Velandoria "
                                             "(tabelle trovate: %1).")
                                  .arg(names.isEmpty() ? QStringLiteral("nessuna") : names.join(QStringLiteral(", ")))};
    return {std::move(data), {}};
}

Report apply(QSqlDatabase& db, const ImportData& data)
{
    Report report;
    if (!db.transaction()) {
        report.error = QStringLiteral("Non riesco a iniziare la transazione: %1").arg(db.lastError().text());
        return report;
    }
    // The counts gathered so far describe work that the rollback undoes, so they are dropped and
    // only the reason is left. ok is still false, as it is set after the commit.
    const auto abandon = [&](const QString& why) {
        db.rollback();
        report.tables.clear();
        report.error = why;
        return report;
    };
    QString error;
    for (const ImportedTable& imported : data.tables) {
        const Schema::Table& table = Schema::results(imported.table);
        // Rows skipped while reading are carried into the report here; they do not reach the
        // database.
        TableReport counts{imported.table, 0, 0, 0, imported.skipped};
        for (const PupilRow& pupil : imported.rows) {
            // Looked up inside the transaction, so a pupil who appears twice in the old file is
            // added by the first row and merged by the second.
            const std::optional<Values> stored = storedRow(db, table, pupil.nome, &error);
            if (!stored)
                return abandon(error);
            const bool present = !stored->empty();
            bool written = false;
            if (present) {
                const Merge merged = merge(table, *stored, pupil.values);
                counts.resultsReplaced += merged.replaced;
                counts.resultsKept += merged.kept;
                written = write(db, table, pupil.nome, merged.writes, false, &error);
            } else {
                ++counts.pupilsAdded;
                // A new row receives every value, nulls included, and counts as a pupil added, not
                // as results replaced.
                written = write(db, table, pupil.nome, pupil.values, true, &error);
            }
            if (!written)
                return abandon(QStringLiteral("%1, «%2»: %3").arg(table.name, pupil.nome, error));
        }
        report.tables.push_back(counts);
    }
    // The error text is taken before abandon runs its rollback, which could change lastError.
    if (!db.commit())
        return abandon(QStringLiteral("Non riesco a confermare la transazione: %1").arg(db.lastError().text()));
    report.ok = true;
    return report;
}

// One way only: topics the program has and the old file lacks are not reported. Title, statements
// and truth values must all be equal, so a single changed letter makes a topic differ.
QStringList bankDifferences(const std::vector<QuestionBankTopic>& old, const std::vector<QuestionBankTopic>& program)
{
    QStringList differing;
    for (const QuestionBankTopic& topic : old) {
        const auto same = std::find_if(program.begin(), program.end(), [&](const QuestionBankTopic& own) {
            return own.argomento == topic.argomento && own.statements == topic.statements && own.isTrue == topic.isTrue;
        });
        if (same == program.end())
            differing << topic.argomento;
    }
    return differing;
}

QStringList describe(const ImportData& data, const Report& report, const QStringList& differences)
{
    QStringList lines;
    for (const TableReport& t : report.tables) {
        lines << QStringLiteral("%1: %2 alunni aggiunti, %3 risultati aggiornati, %4 risultati non copiati perché "
                                "l'archivio ne ha uno più recente o della stessa data")
                     .arg(Schema::results(t.table).name)
                     .arg(t.pupilsAdded)
                     .arg(t.resultsReplaced)
                     .arg(t.resultsKept);
        // Both texts go in by one arg call, so a "%2" inside a pupil's name is not taken for a
        // placeholder.
        for (const SkippedRow& row : t.skipped)
            lines << QStringLiteral("  riga saltata «%1»: %2").arg(row.nome, row.reason);
    }
    if (!data.missingTables.isEmpty())
        lines << QStringLiteral("Tabelle che il file non ha: %1").arg(data.missingTables.join(QStringLiteral(", ")));
    for (const QString& problem : data.bankProblems)
        lines << QStringLiteral("Domande non lette: %1").arg(problem);
    // An empty bank has no differences either, so without this test a file with no readable
    // questions would be reported as equal to the program's.
    if (!data.bank.empty()) {
        if (differences.isEmpty())
            lines
                << QStringLiteral("Domande: le %1 del file sono uguali a quelle del programma.").arg(data.bank.size());
        else
            lines << QStringLiteral(
                         "Domande: nel file sono diverse quelle di %1. Il programma usa le sue (content/domande): "
                         "per usare quelle del file, copiale là.")
                         .arg(differences.join(QStringLiteral(", ")));
    }
    return lines;
}

} // namespace ResultsImport
