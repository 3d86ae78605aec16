// Putting the parsed words into their final order: sort, purge of duplicates, then the input
// order brought back, a shuffle, or the alphabetical order left as it is.
#pragma once

#include "listproc/run_state.h"

namespace listproc {

enum class SortKey { Word, OrderIndex };

// The gap-halving exchange sort that carries the order index along with each word. Which of
// several equal words survives the purge, and so the restored order, depends on its exact
// sequence of swaps.
void KeepingSort(RunState& state, SortKey key);

// The integer part of (a fraction in [0, 1)) x (high - low + 1), plus low.
int RandomBetween(shared::Random& random, int low, int high);

// The screen steps, each reporting on the work area.
void SortWords(RunState& state);
void PurgeDuplicates(RunState& state);
void RestoreInputOrder(RunState& state);
void ShuffleWords(RunState& state);

}  // namespace listproc
