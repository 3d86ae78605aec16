// Centred lines, numbers as shown on the screen and in files, and the sort time's form.
#include "listproc/text_format.h"

#include <gtest/gtest.h>

#include "machine/machine.h"

namespace listproc {
namespace {

// The line is 80 wide. Lengths 27 and 29 belong together: halves always rounded up would give 27
// blanks for the first, and halves always cut would give 25 for the second. Length 95 would come
// to -7.5 blanks, which must not reach a string constructor as a huge unsigned count.
TEST(CentreText, BlanksAreHalfTheRestRoundedToEven) {
    struct Case {
        size_t length;
        size_t blanks;
        const char* note;
    } cases[] = {
        {29, 26, "25.5 rounds up to the even 26"},
        {27, 26, "26.5 rounds down to the even 26"},
        {28, 26, "even remainder"},
        {80, 0, "a full line"},
        {0, 40, "empty text"},
        {95, 0, "wider than the line: no blanks instead of a failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const std::string text(c.length, 'x');
        EXPECT_EQ(CentreText(text), std::string(c.blanks, ' ') + text);
    }
}

TEST(ShownNumber, BlankOnEachSide) {
    EXPECT_EQ(ShownNumber(4000), " 4000 ");
    EXPECT_EQ(ShownNumber(0), " 0 ");
    // The leading blank is the place of the sign, so a minus replaces it, while the trailing blank
    // stays.
    EXPECT_EQ(ShownNumber(-3), "-3 ");
}

// The zero before the point goes even behind a minus sign, yet a plain 0 keeps its digit, or
// nothing would be shown. 86399.99 lies just under the 86400 seconds of a day and needs all seven
// digits.
TEST(ShortestNumber, AsBasicPrintsSeconds) {
    struct Case {
        double value;
        const char* expected;
        const char* note;
    } cases[] = {
        {0.05, ".05", "no zero before the point"},
        {1.5, "1.5", "no trailing zeros"},
        {2, "2", "no point for whole numbers"},
        {0, "0", "a sort faster than a hundredth"},
        {12.34, "12.34", ""},
        {86399.99, "86399.99", "seven significant digits"},
        {-0.25, "-.25", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(ShortestNumber(c.value), c.expected);
    }
}

// The sample text has 14 characters, so a width of 16 adds two blanks at the right, and a width of
// 4 keeps only the start.
TEST(FitField, PadsOrCuts) {
    EXPECT_EQ(FitField("Took 2 Seconds", 16), "Took 2 Seconds  ");
    EXPECT_EQ(FitField("Took 2 Seconds", 4), "Took");
    EXPECT_EQ(FitField("x", 0), "");
}

TEST(UpperCase, OnlyLettersAToZ) {
    EXPECT_EQ(machine::UpperCase("c:\\words\\list-1.txt"), "C:\\WORDS\\LIST-1.TXT");
    // The t between two bytes above 127 shows that such bytes are passed over without stopping the
    // conversion.
    EXPECT_EQ(machine::UpperCase("\x82t\xE9"),
              "\x82T\xE9");  // code page 437 letters stay as they are
}

}  // namespace
}  // namespace listproc
