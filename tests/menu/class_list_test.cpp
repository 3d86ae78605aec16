// Class lists as spreadsheets and editors save them: which cells are names, which row is a
// header, and what each name becomes in code page 437 or why it is refused.
#include "menu/class_list.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace menu {
namespace {

// Turns the bytes of a class list into names and checks which cells were taken, how their
// characters were converted and why some are refused. The reader gives names in code page 437, so
// they are changed back to UTF-8 before they are compared with the expected text. A refused name
// is still returned, with a reason beside it; Names marks it "(refused)", and the second test
// looks at the reason itself. The kind passed to the reader decides between lines and columns, and
// the last test checks how it follows from a file's name.
std::vector<std::string> Names(const std::string& bytes, ClassListKind kind) {
    std::vector<std::string> names;
    for (const ClassListName& entry : ReadClassList(bytes, kind))
        names.push_back(platform::Cp437ToUtf8(entry.name) +
                        (entry.problem.empty() ? "" : " (refused)"));
    return names;
}

// A heading is looked for in the first line alone, so a later "Name" is a learner. First and last
// names are joined in that order even when the columns stand the other way round, and an empty
// cell leaves no stray blank.
TEST(ClassList, TheNamesOfEachShapeOfFile) {
    using V = std::vector<std::string>;
    struct Case {
        const char* note;
        std::string bytes;
        ClassListKind kind;
        V names;
    };
    // Some literals are split because a hex escape takes in all the hex digits after it: "\x92"
    // followed directly by "Brien" would swallow the "B". The UTF-16 case gives its length, 2
    // bytes for the mark and 9 × 2 for the characters, because its bytes include NULs.
    const Case cases[] = {
        {"a text, one name a line, CR LF or LF, blank lines skipped", "Ann\r\n\r\n  Ben Lee \nCy",
         ClassListKind::Text, V{"Ann", "Ben Lee", "Cy"}},
        {"a text's heading line is no learner", "Name\r\nAnn\r\nName\r\n", ClassListKind::Text,
         V{"Ann", "Name"}},
        {"a UTF-8 text with its mark", "\xEF\xBB\xBFZo\xC3\xAB\r\nJos\xC3\xA9\r\n",
         ClassListKind::Text, V{"Zo\xC3\xAB", "Jos\xC3\xA9"}},
        {"a CSV without a header: the first column", "Ann,7\r\nBen,8\r\n", ClassListKind::Csv,
         V{"Ann", "Ben"}},
        {"the column headed name", "class,Name,age\r\n4B,Ann Lee,8\r\n4B,Ben,9\r\n",
         ClassListKind::Csv, V{"Ann Lee", "Ben"}},
        {"first and last joined", "Last Name,First Name\r\nSmith,Zo\xC3\xAB\r\n,Jos\xC3\xA9\r\n",
         ClassListKind::Csv, V{"Zo\xC3\xAB Smith", "Jos\xC3\xA9"}},
        {"quoted cells with commas and doubled quotes",
         "name,note\r\n\"O'Brien, Liam\",x\r\n\"Ann \"\"Annie\"\" Lee\",y\r\n", ClassListKind::Csv,
         V{"O'Brien, Liam (refused)", "Ann \"Annie\" Lee (refused)"}},
        {"semicolons, as spreadsheets write where the comma is the decimal point",
         "Name;Score\r\nAnn;7,5\r\nBen;8,0\r\n", ClassListKind::Csv, V{"Ann", "Ben"}},
        {"a missing cell and a blank row", "first,last\r\nAnn\r\n\r\n,Lee\r\n", ClassListKind::Csv,
         V{"Ann", "Lee"}},
        {"Windows-1252 from an older spreadsheet",
         "name\r\nZo\xEB\r\nLiam O\x92"
         "Brien\r\n",
         ClassListKind::Csv, V{"Zo\xC3\xAB", "Liam O'Brien"}},
        {"UTF-16 with its mark", std::string("\xFF\xFEn\0a\0m\0e\0\r\0\n\0A\0n\0n\0", 20),
         ClassListKind::Csv, V{"Ann"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Names(c.bytes, c.kind), c.names);
    }
}

TEST(ClassList, ANameIsConvertedOrRefusedNamingTheCharacter) {
    struct Case {
        const char* utf8;
        const char* cp437_utf8;  // the name as the screen shows it
        const char* problem;     // a piece of it; empty when the name is fine
    };
    // A character with no counterpart becomes one "?", however many bytes it took, and the reason
    // names the first such character. The "@" is kept in the name but refused all the same. The
    // long name has 11 + 1 + 16 = 28 characters and comes back whole, not cut to 25.
    const Case cases[] = {
        {"Zo\xC3\xAB Smith", "Zo\xC3\xAB Smith", ""},
        {"Liam O\xE2\x80\x99"
         "Brien",
         "Liam O'Brien", ""},             // a curly apostrophe
        {"\xC5\x81ukasz", "Lukasz", ""},  // to its base letter
        {"Ren\xC3\xA9"
         "e-Claire_2",
         "Ren\xC3\xA9"
         "e-Claire_2",
         ""},
        {"Ann@Lee", "Ann@Lee", "cannot hold \"@\""},
        {"Ann \xF0\x9F\x98\x80", "Ann ?", "cannot hold \"U+1F600\""},
        {"\xE5\xBC\xA0\xE4\xBC\x9F", "??", "cannot hold \"U+5F20\""},
        {"Bartholomew Montgomery-Smith", "Bartholomew Montgomery-Smith", "at most 25"},
        {"Default", "Default", "DEFAULT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::vector<ClassListName> names = ReadClassList(c.utf8, ClassListKind::Text);
        // The test stops here if the count is wrong, since the lines below read the first entry.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(platform::Cp437ToUtf8(names[0].name), c.cp437_utf8);
        // An empty piece would be found in any reason, so a name that is fine needs its own
        // comparison with the empty string. For the others a piece is enough, which leaves the
        // rest of the wording free.
        if (std::string_view(c.problem).empty())
            EXPECT_EQ(names[0].problem, "");
        else
            EXPECT_NE(names[0].problem.find(c.problem), std::string::npos) << names[0].problem;
    }
}

// The extension counts in capitals or small letters, and a name without one is read as text.
TEST(ClassList, TheKindGoesByTheExtension) {
    EXPECT_EQ(ClassListKindOf("CLASS.CSV"), ClassListKind::Csv);
    EXPECT_EQ(ClassListKindOf("class 4b.csv"), ClassListKind::Csv);
    EXPECT_EQ(ClassListKindOf("CLASS.TXT"), ClassListKind::Text);
    EXPECT_EQ(ClassListKindOf("CLASS"), ClassListKind::Text);
}

}  // namespace
}  // namespace menu
