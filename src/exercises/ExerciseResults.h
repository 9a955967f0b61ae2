// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 La Velandoria developers
#pragma once

#include "store/ResultsStore.h"

struct SharedState;

// Where the exercises put a checked result: the row of the pupil at work, made on the first save.
namespace ExerciseResults {

// Nothing is written while nobody is identified. The store tells the pupil once when a save fails, and the
// earlier result stays as it was.
void save(ResultsStore& store, const SharedState& state, Schema::ResultsTable table,
          const ResultsStore::FieldValues& values);

} // namespace ExerciseResults
