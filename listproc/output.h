// The end of a run: the word list file written in numbered sets while the screen says
// "Printing", and the offer to make it the user's word list.
#pragma once

#include "listproc/run_state.h"

namespace listproc {

void WriteWordListFile(RunState& state);
// Asks whether the new list becomes the user's; on Y stores its name, and nothing else, in the
// user's configuration record.
void OfferAssignment(RunState& state);

}  // namespace listproc
