// The launch block on the command line, and who may start.
#include "shared/launch_block.h"

#include <gtest/gtest.h>

#include "tests/machine/pc_fixture.h"

namespace shared {
namespace {

using Args = std::vector<std::string>;

// Every option takes the argument after it as its value, even one that begins with a dash, such as
// "-1" for the menu flag.
TEST(ParseLaunchBlock, Options) {
    std::string error;
    auto block =
        ParseLaunchBlock({"--menu-flag", "-1", "--user", "Mary Ann", "--program-dir", "C:\\LEXI\\",
                          "--data-dir", "D:", "--input", "story.txt", "--output", "STORY.LST",
                          "--option", "2", "--word-list", "REVIEW.LST"},
                         error);
    // Stops the test here when parsing failed, because the lines below dereference the block.
    ASSERT_TRUE(block) << error;
    EXPECT_EQ(block->menu_flag, -1);
    EXPECT_EQ(block->user_name, "Mary Ann");
    EXPECT_EQ(block->program_directory, "C:\\LEXI\\");
    EXPECT_EQ(block->data_directory, "D:");
    EXPECT_EQ(block->input_file, "story.txt");
    EXPECT_EQ(block->output_file, "STORY.LST");
    EXPECT_EQ(block->option, 2);
    EXPECT_EQ(block->word_list, "REVIEW.LST");

    // An empty command line is no error: it yields a block with flag 0, which CheckLaunch later
    // turns away.
    auto none = ParseLaunchBlock({}, error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->menu_flag, 0) << "no menu flag: a stand-alone start";

    // Round trip: block to arguments, back to a block, and to arguments again. Both lists must
    // match, since one program passes the block to the next this way.
    auto again = ParseLaunchBlock(LaunchBlockArguments(*block), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(LaunchBlockArguments(*again), LaunchBlockArguments(*block)) << "handed on unchanged";
}

// Both numbers are signed 16-bit values, so -32768 and 32767 must pass while one step further is
// refused in the next test. Only the first pair in the list spells out its type; the compiler
// deduces the list's element type from it.
TEST(ParseLaunchBlock, TakesTheLimitsThemselves) {
    for (const auto& [text, value] :
         {std::pair<const char*, int>{"32767", 32767}, {"-32768", -32768}, {"0", 0}}) {
        SCOPED_TRACE(text);
        std::string error;
        const auto block = ParseLaunchBlock({"--menu-flag", text, "--option", text}, error);
        ASSERT_TRUE(block) << error;
        EXPECT_EQ(block->menu_flag, value);
        EXPECT_EQ(block->option, value);
    }
}

// Refusal means an empty result together with a filled error text.
TEST(ParseLaunchBlock, RefusesWhatItCannotRead) {
    struct Case {
        Args input;
        const char* note;
    };
    const Case cases[] = {
        {{"--menu-flag", "yes"}, "not a number"},
        {{"--menu-flag", "32768"}, "beyond 16 bits"},
        {{"--menu-flag", "-32769"}, "below 16 bits"},
        {{"--option", "1x"}, "trailing characters"},
        {{"--option", ""}, "empty number"},
        {{"--user"}, "missing value"},
        {{"--option", "32768"}, "option beyond 16 bits"},
        {{"--colour", "3"}, "unknown option"},
        {{"stray"}, "not an option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // A fresh string for every row, so a message found in it must come from this call.
        std::string error;
        EXPECT_FALSE(ParseLaunchBlock(c.input, error));
        EXPECT_FALSE(error.empty());
    }
}

// The directory is put in front as it stands, with its own closing backslash; without one the bare
// name "LEXI" is left.
TEST(MenuProgramName, ProgramDirectoryThenLexi) {
    LaunchBlock block;
    EXPECT_EQ(MenuProgramName(block), "LEXI");
    block.program_directory = "C:\\LEXI\\";
    EXPECT_EQ(MenuProgramName(block), "C:\\LEXI\\LEXI");
}

// The status CheckLaunch ended with, or -1 when it returned.
int Check(machine::testing::HeadlessPc& headless, const LaunchBlock& block, Program program) {
    // CheckLaunch ends a program by throwing ProgramEnd, which the test catches to read the
    // status. The refusals tested here end with 1, so -1 cannot be mistaken for one.
    try {
        CheckLaunch(headless.pc, block, program);
    } catch (const platform::ProgramEnd& end) {
        return end.status;
    }
    return -1;
}

// The two programs read the flag differently: the tutor refuses only 0, the processor accepts only
// -1. So flag 1 starts one and not the other.
TEST(CheckLaunch, MenuFlag) {
    struct Case {
        Program program;
        int16_t flag;
        bool runs;
        const char* note;
    };
    const Case cases[] = {
        {Program::Tutor, 1, true, "tutor takes any flag but 0"},
        {Program::Tutor, -1, true, "tutor, -1"},
        {Program::Tutor, 0, false, "tutor, 0"},
        {Program::Processor, -1, true, "processor, exactly -1"},
        {Program::Processor, 1, false, "processor refuses 1"},
        {Program::Processor, 0, false, "processor, 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // A new machine for every row, so the screen checked below holds only this row's message.
        machine::testing::HeadlessPc headless;
        LaunchBlock block;
        block.menu_flag = c.flag;
        // An acceptable name, so that the flag alone decides the outcome.
        block.user_name = "Mary";
        const int status = Check(headless, block, c.program);
        EXPECT_EQ(status, c.runs ? -1 : 1);
        // A program that may run prints no refusal, so the screen and cursor checks are for
        // refused rows only.
        if (c.runs) continue;
        const auto& display = headless.pc.display();
        EXPECT_EQ(display.ScreenText()[11], "Cannot Be Run Stand Alone!");
        EXPECT_EQ(display.cursor_row(), 24);
        EXPECT_EQ(display.cursor_column(), 1);
    }
}

// The user name becomes part of file names, so a backslash, slash, colon or ".." could lead out of
// the data directory. An empty name passes this check.
TEST(CheckLaunch, UserNameMustStayInTheDataDirectory) {
    struct Case {
        std::string user;
        bool runs;
        const char* note;
    };
    const Case cases[] = {
        {"Mary", true, "plain"},
        {"Mary Ann", true, "a blank is fine"},
        {"Default", true, "the default user"},
        {"", true, "empty: no file name is formed"},
        {"..\\..\\AUTOEXEC", false, "climbs out"},
        {"../etc", false, "forward slash"},
        {"A:MARY", false, "drive colon"},
        {"..", false, "parent alone"},
        {"SUB\\MARY", false, "into a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        for (Program program : {Program::Tutor, Program::Processor}) {
            machine::testing::HeadlessPc headless;
            LaunchBlock block;
            // Both programs accept -1, so a refusal here can only be due to the name.
            block.menu_flag = -1;
            block.user_name = c.user;
            EXPECT_EQ(Check(headless, block, program), c.runs ? -1 : 1);
            if (!c.runs) {
                // Looks for a part of the line only, enough to tell this refusal from the
                // stand-alone one.
                EXPECT_NE(headless.pc.display().ScreenText()[11].find("User Name"),
                          std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace shared
