// The three binaries' command line as a user meets it: --help, --version, and every kind of bad
// option refused before any program starts, the same way in all three.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;

// The first two differ from "lexi" in the help they print, --menu-flag against --print, yet the
// tests below pass --menu-flag to all three.
const char* const kBinaries[] = {"lexi000", "lexi001", "lexi"};

// Runs the binary through env, which reads its own options up to the first word that is none, so
// `environment` must come before the binary's path and `arguments` after it. {"-u", "DISPLAY"}
// gives "env -u DISPLAY <path> ...". An empty `environment` leaves the variables as they are.
Dumps RunBinary(const ProgramFolder& folder, const std::string& binary,
                std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
    std::vector<std::string> command = {"/usr/bin/env"};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(LEXI_BINARY_DIR "/" + binary);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return folder.Exec(command);
}

// getline drops the line ends, and a closing newline adds no empty entry: "a\nb\n" gives two
// lines, an empty text none. The line counts checked below rest on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The GNU shape of a refusal: status 2, one line naming the fault, one pointing at --help,
// nothing on stdout and no program started (no screen written).
void ExpectRefused(const Dumps& run, const std::string& binary, const std::string& fault,
                   bool hint = true) {
    EXPECT_EQ(run.status, 2);
    const std::vector<std::string> lines = Lines(run.errors);
    // Guards the indexing below. ASSERT returns from this helper alone, so the caller's loop goes
    // on to its next case.
    ASSERT_EQ(lines.size(), hint ? 2u : 1u) << run.errors;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(lines[0].rfind(binary + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(fault), std::string::npos) << lines[0];
    if (hint) {
        EXPECT_EQ(lines[1], "Try '" + binary + " --help' for more information.");
    }
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.screens.front().label, "none");
}

TEST(BinaryCommandLine, HelpListsTheUsageAndEveryOption) {
    ProgramFolder folder("help");
    for (const std::string binary : kBinaries) {
        SCOPED_TRACE(binary);
        // --help wins over whatever else is on the line, as GNU programs do.
        const Dumps run = RunBinary(folder, binary, {"--help", "--bogus"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.output.rfind("Usage: " + binary + " ", 0), 0u) << run.output;
        std::vector<std::string> expected = {
            "--drive X=DIR", "--fullscreen", "--headless", "--keys SCRIPT", "--screen-text FILE",
            "--verbose",     "--help",       "--version",  "--user NAME",   "--data-dir PREFIX"};
        expected.push_back(binary == "lexi" ? "--print KIND" : "--menu-flag N");
        // The spaces on both sides make the entry match whole: "--print KINDS" would not pass for
        // "--print KIND", nor would a mention inside a sentence, with one space before it.
        for (const std::string& option : expected)
            EXPECT_NE(run.output.find("  " + option + " "), std::string::npos) << option;
    }
}

TEST(BinaryCommandLine, VersionIsTheProjectsVersion) {
    ProgramFolder folder("version");
    for (const std::string binary : kBinaries) {
        const Dumps run = RunBinary(folder, binary, {"--version"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, binary + " (LEXIVANT!) " LEXI_VERSION "\n");
    }
}

TEST(BinaryCommandLine, BadOptionsAreRefusedTheSameWayInAllThree) {
    // `fault` is looked for anywhere in the first error line. Rows with a full phrase pin the
    // wording; rows with a bare option name accept any message that mentions it. In the row with
    // --menu-flag=-1 that value has to be accepted, because the refusal must name --option.
    struct Case {
        std::vector<std::string> arguments;
        std::string fault;
    } cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "unrecognized option '-x'"},
        {{"--headless", "stray"}, "extra operand 'stray'"},
        {{"--headless", "--keys"}, "option '--keys' requires an argument"},
        {{"--headless=yes"}, "option '--headless' doesn't allow an argument"},
        {{"--headless", "--clock", "tomorrow"}, "--clock"},
        {{"--headless", "--disk-free", "C=lots"}, "--disk-free"},
        {{"--headless", "--drive", "C"}, "--drive wants X=VALUE"},
        {{"--headless", "--menu-flag", "x"}, "--menu-flag"},
        {{"--headless", "--menu-flag=-1", "--option", "99999"}, "--option"},
        {{"--headless", "--keys", "\"open"}, "--keys"},
        {{"--headless", "--keys", "NO_SUCH_KEY"}, "--keys"},
    };
    ProgramFolder folder("bad-options");
    for (const std::string binary : kBinaries) {
        for (const Case& c : cases) {
            // A failure inside ExpectRefused is reported at the helper's own line, so the trace is
            // what tells which of the 36 runs it was.
            SCOPED_TRACE(binary + " " + c.fault);
            const Dumps run = RunBinary(folder, binary, c.arguments);
            ExpectRefused(run, binary, c.fault);
        }
    }
}

TEST(BinaryCommandLine, ValuesAfterAnEqualsSignAreTaken) {
    ProgramFolder folder("equals");
    // Only the first equals sign parts option from value: --drive=C=DIR hands on "C=DIR", which
    // holds one of its own. A refused option would end with status 2 and no screen, so the status
    // and screen expected below show that all three values were taken.
    const Dumps run =
        RunBinary(folder, "lexi001",
                  {"--headless", "--drive=C=" + folder.drive().string(), "--keys=WAIT 1",
                   "--screen-text=" + (folder.dir() / "screen.txt").string()});
    // Without a launch block the processor refuses to run, on its own screen.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.Shows("end", "Cannot Be Run Stand Alone!"));
}

TEST(BinaryCommandLine, ADriveFolderThatCannotBeUsedIsNamedBeforeTheStart) {
    ProgramFolder folder("drive");
    // Gives a path that exists but is a plain file, so it must draw a different message from the
    // path that was never created.
    folder.Write("PLAIN.TXT", "not a folder");
    const std::string missing = (folder.dir() / "no-such-folder").string();
    const std::string file = folder.File("PLAIN.TXT").string();
    struct Case {
        std::string folder;
        std::string fault;
    } cases[] = {
        {missing, "there is no folder \"" + missing + "\""},
        {file, "\"" + file + "\" is not a folder"},
    };
    for (const std::string binary : kBinaries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(binary + " " + c.fault);
            const Dumps run = RunBinary(
                folder, binary, {"--headless", "--drive", "C=" + c.folder, "--menu-flag", "-1"});
            // The false asks for one error line, without the pointer to --help. The option's value
            // is repeated in front of the reason: "--drive C=DIR: there is no folder "DIR"".
            ExpectRefused(run, binary, "--drive C=" + c.folder + ": " + c.fault, false);
        }
    }
}

TEST(BinaryCommandLine, WithoutADisplayTheWindowedRunSaysSoAndEnds) {
    ProgramFolder folder("no-display");
    for (const std::string binary : kBinaries) {
        SCOPED_TRACE(binary);
        // With no --headless the binary tries to open its window. SDL_VIDEODRIVER has to go as
        // well as the two display variables, since a value such as "dummy" inherited from the
        // caller would let SDL start without a display.
        const Dumps run =
            RunBinary(folder, binary, {"--drive", "C=" + folder.drive().string()},
                      {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"});
        EXPECT_EQ(run.status, 2);
        const std::vector<std::string> lines = Lines(run.errors);
        // Directly in a test body ASSERT leaves the whole test, so a wrong count here also skips
        // the binaries still to come.
        ASSERT_EQ(lines.size(), 1u) << run.errors;
        // A build without the window says the same in its own words.
        EXPECT_TRUE(lines[0].find("found no display") != std::string::npos ||
                    lines[0].find("has no window") != std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    }
}

}  // namespace
