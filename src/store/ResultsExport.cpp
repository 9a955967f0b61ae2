// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/ResultsExport.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace ResultsExport {

namespace {

using T = Schema::ResultsTable;

// The order of the add() calls is the order of the columns in the exported file. Each field must
// exist in its table under exactly this name, because write() looks it up there and uses the
// result without a test.
std::vector<Column> makeColumns()
{
    std::vector<Column> list;
    const auto add = [&list](T table, const QString& field, const QString& header) {
        list.push_back({table, field, header});
    };
    const std::pair<const char*, const char*> topics[] = {
        {"australopiteco", "Australopiteco"}, {"homo habilis", "Homo habilis"},
        {"homo erectus", "Homo erectus"},     {"homo sapiens", "Homo sapiens"},
        {"neanderthal", "Neanderthal"},       {"homo sapiens sapiens", "Homo sapiens sapiens"},
        {"mesolitico", "Mesolitico"},         {"neolitico", "Neolitico"}};
    // The date fields are numbered by the position of the topic, data1 for the first and data8 for
    // the eighth, so reordering the topics would put dates beside the wrong scores.
    int number = 0;
    for (const auto& [field, title] : topics) {
        const QString name = QStringLiteral("Questionario %1").arg(QLatin1String(title));
        add(T::Questionari, QString::fromUtf8(field), name + QStringLiteral(": giusti su 10"));
        add(T::Questionari, QStringLiteral("data%1").arg(++number), name + QStringLiteral(": quando"));
    }
    for (const auto& [set, title] : {std::pair{1, "Gli ominidi"}, std::pair{2, "Periodi della Velandoria"}}) {
        const QString name = QStringLiteral("Tabella %1").arg(QLatin1String(title));
        add(T::Tabelle, QStringLiteral("tabvelandoria%1pun").arg(set), name + QStringLiteral(": giusti"));
        add(T::Tabelle, QStringLiteral("tabvelandoria%1err").arg(set), name + QStringLiteral(": errori"));
        add(T::Tabelle, QStringLiteral("datavelandoria%1").arg(set), name + QStringLiteral(": quando"));
    }
    for (int set = 1; set <= 2; ++set) {
        const QString name = QStringLiteral("Schema %1").arg(set);
        add(T::Schemi, QStringLiteral("giusti velandoria%1").arg(set), name + QStringLiteral(": giusti"));
        add(T::Schemi, QStringLiteral("errori velandoria%1").arg(set), name + QStringLiteral(": errori"));
        // Tabelle has a field of this same name, which is why a Column carries its table as well
        // as its field.
        add(T::Schemi, QStringLiteral("datavelandoria%1").arg(set), name + QStringLiteral(": quando"));
    }
    // The first set has no number in its field names and the second ends in 2: labvelandoria, then
    // labvelandoria2.
    for (const auto& [set, suffix] : {std::pair{1, ""}, std::pair{2, "2"}}) {
        const QString name = QStringLiteral("Osservazione %1").arg(set);
        add(T::Osserva, QStringLiteral("labvelandoria%1").arg(QLatin1String(suffix)),
            name + QStringLiteral(": giusti"));
        add(T::Osserva, QStringLiteral("velandoriasu%1").arg(QLatin1String(suffix)), name + QStringLiteral(": su"));
        add(T::Osserva, QStringLiteral("datalabvelandoria%1").arg(QLatin1String(suffix)),
            name + QStringLiteral(": quando"));
    }
    for (int text = 1; text <= 3; ++text)
        add(T::Rielabora, QStringLiteral("velandoria%1").arg(text),
            QStringLiteral("Rielaborazione %1: testo").arg(text));
    // A second loop, so that the three texts stand side by side before the figures about them.
    for (int text = 1; text <= 3; ++text) {
        add(T::Rielabora, QStringLiteral("velandoria%1 su").arg(text),
            QStringLiteral("Rielaborazione %1: idee centrali proposte").arg(text));
        add(T::Rielabora, QStringLiteral("velandoria%1 indovinati").arg(text),
            QStringLiteral("Rielaborazione %1: idee centrali riconosciute").arg(text));
    }
    add(T::Rielabora, QStringLiteral("data velandoria"), QStringLiteral("Rielaborazione: quando"));
    const std::pair<const char*, const char*> concepts[] = {
        {"spaziotempogiusti", "periodo, durata, luogo e tempo giusti"},
        {"spaziotemposbagliati", "periodo, durata, luogo e tempo sbagliati"},
        {"sovragiusti", "sovraconcetti giusti"},
        {"sovrasbagliati", "sovraconcetti sbagliati"},
        {"concettigiusti", "concetti giusti"},
        {"concettisbagliati", "concetti sbagliati"},
        {"data", "quando"}};
    for (const auto& [field, what] : concepts)
        add(T::Concetti, QString::fromUtf8(field),
            QStringLiteral("Concettualizzazione: %1").arg(QString::fromUtf8(what)));
    return list;
}

// The separator is the semicolon, so a decimal comma needs no quotes.
bool needsQuotes(const QString& text)
{
    for (const QChar c : text)
        if (c == u';' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

const std::vector<Column>& columns()
{
    // Built at the first call and kept, so the reference stays valid and the column positions used
    // by write() do not change.
    static const std::vector<Column> list = makeColumns();
    return list;
}

QString cell(Schema::FieldKind kind, const QVariant& value)
{
    // A missing value leaves the cell empty, which keeps it apart from a result of 0.
    if (value.isNull())
        return {};
    switch (kind) {
    case Schema::FieldKind::Count:
        return QString::number(value.toLongLong());
    // Fifteen significant digits hide the binary rounding of a double: 7.5 gives "7,5" and 0.1 +
    // 0.2 gives "0,3".
    case Schema::FieldKind::Measure:
        // A decimal comma, and no thousands separator that would make "1.000" a thousandth.
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    case Schema::FieldKind::Timestamp: {
        // The server hands its dates over as dates, the file as text.
        const QDateTime moment = value.typeId() == QMetaType::QDateTime
                                     ? value.toDateTime()
                                     : QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Seconds are dropped. A text that is not in the expected form is shown as it stands
        // rather than lost.
        return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : value.toString();
    }
    case Schema::FieldKind::Text:
        break;
    }
    return value.toString();
}

// Only the first character counts, and line() passes every cell through here, so a negative number
// gets the apostrophe too: -5 becomes '-5.
QString inert(const QString& text)
{
    // A cell that a spreadsheet would run as a formula ("=HYPERLINK(...)") is kept as text: an apostrophe in
    // front is what spreadsheets themselves use for that, and it does not show in the cell.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        return u'\'' + text;
    return text;
}

// inert() runs before the quoting, while the cell's own first character is still in front. Inner
// quotes are doubled, so a"b is written as "a""b", and the line ends in CR LF.
QByteArray line(const QStringList& cells)
{
    QStringList quoted;
    for (const QString& cellText : cells) {
        const QString text = inert(cellText);
        if (needsQuotes(text))
            quoted << u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            quoted << text;
    }
    return (quoted.join(u';') + QStringLiteral("\r\n")).toUtf8();
}

// Gathers the rows of all the tables by pupil, then writes one line for each. The first table that
// cannot be read ends the export with an error and no text, so a partial file is never returned.
Result write(const QSqlDatabase& db, const std::optional<QStringList>& pupils)
{
    // nome -> one cell per column
    std::map<QString, QStringList> rows;
    const std::vector<Column>& all = columns();
    // The loop counts through the enum up to Concetti: a table with a higher value would not be
    // read.
    for (int t = 0; t <= int(T::Concetti); ++t) {
        const Schema::Table& table = Schema::results(T(t));
        QSqlQuery query(db);
        // The rows are read once from first to last, so the query need not keep those already
        // passed.
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(Schema::quoted(table.name))))
            return {false,
                    {},
                    QStringLiteral("La tabella «%1» non si legge: %2").arg(table.name, query.lastError().text())};
        while (query.next()) {
            QStringList& cells = rows[query.value(table.keyField).toString()];
            // The first row found for a pupil makes cells for all the columns, so tables without
            // that pupil leave theirs empty and the line keeps its full width.
            if (cells.isEmpty())
                cells.resize(qsizetype(all.size()));
            for (std::size_t c = 0; c < all.size(); ++c)
                if (all[c].table == T(t))
                    cells[qsizetype(c)] = cell(table.field(all[c].field)->kind, query.value(all[c].field));
        }
        // next() returns false at the end and on an error alike; without this test a read that
        // broke off would look like a complete table.
        if (query.lastError().isValid())
            return {false,
                    {},
                    QStringLiteral("La tabella «%1» non si legge: %2").arg(table.name, query.lastError().text())};
    }

    QStringList names;
    if (pupils) {
        // The caller's order is kept, and a name without a row in any table is left out.
        for (const QString& nome : *pupils)
            if (rows.count(nome))
                names << nome;
    } else {
        for (const auto& entry : rows)
            names << entry.first;
        // The map orders names by character code, which puts accented letters after Z; the
        // collator gives the Italian alphabetical order.
        QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
        std::stable_sort(names.begin(), names.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }

    QStringList headers{QStringLiteral("Alunno")};
    for (const Column& column : all)
        headers << column.header;
    // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding
    // and show accented letters right.
    Result result{true, QByteArray("\xEF\xBB\xBF") + line(headers), {}};
    // The name goes in front of the cells, matching the "Alunno" header placed before the column
    // headers.
    for (const QString& nome : names)
        result.csv += line(QStringList{nome} + rows[nome]);
    return result;
}

} // namespace ResultsExport
