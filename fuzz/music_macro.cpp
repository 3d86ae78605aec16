// The music macro language of the sound statements: any string, read with the state that the
// strings before it left, gives notes a person could hear out (finite, audible lengths) and
// keeps the state within its bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/mml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    platform::MmlState state;
    // Two strings, the second read with what the first left.
    const size_t half = input.size() / 2;
    for (std::string_view mml : {input.substr(0, half), input.substr(half)}) {
        for (const platform::MmlEvent& e : platform::ParseMml(mml, state)) {
            lexi_fuzz::Check(std::isfinite(e.duration_s) && e.duration_s >= 0,
                             "a length is a time");
            // The longest the language can ask: a whole note at the slowest tempo, dotted a few
            // times.
            lexi_fuzz::Check(e.duration_s <= 60, "no note lasts for ever");
            if (e.kind == platform::MmlEvent::Kind::Note) {
                lexi_fuzz::Check(std::isfinite(e.frequency_hz) && e.frequency_hz >= 0,
                                 "a pitch is a pitch");
                lexi_fuzz::Check(e.articulation > 0 && e.articulation <= 1,
                                 "a note sounds part of its time");
            }
        }
        lexi_fuzz::Check(
            state.octave >= platform::kMinOctave && state.octave <= platform::kMaxOctave,
            "the octave stays in range");
        lexi_fuzz::Check(
            state.length >= platform::kMinNoteLength && state.length <= platform::kMaxNoteLength,
            "the note length stays in range");
        lexi_fuzz::Check(state.tempo > 0, "the tempo stays positive");
    }
    return 0;
}
