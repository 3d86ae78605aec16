// The tutor's rooms opened for the unit tests, so that a test can set up the state a routine
// starts from and look at what the routine left in its own room.
#pragma once

#include "tutor/tutor.h"

namespace tutor {

struct TutorRooms {
    Tutor& tutor;

    StartUpState& start_up() { return tutor.start_up_; }
    KitState& kit() { return tutor.kit_; }
    RetrievalState& retrieval() { return tutor.retrieval_; }
    SelectionState& selection() { return tutor.selection_; }
    DrillState& drill() { return tutor.drill_; }
    ResultsState& results() { return tutor.results_; }
    TuneState& tunes() { return tutor.tunes_; }
    FaceState& face() { return tutor.face_; }
    ExitState& exits() { return tutor.exits_; }
};

}  // namespace tutor
