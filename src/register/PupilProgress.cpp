// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/PupilProgress.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "store/ResultsExport.h"
#include "store/Schema.h"

namespace PupilProgress {

namespace {

// Errors and wrong answers are better the fewer they are.
bool fewerIsBetter(const QString& field)
{
    // Matches the exercise tables' own spellings, such as "tabvelandoria1err", "errori
    // velandoria1" and "spaziotemposbagliati". The test is case sensitive.
    return field.contains(QLatin1String("err")) || field.contains(QLatin1String("sbagliat"));
}

} // namespace

// Gathers the pupil's whole history in one pass, then walks the export's columns to pick and order
// the scores. error may be null.
std::optional<std::vector<Score>> read(const QSqlDatabase& db, const QString& nome, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The order by numero is what makes front() the first result and back() the latest further
    // down.
    query.prepare(QStringLiteral("SELECT tabella, campo, valore FROM %1 WHERE nome = ? AND scritto ORDER BY numero")
                      .arg(Schema::quoted(Schema::historyTable)));
    query.addBindValue(nome);
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return std::nullopt;
    }
    QHash<QString, std::vector<double>> saved;
    // The line break keeps table and field apart in the key, so "ab" with "c" is not "a" with
    // "bc". The lookup below has to build the same key.
    while (query.next())
        saved[query.value(0).toString() + u'\n' + query.value(1).toString()].push_back(query.value(2).toDouble());

    std::vector<Score> scores;
    for (const ResultsExport::Column& column : ResultsExport::columns()) {
        const Schema::Table& table = Schema::results(column.table);
        const std::optional<Schema::Field> field = table.field(column.field);
        // Just counts and measures can be compared as numbers; texts, timestamps and unknown
        // fields are passed over.
        if (!field || (field->kind != Schema::FieldKind::Count && field->kind != Schema::FieldKind::Measure))
            continue;
        const auto found = saved.constFind(table.name + u'\n' + column.field);
        if (found == saved.constEnd() || found->empty())
            continue;
        const std::vector<double>& values = *found;
        // Saved values 3, 1, 2 give 1 as the best for an error field and 3 for any other.
        const double best = fewerIsBetter(column.field) ? *std::min_element(values.begin(), values.end())
                                                        : *std::max_element(values.begin(), values.end());
        const auto shown = [&field](double value) { return ResultsExport::cell(field->kind, value); };
        scores.push_back({column.header, shown(values.front()), shown(values.back()), shown(best), int(values.size())});
    }
    return scores;
}

} // namespace PupilProgress
