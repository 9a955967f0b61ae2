// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#include "exercises/ExerciseResults.h"

#include "app/SharedState.h"

namespace ExerciseResults {

// Writes a result only for an identified pupil, into the row that findOrCreate() returns, and does
// nothing when it returns no row.
void save(ResultsStore& store, const SharedState& state, Schema::ResultsTable table,
          const ResultsStore::FieldValues& values)
{
    if (!state.isIdentified())
        return;
    if (const auto row = store.findOrCreate(table, state.currentStudent))
        store.save(*row, values);
}

} // namespace ExerciseResults
