// The string routines and the attribute rule: the edge cases the programs lean on.
#include <gtest/gtest.h>

#include <vector>

#include "machine/machine.h"

namespace machine {
namespace {

// Checks the routines for text, attributes and arrays of strings, mostly by running a table of
// inputs and expected results with a note that names the failing row. Routines that change their
// argument get a copy, so the table stays as written. The sorting and moving routines take a
// pointer and a count instead of a vector; the tests therefore also start inside an array and
// check that the items outside the run keep their places. CompareStrings and SortStrings share the
// choice of collation, and the same words are tried under both.
struct TextCase {
    std::string input;
    std::string expected;
    const char* note;
};

// The low four bits are the foreground, the next three the background and the top bit the blink.
// For 20 on 9: 20 is 16 + 4, so blink gives 0x80 and colour 4 stays; 9 wraps to 1 and gives 0x10;
// together 0x94.
TEST(MakeAttribute, BlinkAndWrappedBackground) {
    struct Case {
        int foreground, background, expected;
        const char* note;
    };
    const Case cases[] = {
        {14, 1, 0x1E, "yellow on blue"},
        {20, 9, 0x94, "16-31 blink; background 9 wraps to 1"},
        {31, 7, 0xFF, "every bit"},
        {0, 0, 0x00, "black on black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(MakeAttribute(c.foreground, c.background), c.expected);
    }
}

TEST(TrimBlanks, BlanksAndNulsAtEitherEnd) {
    // The text with NULs is built with its length, 5, because a string made from a plain literal
    // would end at the first NUL and come out empty.
    const TextCase cases[] = {
        {"  cat  ", "cat", "blanks both sides"},
        {"   ", "", "only blanks"},
        {std::string("\0cat\0", 5), "cat", "NULs count as blanks"},
        {"ice cream", "ice cream", "inner blank kept"},
        {"", "", "empty"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(TrimBlanks(c.input), c.expected);
    }
}

TEST(ReverseText, InPlace) {
    // Reversing a path brings its end to the front, so the first backslash found is the last one
    // of the path: in "TSL.A\STSIL\:C" the five characters before it are the file name, turned
    // round.
    const TextCase cases[] = {
        {"abc", "cba", "middle character stays"},
        {"ab", "ba", "one pair"},
        {"", "", "empty"},
        {"C:\\LISTS\\A.LST", "TSL.A\\STSIL\\:C", "the base-name trick"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.note);
        std::string text = c.input;
        ReverseText(text);
        EXPECT_EQ(text, c.expected);
    }
}

// The first character of old is replaced by the first of the replacement wherever it occurs. If
// either of them is empty, the target stays as it was.
TEST(ReplaceChar, OnlyTheFirstCharactersCount) {
    struct Case {
        std::string target, old, replacement, expected;
        const char* note;
    };
    const Case cases[] = {
        {"ice cream", " ", "^", "ice^cream", "blank to caret"},
        {"ice^cream", "^", " ", "ice cream", "and back"},
        {"ice cream", "", "^", "ice cream", "empty old"},
        {"ice cream", " ", "", "ice cream", "empty new"},
        {"a b c", " x", "-y", "a-b-c", "further characters ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        std::string target = c.target;
        ReplaceChar(target, c.old, c.replacement);
        EXPECT_EQ(target, c.expected);
    }
}

TEST(CompareStrings, FoldedAndExact) {
    EXPECT_LT(CompareStrings("apple", "Banana", Collation::FoldLetters), 0);
    // Unfolded, "a" is 97 and "B" is 66, so the small letter comes after the capital; folding
    // turns it into 65 and reverses the result above.
    EXPECT_GT(CompareStrings("apple", "Banana", Collation::Exact), 0);
    EXPECT_EQ(CompareStrings("CAT", "cat", Collation::FoldLetters), 0);
    EXPECT_LT(CompareStrings("cat", "cats", Collation::Exact), 0);
    // Deliberate: only a-z are folded, so "_" (95) sorts between the capitals and the letters
    // folded onto them would not; and bytes above 127 sort after all of ASCII.
    EXPECT_GT(CompareStrings("_", "Z", Collation::FoldLetters), 0);
    // Folding makes "a" 65, below the 95 of "_". Under exact comparison "a" would be 97 and the
    // answer the other way round.
    EXPECT_GT(CompareStrings("_", "a", Collation::FoldLetters), 0);
    // The bytes must be compared as unsigned: 0x82 is 130 and lies above "z" at 122, but as a
    // signed char it would be -126 and sort first.
    EXPECT_GT(CompareStrings("\x82", "z", Collation::Exact), 0);
}

using Words = std::vector<std::string>;

TEST(SortStrings, OrdersAsEachProgramCompares) {
    struct Case {
        Words input;
        bool descending;
        Collation collation;
        Words expected;
        const char* note;
    };
    const Case cases[] = {
        {{"cherry", "Banana", "apple"},
         false,
         Collation::FoldLetters,
         {"apple", "Banana", "cherry"},
         "tutor folds letters"},
        {{"cherry", "Banana", "apple"},
         false,
         Collation::Exact,
         {"Banana", "apple", "cherry"},
         "processor: capitals first"},
        {{"cats", "cat", "ca"}, false, Collation::Exact, {"ca", "cat", "cats"}, "prefix first"},
        {{"cat", "cats", "ca"}, true, Collation::FoldLetters, {"cats", "cat", "ca"}, "descending"},
        {{"b", "a", "b", "a", "b"},
         false,
         Collation::Exact,
         {"a", "a", "b", "b", "b"},
         "duplicates"},
        {{"only"}, false, Collation::Exact, {"only"}, "one element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Words words = c.input;
        // The count is an int, and the words are sorted where they stand, so the copy is what gets
        // compared.
        SortStrings(words.data(), static_cast<int>(words.size()), c.descending, c.collation);
        EXPECT_EQ(words, c.expected);
    }
}

TEST(SortStrings, CountBoundsTheRunAndLargeRunsComeOutSorted) {
    Words words = {"d", "c", "b", "a"};
    // The run starts at the second word and has two, so "c" and "b" change places while "d" and
    // "a" stay, although both are out of order.
    SortStrings(words.data() + 1, 2, false, Collation::Exact);
    EXPECT_EQ(words, (Words{"d", "b", "c", "a"}));
    // A count of zero or below leaves the array untouched.
    SortStrings(words.data(), 0, false, Collation::Exact);
    SortStrings(words.data(), -3, false, Collation::Exact);
    EXPECT_EQ(words, (Words{"d", "b", "c", "a"}));

    // Runs that push many ranges: ascending input, descending input, many equal keys.
    for (int pattern = 0; pattern < 3; ++pattern) {
        SCOPED_TRACE(pattern);
        Words many;
        for (int k = 0; k < 2000; ++k) {
            // The first pattern rises from 0 to 1999, the second falls from 2000 to 1, and the
            // third goes round 13 different keys, giving each about 154 copies.
            const int key = pattern == 0 ? k : pattern == 1 ? 2000 - k : (k * 7919) % 13;
            // Adding 10000 gives all the numbers five digits, so that their order as text is their
            // order as numbers; without it "w10" would sort before "w9".
            many.push_back("w" + std::to_string(10000 + key));
        }
        Words expected = many;
        // The standard sort serves as the reference. It compares strings by their bytes, as the
        // exact collation does, and equal words cannot be told apart, so their order among
        // themselves does not matter.
        std::sort(expected.begin(), expected.end());
        SortStrings(many.data(), static_cast<int>(many.size()), false, Collation::Exact);
        EXPECT_EQ(many, expected);
    }
}

// The item at the pointer goes count places on and those it passes move back by one. The count is
// of places, not items: 3 touches four items, so the array must reach that far beyond the pointer.
TEST(MoveItemToEnd, MovesCountPlacesOn) {
    Words list = {"A", "B", "C", "D"};
    MoveItemToEnd(list.data(), 3);
    EXPECT_EQ(list, (Words{"B", "C", "D", "A"}));
    MoveItemToEnd(list.data(), 0);
    EXPECT_EQ(list, (Words{"B", "C", "D", "A"}));
    // Starting from the second item, one place on is a plain exchange of "C" and "D"; "B" before
    // the pointer and "A" after the run stay.
    MoveItemToEnd(list.data() + 1, 1);
    EXPECT_EQ(list, (Words{"B", "D", "C", "A"}));
}

}  // namespace
}  // namespace machine
