// The learner facts every program relies on alike: the DEFAULT user, how a name is shown and
// checked, the puzzle PDF beside a page, and the percent that the menu reads words right back from.
#include "shared/learner.h"

#include <gtest/gtest.h>

#include <vector>

namespace shared {
namespace {

TEST(LearnerNames, DefaultUserInAnyCaseOnly) {
    for (const char* name : {"DEFAULT", "default", "Default", "dEfAuLt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsDefaultUser(name));
    }
    for (const char* name : {"", "DEFAUL", "DEFAULTS", " DEFAULT", "DEFAULT "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsDefaultUser(name));
    }
}

TEST(LearnerNames, CapitalisedAsTheTutorShowsThem) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"BEN", "Ben"},
        {"ben lee", "Ben lee"},  // only the first letter of the whole name
        {"", ""},
        {"1ANN", "1ann"},  // a digit first stays; the rest still goes small
        {"\x8e"
         "BC",
         "\x8e"
         "bc"},  // a byte beyond ASCII is left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Capitalised(c.name), c.shown);
    }
}

TEST(LearnerNames, ProblemsOfANewName) {
    const std::vector<TakenName> taken = {{"Benjamin", "Benjamin"}};
    struct Case {
        const char* name;
        const char* problem;  // "" when the name can be used
    };
    const Case cases[] = {
        {"Ann", ""},
        {"Ann-Marie_2", ""},
        {"", "Please type a name."},
        {"   ", "Please type a name."},
        {" Ann", "A name cannot start with a blank."},
        {"Abcdefghijklmnopqrstuvwxy", ""},
        {"Abcdefghijklmnopqrstuvwxyz", "A name can have at most 25 characters."},
        {"Ann.Lee", "A name cannot hold \".\": only letters, digits, blanks, ' - and _."},
        {"Liam O'Brien", ""},
        {"Zo\x89 Jos\x82", ""},  // code page 437's own letters
        {"'-_", "A name needs a letter or a digit."},
        {"default", "DEFAULT is the name of the settings for new learners."},
        {"BENJAMIN Lee", ""},  // gets a numbered stem of its own
        {"benjamin", "Benjamin is already a learner."},
        {"Benjami", ""},  // 7 letters name other files
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameProblem(c.name, taken), c.problem);
    }
}

TEST(LearnerFiles, NamedByTheFirstEightCharacters) {
    EXPECT_EQ(LearnerFile("C:\\DATA\\", "Benjamin1", ext::kScores), "C:\\DATA\\Benjamin.DAT");
    EXPECT_EQ(LearnerFile("", "Ann", ext::kRecord), "Ann.CFG");
    EXPECT_TRUE(SameLearnerFiles("benjamin lee", "BENJAMIN"));
    EXPECT_FALSE(SameLearnerFiles("Benjami", "Benjamin"));
    EXPECT_EQ(DefaultRecordFile("C:\\LEXI\\"), "C:\\LEXI\\DEFAULT.CFG");
}

TEST(LearnerFiles, PuzzlePdfBesideThePage) {
    struct Case {
        const char* page;
        const char* pdf;
        const char* note;
    };
    const Case cases[] = {
        {"ANIMALS.12", "ANIMAL12.PDF", "the set moves into the stem"},
        {"ANIMALS.1", "ANIMALS1.PDF", "room for one digit"},
        {"DINOSAUR.123", "DINOS123.PDF", "a full stem gives way to three digits"},
        {"CAT.7", "CAT7.PDF", "a short stem is kept whole"},
        {"PAGE", "PAGE.PDF", "a page without a set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(PuzzlePdfName(c.page), c.pdf);
    }
}

TEST(LearnerFiles, EachLearnersPuzzlePdfsInAFolderOfTheirStem) {
    struct Case {
        const char* user;
        const char* page;
        const char* pdf;
        const char* note;
    };
    const Case cases[] = {
        {"Ava", "ANIMALS.12", "AVA\\ANIMAL12.PDF", "the stem as DOS stores it"},
        {"Benjamin1", "ANIMALS.12", "BENJAMIN\\ANIMAL12.PDF",
         "the first 8 characters name the files"},
        {"Ann Lee", "WORDS.1", "ANN LEE\\WORDS1.PDF", "a stem made before stems were folded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(LearnerPuzzlePdf(c.user, c.page), c.pdf);
    }
    EXPECT_EQ(PuzzlePdfFolder("benjamin7"), "BENJAMIN");
}

// The menu shows words right from the stored percent alone, so the two must agree for every
// set the tutor can give and every number of errors in it.
TEST(SetScores, WordsRightComeBackFromEveryPercent) {
    for (int words = 1; words <= kMaxSetWords; ++words)
        for (int errors = 0; errors <= words; ++errors) {
            SCOPED_TRACE(testing::Message() << words << " words, " << errors << " errors");
            EXPECT_EQ(WordsRight(words, SetPercent(words, errors)), words - errors);
        }
    EXPECT_EQ(SetPercent(7, 0), 98);  // 100 div 7 per word: a perfect set of 7 is not 100
    EXPECT_EQ(SetPercent(0, 0), 0);
    EXPECT_EQ(WordsRight(0, 50), 0);
}

}  // namespace
}  // namespace shared

namespace shared {
namespace {

// Names in the order people read them: case and accents are no order of their own, and break
// only a tie between names that read alike.
TEST(LearnerNames, ListedAsPeopleReadThem) {
    std::vector<std::string> names = {"Zo\x89",
                                      "eva",
                                      "\x90mile",
                                      "Ann",
                                      "\x83"
                                      "bel",
                                      "Emile",
                                      "ann",
                                      "Ann Lee",
                                      "Anna"};
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareLearnerNames(a, b) < 0;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"\x83"
                                               "bel",
                                               "Ann", "ann", "Ann Lee", "Anna", "Emile", "\x90mile",
                                               "eva", "Zo\x89"}));
}

}  // namespace
}  // namespace shared
