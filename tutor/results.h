// The grade of a finished set, and the tutor's stop when a user's file cannot be written.
#pragma once

#include <string>
#include <string_view>

namespace tutor {

class Tutor;

struct Grade {
    std::string phrase;   // an "A+", a "B", ... with the double quotes
    std::string letters;  // A+, A, B, C, D or F
    int box_right = 0;    // right edge of the box drawn around the grade line
    bool poor = false;    // D and F get the low tone instead of the fanfare
};

// The grade for `errors` problem words in a set of `words_per_set`, the thresholds scaled by
// a tenth of the set size and rounded halves to even (so a 5-word set has no A and no D).
Grade GradeFor(int errors, int words_per_set);

// Words right at the first go, in per cent, with the per-word share taken as a whole number
// (20, 10 or 5) as the original sum was done.
int PercentScore(int errors, int words_per_set);

// A user's file that cannot be written (a read-only folder, a host error): the tutor says so
// and goes back to the menu program, rather than carrying on as if the set had been saved.
[[noreturn]] void StopCannotWrite(Tutor& tutor, std::string_view dos_name);

}  // namespace tutor
