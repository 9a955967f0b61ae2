// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "session/ResultsSession.h"

#include <QDateTime>

namespace {

// The moment of a save is not news: a result is new when one of its values is.
Schema::FieldValues withoutMoments(const Schema::FieldValues& fields)
{
    // A score of 4 with a date is reduced to the score, so the same score saved a minute later
    // compares equal. The order of the fields is kept and counts in the comparison.
    Schema::FieldValues values;
    for (const auto& field : fields)
        if (field.second.typeId() != QMetaType::QDateTime)
            values.push_back(field);
    return values;
}

} // namespace

ResultsSession::ResultsSession(ResultsStore& store) : m_store(store) {}

bool ResultsSession::identify(const QString& identity, std::optional<ResultsTable> table)
{
    // Without a table no row is made here; store() makes it when a result first needs one.
    if (table && !m_rows.count({identity, *table})) {
        if (!m_store.findOrCreate(*table, identity))
            return false;
        m_rows.insert({identity, *table});
    }
    m_pupilAtWork = identity;
    m_shown.reset();
    return true;
}

// The known rows and last results go too, so the next store() asks for the row again and hold()
// takes an equal result as new.
void ResultsSession::reset()
{
    m_pupilAtWork = nobody;
    m_shown.reset();
    m_rows.clear();
    m_pending.clear();
    m_last.clear();
}

std::optional<PendingResult> ResultsSession::earn(ResultsTable table, FieldValues fields, Answers answers) const
{
    if (!isIdentified())
        return std::nullopt;
    // Takes the pupil at work and not currentStudent(), which may be one the archive is showing.
    return PendingResult{m_pupilAtWork, table, std::move(fields), std::move(answers)};
}

bool ResultsSession::sameAsLast(const PendingResult& result) const
{
    const Key key{result.identity, result.table};
    const auto pending = m_pending.find(key);
    // A held result outranks the stored one. With 4 stored and 5 held, a new 4 must replace the 5,
    // though it equals what was stored.
    if (pending != m_pending.end())
        return withoutMoments(pending->second.fields) == withoutMoments(result.fields);
    const auto last = m_last.find(key);
    return last != m_last.end() && withoutMoments(last->second) == withoutMoments(result.fields);
}

void ResultsSession::hold(std::optional<PendingResult> result)
{
    if (!result || (result->answers.empty() && sameAsLast(*result)))
        return;
    const Key key{result->identity, result->table};
    const auto held = m_pending.find(key);
    // Earlier answers go in front, so held a, b and new c become a, b, c. This must precede the
    // assignment, which overwrites the held entry.
    if (held != m_pending.end())
        result->answers.insert(result->answers.begin(), held->second.answers.begin(), held->second.answers.end());
    m_pending.insert_or_assign(key, std::move(*result));
}

bool ResultsSession::store(const PendingResult& result)
{
    const Key key{result.identity, result.table};
    // The row is made at most once a run; save() makes it again should it have gone missing since.
    if (!m_rows.count(key)) {
        if (!m_store.findOrCreate(result.table, result.identity))
            return false;
        m_rows.insert(key);
    }
    if (!m_store.save({result.table, result.identity}, result.fields, result.answers))
        return false;
    // Reached only after a successful save, so a held result that fails stays in m_pending for
    // another try.
    m_last[key] = result.fields;
    m_pending.erase(key);
    return true;
}

bool ResultsSession::save(ResultsTable table, FieldValues fields, Answers answers)
{
    const std::optional<PendingResult> result = earn(table, std::move(fields), std::move(answers));
    return !result || store(*result);
}

bool ResultsSession::storePending()
{
    bool allStored = true;
    // store() takes the entry out of the map, so walk a copy.
    const std::map<Key, PendingResult> pending = m_pending;
    // store() stands before && so that one failure does not keep the remaining results from being
    // tried.
    for (const auto& [key, result] : pending)
        allStored = store(result) && allStored;
    return allStored;
}

void ResultsSession::finish()
{
    // Held results are written through m_store, so this has to come before it is closed.
    storePending();
    m_store.close();
}

ResultsStore::RowLookup ResultsSession::lookup(ResultsTable table) const
{
    return m_store.lookup(table, currentStudent());
}
