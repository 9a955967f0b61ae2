// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "register/RegisterData.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

#include "register/NameMatch.h"
#include "store/Schema.h"

namespace RegisterData {

namespace {

using Columns = RegisterColumns::Index;
using T = Schema::ResultsTable;

QString number(double value)
{
    return QLocale(QLocale::Italian).toString(value, 'g', 6);
}

RegisterCell scoreCell(const QVariant& right, double outOf)
{
    if (right.isNull())
        return {};
    const double value = right.toDouble();
    return {true, value, number(value), outOf > 0 ? std::clamp(value / outOf, 0.0, 1.0) : -1};
}

// Right and wrong answers of one exercise: both cells coloured by the share of right ones.
void rightWrong(RegisterPupil& pupil, int column, const QVariant& right, const QVariant& wrong)
{
    const double total = right.toDouble() + wrong.toDouble();
    RegisterCell rightCell = scoreCell(right, total);
    RegisterCell wrongCell = scoreCell(wrong, 0);
    wrongCell.quality = rightCell.quality;
    if (!wrong.isNull() && right.isNull())
        wrongCell.quality = total > 0 ? 0 : -1;
    pupil.scores[column - RegisterColumns::firstScore] = rightCell;
    pupil.scores[column + 1 - RegisterColumns::firstScore] = wrongCell;
}

struct Reading {
    std::vector<RegisterPupil> pupils;
    QHash<QString, int> rowOf;
    std::vector<QString> latest; // per pupil, "yyyy-MM-dd HH:mm:ss" compares as text

    RegisterPupil& pupil(const QString& nome)
    {
        const auto found = rowOf.constFind(nome);
        if (found != rowOf.cend())
            return pupils[*found];
        rowOf.insert(nome, int(pupils.size()));
        pupils.push_back({nome, {}, {}, NameMatch::words(nome)});
        latest.emplace_back();
        return pupils.back();
    }
};

// The values of one row, by field name.
class RowValues final {
public:
    RowValues(const QSqlQuery& query, const QHash<QString, int>& positions) : m_query(query), m_positions(positions) {}
    QVariant operator[](const QString& field) const { return m_query.value(m_positions.value(field)); }

private:
    const QSqlQuery& m_query;
    const QHash<QString, int>& m_positions;
};

void fillQuestionnaires(RegisterPupil& pupil, const RowValues& row)
{
    static const char* topics[] = {"australopiteco", "homo habilis", "homo erectus", "homo sapiens",
                                   "neanderthal",    "homo sapiens sapiens", "mesolitico", "neolitico"};
    for (int i = 0; i < 8; ++i)
        pupil.scores[Columns::FirstQuestionnaire + i - RegisterColumns::firstScore] =
            scoreCell(row[QString::fromUtf8(topics[i])], 10);
}

void fillTables(RegisterPupil& pupil, const RowValues& row)
{
    for (int set = 1; set <= 2; ++set)
        rightWrong(pupil, Columns::FirstTable + 2 * (set - 1), row[QStringLiteral("tabvelandoria%1pun").arg(set)],
                   row[QStringLiteral("tabvelandoria%1err").arg(set)]);
}

void fillSchemes(RegisterPupil& pupil, const RowValues& row)
{
    for (int set = 1; set <= 2; ++set)
        rightWrong(pupil, Columns::FirstScheme + 2 * (set - 1), row[QStringLiteral("giusti velandoria%1").arg(set)],
                   row[QStringLiteral("errori velandoria%1").arg(set)]);
}

void fillObservations(RegisterPupil& pupil, const RowValues& row)
{
    for (const auto& [set, suffix] : {std::pair{0, ""}, std::pair{1, "2"}}) {
        const QVariant right = row[QStringLiteral("labvelandoria%1").arg(QLatin1String(suffix))];
        const QVariant offered = row[QStringLiteral("velandoriasu%1").arg(QLatin1String(suffix))];
        RegisterCell cell = scoreCell(right, offered.toDouble());
        if (cell.present && !offered.isNull())
            cell.text = QStringLiteral("%1 su %2").arg(cell.text, number(offered.toDouble()));
        pupil.scores[Columns::FirstObservation + set - RegisterColumns::firstScore] = cell;
    }
}

void fillRewrite(RegisterPupil& pupil, const RowValues& row)
{
    int written = 0;
    double found = 0, offered = 0;
    bool anyIdeas = false;
    for (int text = 1; text <= 3; ++text) {
        if (row[QStringLiteral("velandoria%1").arg(text)].toLongLong() > 0)
            ++written;
        const QVariant ideas = row[QStringLiteral("velandoria%1 indovinati").arg(text)];
        anyIdeas = anyIdeas || !ideas.isNull();
        found += ideas.toDouble();
        offered += row[QStringLiteral("velandoria%1 su").arg(text)].toDouble();
    }
    pupil.scores[Columns::Compositions - RegisterColumns::firstScore] = scoreCell(written, 3);
    pupil.scores[Columns::CentralIdeas - RegisterColumns::firstScore] =
        anyIdeas ? scoreCell(found, offered) : RegisterCell{};
}

void fillConcepts(RegisterPupil& pupil, const RowValues& row)
{
    double right = 0, wrong = 0;
    bool any = false;
    for (const char* group : {"spaziotempo", "sovra", "concetti"}) {
        const QVariant r = row[QString::fromUtf8(group) + QStringLiteral("giusti")];
        const QVariant w = row[QString::fromUtf8(group) + QStringLiteral("sbagliati")];
        any = any || !r.isNull() || !w.isNull();
        right += r.toDouble();
        wrong += w.toDouble();
    }
    if (any)
        rightWrong(pupil, Columns::ConceptsRight, right, wrong);
}

using Filler = void (*)(RegisterPupil&, const RowValues&);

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

QString readTable(const QSqlDatabase& db, T id, Filler fill, Reading& reading)
{
    const Schema::Table& table = Schema::results(id);
    const bool server = Schema::engineOf(db) == Schema::Engine::Postgres;
    QStringList columns{Schema::quoted(table.keyField)};
    QHash<QString, int> positions;
    QList<int> dates;
    for (const Schema::Field& field : table.fields) {
        if (field.name == table.keyField || field.name == QLatin1String("note"))
            continue;
        positions.insert(field.name, int(columns.size()));
        if (field.kind == Schema::FieldKind::Timestamp)
            dates << int(columns.size());
        columns << selected(field, server);
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), Schema::quoted(table.name))))
        return QStringLiteral("La tabella «%1» non si legge: %2").arg(table.name, query.lastError().text());
    while (query.next()) {
        RegisterPupil& pupil = reading.pupil(query.value(0).toString());
        fill(pupil, RowValues(query, positions));
        QString& latest = reading.latest[&pupil - reading.pupils.data()];
        for (int position : dates)
            if (const QString date = query.value(position).toString(); date > latest)
                latest = date;
    }
    if (query.lastError().isValid())
        return QStringLiteral("La tabella «%1» non si legge: %2").arg(table.name, query.lastError().text());
    return {};
}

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
    static const std::pair<T, Filler> tables[] = {{T::Questionari, fillQuestionnaires}, {T::Tabelle, fillTables},
                                                  {T::Schemi, fillSchemes},             {T::Osserva, fillObservations},
                                                  {T::Rielabora, fillRewrite},          {T::Concetti, fillConcepts}};
    Reading reading;
    for (const auto& [table, fill] : tables)
        if (QString error = readTable(db, table, fill, reading); !error.isEmpty())
            return {error, {}};
    if (QString error = readClasses(db, reading); !error.isEmpty())
        return {error, {}};
    for (std::size_t i = 0; i < reading.pupils.size(); ++i) {
        const QDateTime moment = QDateTime::fromString(reading.latest[i], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (moment.isValid())
            reading.pupils[i].scores[Columns::LastResult - RegisterColumns::firstScore] = {
                true, double(moment.toMSecsSinceEpoch()), moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")), -1};
    }
    return {{}, std::move(reading.pupils)};
}

QString normalClass(const QString& typed)
{
    return typed.simplified().toUpper();
}

QString assignClass(const QSqlDatabase& constDb, const QStringList& nomi, const QString& classe)
{
    QSqlDatabase db = constDb;
    const Schema::Table& table = Schema::classes();
    const QString kept = normalClass(classe);
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery query(db);
    // No DELETE: on the school's server the PCs may only add and change rows.
    query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?) ON CONFLICT (%2) DO UPDATE SET %3 = "
                                 "excluded.%3")
                      .arg(Schema::quoted(table.name), Schema::quoted(table.fields[0].name),
                           Schema::quoted(table.fields[1].name)));
    for (const QString& nome : nomi) {
        query.addBindValue(nome);
        query.addBindValue(kept.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kept));
        if (!query.exec()) {
            const QString error = query.lastError().text();
            db.rollback();
            return error;
        }
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return error;
    }
    return {};
}

} // namespace RegisterData
