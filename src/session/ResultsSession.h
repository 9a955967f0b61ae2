// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "session/PendingResult.h"
#include "store/ResultsStore.h"

// The one way results reach the store. It knows the pupil at work, makes each pupil's row once, and keeps
// the results that screens hold until they are left. A result carries the pupil who earned it, so a teacher
// looking up another pupil in the archive never moves a result to the wrong row; and a held result is only
// written when it says something new.
class ResultsSession final {
public:
    using ResultsTable = Schema::ResultsTable;
    using FieldValues = Schema::FieldValues;

    static inline const QString nobody = QStringLiteral("nessuno");

    explicit ResultsSession(ResultsStore& store);

    // The pupil whose results are being earned; "nessuno" until someone is identified.
    QString pupilAtWork() const { return m_pupilAtWork; }
    bool isIdentified() const { return m_pupilAtWork != nobody; }
    // currentStudent: the pupil at work, or the one the archive's search is showing.
    QString currentStudent() const { return m_shown.value_or(m_pupilAtWork); }

    // Makes identity the pupil at work, with a row in table when one is named. When the row cannot be made
    // the store has told the pupil, nothing changes and the answer is false.
    bool identify(const QString& identity, std::optional<ResultsTable> table);
    // The archive shows another pupil, and then the pupil at work again; results stay with who earned them.
    void showPupil(const QString& identity) { m_shown = identity; }
    void showPupilAtWork() { m_shown.reset(); }
    // Back to nobody at work, as at start-up; nothing held survives.
    void reset();

    // A result the pupil at work has just earned; none while nobody is identified.
    std::optional<PendingResult> earn(ResultsTable table, FieldValues fields, Answers answers = {}) const;
    // Keeps a result until its screen is left or the program ends, in place of the one held for the same
    // pupil and table; its answers join those held. A result with no answers that holds what was last kept or
    // stored for them is dropped.
    void hold(std::optional<PendingResult> result);
    // Stores a result now, under the pupil who earned it. A failure has been told to the pupil.
    bool store(const PendingResult& result);
    // What a check does at once: stores the result of the pupil at work; true with nobody to save for.
    bool save(ResultsTable table, FieldValues fields, Answers answers = {});
    // Stores every held result; true when all of them went in. A result that failed stays held.
    bool storePending();
    bool hasPending() const { return !m_pending.empty(); }

    // The end of the run: what is held goes in, then the store is closed.
    void finish();

    // The stored row of currentStudent, and what the screens read besides their results.
    ResultsStore::RowLookup lookup(ResultsTable table) const;
    ResultsStore::RowLookup questionBankRow(const QString& argomento) const
    {
        return m_store.questionBankRow(argomento);
    }
    const ResultsStore& store() const { return m_store; }

private:
    using Key = std::pair<QString, ResultsTable>;

    bool sameAsLast(const PendingResult& result) const;

    ResultsStore& m_store;
    QString m_pupilAtWork = nobody;
    std::optional<QString> m_shown;
    std::set<Key> m_rows;
    std::map<Key, PendingResult> m_pending;
    std::map<Key, FieldValues> m_last;
};
