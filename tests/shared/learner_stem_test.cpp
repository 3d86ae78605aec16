// The stem a new learner's files get from the name: folded, numbered on a clash, and never one
// that DOS or the system keeps for itself.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "shared/learner_files.h"

namespace shared {
namespace {

// Folding drops accents, blanks and signs, puts letters in capitals and cuts to eight: "Liam
// O'Brien" becomes LIAMOBRIEN, then LIAMOBRI. A name with no letter or digit gives an empty stem.
TEST(LearnerStem, ANameFoldsToPlainLettersAndDigits) {
    struct Case {
        const char* utf8_name;
        const char* stem;
    };
    // The literal with the sharp s is split in two because a hex escape would otherwise take the
    // following "e" as one more digit.
    const Case cases[] = {
        {"Ann", "ANN"},
        {"Ann Lee", "ANNLEE"},
        {"Zo\xC3\xAB Smith", "ZOESMITH"},
        {"Jos\xC3\xA9", "JOSE"},
        {"Liam O'Brien", "LIAMOBRI"},
        {"Mary-Jane_2", "MARYJANE"},
        {"Ab 12", "AB12"},
        {"J\xC3\xBCrgen Stra\xC3\x9F"
         "e",
         "JURGENST"},
        {"--", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8_name);
        EXPECT_EQ(PlainLearnerStem(platform::Utf8ToCp437(c.utf8_name)), c.stem);
    }
}

TEST(LearnerStem, AClashOrAReservedStemIsNumberedInItsLastPlaces) {
    // BENJAMI1 and LEXI1 are here so that the first number tried is already gone: "Benjamin Li"
    // must go on to BENJAMI2 and "Lexi" to LEXI2.
    const std::set<std::string> on_disk = {"BENJAMIN", "BENJAMI1", "ANN", "LEXI1"};
    // The set looks up std::string keys, so the view is copied into a string first.
    const auto taken = [&](std::string_view stem) { return on_disk.count(std::string(stem)) > 0; };
    struct Case {
        const char* name;
        const char* stem;
    };
    // Only a whole stem is reserved: "Con" becomes CON1, but "Aux Smith" keeps AUXSMITH. A number
    // is added while there is room, as in LEXI0001, and otherwise replaces the last letter.
    const Case cases[] = {
        {"Benjamin Li", "BENJAMI2"},
        {"ann", "ANN1"},
        {"Lexi", "LEXI2"},
        {"Con", "CON1"},
        {"nul", "NUL1"},
        {"Com1", "COM11"},
        {"LPT9", "LPT91"},
        {"Com", "COM"},
        {"Lexi000", "LEXI0001"},
        {"Lexi 001", "LEXI0011"},
        {"Removed", "REMOVED1"},
        {"Default", "DEFAULT1"},
        {"Lexie", "LEXIE"},
        {"Aux Smith", "AUXSMITH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewLearnerStem(c.name, taken), c.stem);
    }
    EXPECT_EQ(NewLearnerStem("'", taken), "") << "no letter, no stem";
}

// ANN to ANN9 are taken, so the next is ANN10. For a full stem, two digits cost two letters:
// ABCDEFGH goes to ABCDEF10.
TEST(LearnerStem, NumbersGrowIntoTheStemAndStopWhenNoneIsFree) {
    std::set<std::string> on_disk = {"ANN"};
    for (int n = 1; n <= 9; ++n) on_disk.insert("ANN" + std::to_string(n));
    const auto taken = [&](std::string_view stem) { return on_disk.count(std::string(stem)) > 0; };
    EXPECT_EQ(NewLearnerStem("Ann", taken), "ANN10");
    // The lambda holds the set by reference, so this new content is what it checks from here on.
    on_disk = {"ABCDEFGH", "ABCDEFG1", "ABCDEFG2", "ABCDEFG3", "ABCDEFG4",
               "ABCDEFG5", "ABCDEFG6", "ABCDEFG7", "ABCDEFG8", "ABCDEFG9"};
    EXPECT_EQ(NewLearnerStem("Abcdefghij", taken), "ABCDEF10");
    // With every stem taken, the search must end and return an empty stem rather than run on.
    EXPECT_EQ(NewLearnerStem("Ann", [](std::string_view) { return true; }), "");
}

// The reason text doubles as the test: an empty one means the stem is free. Case does not matter,
// and the second list holds near misses such as COM0, COM10 and LEXI002.
TEST(LearnerStem, EveryReservedStemSaysWhy) {
    for (const char* stem : {"CON", "prn", "Aux", "NUL", "COM1", "com9", "LPT1", "LPT9", "DEFAULT",
                             "REMOVED", "LEXI", "lexi000", "LEXI001"}) {
        SCOPED_TRACE(stem);
        EXPECT_FALSE(ReservedStemReason(stem).empty());
    }
    for (const char* stem : {"COM", "COM0", "COM10", "LPT", "CONS", "LEXI002", "LEXIE", "ANN"}) {
        SCOPED_TRACE(stem);
        EXPECT_EQ(ReservedStemReason(stem), "");
    }
}

}  // namespace
}  // namespace shared
