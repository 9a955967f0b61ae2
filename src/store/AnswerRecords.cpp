// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "store/AnswerRecords.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace AnswerRecords {

namespace {

// "nome IN (?, ?, …)" for a list of pupils, or nothing for everyone.
QString pupilFilter(const QStringList& pupils)
{
    if (pupils.isEmpty())
        return {};
    // Only placeholders enter the SQL, so the caller must bind the names itself, in list order and
    // after the values of earlier placeholders. Two pupils give " AND nome IN (?, ?)"; the leading
    // AND needs a WHERE condition before it.
    return QStringLiteral(" AND nome IN (%1)").arg(QStringList(pupils.size(), QStringLiteral("?")).join(", "));
}

// Items in their own order when the class does as well on them: "2" before "10", "1,2" before "1,10".
bool inItemOrder(const QString& a, const QString& b)
{
    const QStringList left = a.split(u','), right = b.split(u',');
    for (qsizetype i = 0; i < std::min(left.size(), right.size()); ++i) {
        bool leftNumber = false, rightNumber = false;
        const int l = left[i].toInt(&leftNumber), r = right[i].toInt(&rightNumber);
        // Equal numbers decide nothing and the next part is compared.
        if (leftNumber && rightNumber && l != r)
            return l < r;
        // When either part is not a number, both are compared as text.
        if (!(leftNumber && rightNumber) && left[i] != right[i])
            return left[i] < right[i];
    }
    // All shared parts are equal, so the shorter item comes first: "1" before "1,2".
    return left.size() < right.size();
}

bool run(QSqlQuery& query, QString* error)
{
    if (query.exec())
        return true;
    // The caller may pass null when it needs only the result.
    if (error)
        *error = query.lastError().text();
    return false;
}

} // namespace

QStringList createStatements(Schema::Engine engine)
{
    // The engines differ here only in the column types and in how the key numbers itself.
    const bool server = engine == Schema::Engine::Postgres;
    const QString text = Schema::sqlType(Schema::FieldKind::Text, engine);
    const QString moment = Schema::sqlType(Schema::FieldKind::Timestamp, engine);
    // giusta is a number, 1 for right and 0 for wrong, so that rank() can sum it.
    const QString columns = QStringLiteral("nome %1 NOT NULL, esercizio %1 NOT NULL, argomento %1 NOT NULL, "
                                           "voce %1 NOT NULL, risposta %1 NOT NULL, giusta smallint NOT NULL, "
                                           "quando %2 NOT NULL")
                                .arg(text, moment);
    // Each table comes before its indexes, so the statements must run in this order; IF NOT EXISTS
    // lets them run again on a database that has them. The unique index on pupil, exercise,
    // subject and item is what ON CONFLICT in write() relies on: without it the database rejects
    // that insert.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (numero %2 PRIMARY KEY%3, %4)")
            .arg(everyAnswer, server ? QStringLiteral("bigserial") : QStringLiteral("INTEGER"),
                 server ? QString() : QStringLiteral(" AUTOINCREMENT"), columns),
        QStringLiteral("CREATE INDEX IF NOT EXISTS risposte_nome ON %1 (nome)").arg(everyAnswer),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(latestAnswer, columns),
        QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS ultime_risposte_voce ON %1 (nome, esercizio, argomento, voce)")
            .arg(latestAnswer),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS ultime_risposte_per_voce ON %1 (esercizio, argomento, voce, giusta, risposta)")
            .arg(latestAnswer),
    };
}

bool write(const QSqlDatabase& db, const QString& exercise, const QString& nome, const Answers& answers,
           const QString& moment, QString* error)
{
    if (answers.empty())
        return true;
    QSqlQuery every(db);
    // This table gains a row for each answer, so repeated attempts stay side by side.
    every.prepare(QStringLiteral("INSERT INTO %1 (nome, esercizio, argomento, voce, risposta, giusta, quando) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(everyAnswer));
    QSqlQuery latest(db);
    // This one keeps a single row per pupil and item, which a new answer overwrites. If an item
    // occurs twice in answers, the later one stays.
    latest.prepare(QStringLiteral("INSERT INTO %1 (nome, esercizio, argomento, voce, risposta, giusta, quando) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (nome, esercizio, argomento, voce) "
                                  "DO UPDATE SET risposta = excluded.risposta, giusta = excluded.giusta, "
                                  "quando = excluded.quando")
                       .arg(latestAnswer));
    for (const Answer& answer : answers) {
        for (QSqlQuery* query : {&every, &latest}) {
            // The order must follow the column list, which is the same in both statements; that is
            // why one list of values serves both.
            for (const QVariant& value :
                 {QVariant(nome), QVariant(exercise), QVariant(answer.subject), QVariant(answer.item),
                  QVariant(answer.given), QVariant(answer.right ? 1 : 0), QVariant(moment)})
                query->addBindValue(value);
            // Stops at the first failure and does not undo the rows already written; taking them
            // back needs a transaction held by the caller.
            if (!run(*query, error))
                return false;
        }
    }
    return true;
}

bool remove(const QSqlDatabase& db, const QStringList& pupils, QString* error)
{
    // This return must stay ahead of the query: for an empty list pupilFilter() gives no
    // condition, and the DELETE would empty both tables. In rank() an empty list does mean
    // everyone.
    if (pupils.isEmpty())
        return true;
    for (const QString& table : {everyAnswer, latestAnswer}) {
        QSqlQuery query(db);
        // "WHERE true" gives the filter's leading AND a condition to follow.
        query.prepare(QStringLiteral("DELETE FROM %1 WHERE true%2").arg(table, pupilFilter(pupils)));
        for (const QString& pupil : pupils)
            query.addBindValue(pupil);
        if (!run(query, error))
            return false;
    }
    return true;
}

// Gives nullopt when a query fails and an empty list when nobody has answered. A first query
// counts wrong and given answers per item, a second finds the most frequent wrong answer, and the
// sort puts the items with the largest share of mistakes first.
std::optional<std::vector<ItemMistakes>> rank(const QSqlDatabase& db, const QString& exercise,
                                              const QStringList& pupils, QString* error)
{
    const QString filter = pupilFilter(pupils);
    const auto bind = [&](QSqlQuery& query) {
        // The exercise's placeholder precedes those of the pupils in both queries.
        query.addBindValue(exercise);
        for (const QString& pupil : pupils)
            query.addBindValue(pupil);
    };
    QSqlQuery counts(db);
    counts.setForwardOnly(true);
    // With one row per pupil and item, count(*) is the number of pupils who answered, and summing
    // 1 - giusta counts those who were wrong.
    counts.prepare(QStringLiteral("SELECT argomento, voce, sum(1 - giusta), count(*) FROM %1 WHERE esercizio = ?%2 "
                                  "GROUP BY argomento, voce")
                       .arg(latestAnswer, filter));
    bind(counts);
    if (!run(counts, error))
        return std::nullopt;
    std::vector<ItemMistakes> items;
    // Holds positions and not pointers, because items may move its contents as it grows.
    QHash<QString, size_t> byItem;
    while (counts.next()) {
        ItemMistakes item{counts.value(0).toString(),
                          counts.value(1).toString(),
                          counts.value(2).toInt(),
                          counts.value(3).toInt(),
                          {},
                          0};
        // The line break keeps subject and item apart: without it "1" with "12" and "11" with "2"
        // would share a key.
        byItem.insert(item.subject + QLatin1Char('\n') + item.item, items.size());
        items.push_back(item);
    }

    QSqlQuery wrongs(db);
    wrongs.setForwardOnly(true);
    wrongs.prepare(
        QStringLiteral("SELECT argomento, voce, risposta, count(*) FROM %1 WHERE esercizio = ? AND giusta = 0%2 "
                       "GROUP BY argomento, voce, risposta")
            .arg(latestAnswer, filter));
    bind(wrongs);
    if (!run(wrongs, error))
        return std::nullopt;
    while (wrongs.next()) {
        const auto found =
            byItem.constFind(wrongs.value(0).toString() + QLatin1Char('\n') + wrongs.value(1).toString());
        if (found == byItem.constEnd())
            continue;
        ItemMistakes& item = items[*found];
        const int count = wrongs.value(3).toInt();
        const QString given = wrongs.value(2).toString();
        // A tie goes to the answer that sorts first, so the result does not hang on the order of
        // the rows: "A" and "B" given twice each leave "A". The count starts at 0, so the first
        // wrong answer is taken.
        if (count > item.commonWrongCount || (count == item.commonWrongCount && given < item.commonWrong)) {
            item.commonWrong = given;
            item.commonWrongCount = count;
        }
    }

    std::sort(items.begin(), items.end(), [](const ItemMistakes& a, const ItemMistakes& b) {
        // wrong/answered compared without division
        const qint64 left = qint64(a.wrong) * b.answered;
        // For 1 wrong of 2 against 3 of 10 the products are 1 * 10 = 10 and 3 * 2 = 6, so the
        // first ranks higher. The 64-bit type keeps them from overflowing.
        const qint64 right = qint64(b.wrong) * a.answered;
        if (left != right)
            return left > right;
        // With equal shares more mistakes weigh more: 4 of 8 comes before 1 of 2.
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        if (a.subject != b.subject)
            return a.subject < b.subject;
        return inItemOrder(a.item, b.item);
    });
    return items;
}

} // namespace AnswerRecords
