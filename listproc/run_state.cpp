// The run state's colour pairs, read from the user's configuration record.
#include "listproc/run_state.h"

namespace listproc {

// Only 1 and 2 are told apart; anything else, zero and negative numbers included, means
// alphabetical order, so no option value is refused here.
WordOrder OrderFromOption(int16_t option) {
    if (option == 1) return WordOrder::Input;
    if (option == 2) return WordOrder::Shuffled;
    return WordOrder::Alphabetical;
}

namespace {
// Gives back the numbers as the record holds them, with no range check. The record is read afresh
// on each call, so the plain colours that ReadUserRecord may set take effect at once.
Colours Pair(const shared::ConfigRecord& record, int foreground_offset, int background_offset) {
    return {record.Int(foreground_offset), record.Int(background_offset)};
}
}  // namespace

Colours RunState::BoxColours() const {
    return Pair(record, shared::cfg::kBoxForeground, shared::cfg::kBoxBackground);
}
Colours RunState::BarColours() const {
    return Pair(record, shared::cfg::kBarForeground, shared::cfg::kBarBackground);
}
Colours RunState::TextColours() const {
    return Pair(record, shared::cfg::kTextForeground, shared::cfg::kTextBackground);
}
Colours RunState::HeaderColours() const {
    return Pair(record, shared::cfg::kHeaderForeground, shared::cfg::kHeaderBackground);
}

}  // namespace listproc
