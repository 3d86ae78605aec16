// A learner's record that cannot be used: the tutor says what is wrong with which file or
// folder, and leaves the file as it found it. A record that can be read but not written still
// lets the learner practise, and the closing screen says the settings were not saved.
#include <string>

#include "tests/support/small_mount.h"
#include "tests/tutor_e2e/startup_harness.h"

namespace startup_e2e {
namespace {

class RecordProblems : public TutorProgram {};

const std::vector<std::string> kAnnIn(const std::string& data_directory) {
    return {"--menu-flag",   "-1",   "--user",     "Ann",
            "--program-dir", "C:\\", "--data-dir", data_directory};
}

TEST_F(RecordProblems, TheMessageNamesTheFileOrFolder) {
    struct Case {
        std::string record;  // written as ANN.CFG unless "-" (none) or "/" (a folder)
        std::string data_directory;
        std::string message;
        const char* note;
    };
    const Case cases[] = {
        {"-", "C:\\", "Can't find settings file \"C:\\ANN.CFG\"!", "missing"},
        {"", "C:\\", "Settings file \"C:\\ANN.CFG\" is empty!", "empty"},
        {Record().bytes.substr(0, 1000), "C:\\", "Settings file \"C:\\ANN.CFG\" is too short!",
         "short"},
        {"/", "C:\\", "\"C:\\ANN.CFG\" is a folder, not a settings file!", "a folder"},
        {"-", "C:\\LEXI\\DATA\\", "Can't find folder \"C:\\LEXI\"!", "missing data directory"},
        {"-", "D:\\", "Can't find drive D:!", "missing drive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        fs::remove_all(drive / "ANN.CFG");
        WriteBytes(drive / "WORDS.LST", WordLines(25));
        if (c.record == "/") {
            fs::create_directory(drive / "ANN.CFG");
        } else if (c.record != "-") {
            WriteBytes(drive / "ANN.CFG", c.record);
        }
        const ProgramRun run = Start("UNTIL \"MESSAGE:\" SNAP ENTER", kAnnIn(c.data_directory));
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.snap(1).Row(13).find(c.message), std::string::npos) << run.snap(1).Row(13);
        EXPECT_TRUE(run.end().Shows("Returning to Main Menu..."));
        if (c.record == "-") {
            EXPECT_FALSE(fs::exists(drive / "ANN.CFG")) << "no record made";
        } else if (c.record != "/") {
            EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), c.record) << "left as found";
        }
    }
}

TEST_F(RecordProblems, AReadOnlyDiskLetsTheLearnerPractiseWithoutSaving) {
    lexi_test::SmallMount disk(drive, 1 << 20);
    if (!disk.ok()) GTEST_SKIP() << disk.why_not();
    folder.AddMenuStandIn();
    const Record record;
    Learner(record, WordLines(25));
    if (!disk.MakeReadOnly()) GTEST_SKIP() << disk.why_not();

    const ProgramRun run = Start(kToPrompt + "SNAP" + kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.snap(1).Columns(23, 10, 28), "Choose from 1 to 2:");
    EXPECT_TRUE(run.end().Shows("Settings Not Saved!  Returning to Main Menu..."));
    EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes);
    EXPECT_TRUE(run.menu_started);
}

}  // namespace
}  // namespace startup_e2e
