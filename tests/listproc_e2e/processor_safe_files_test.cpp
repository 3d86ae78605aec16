// The processor never leaves a word list or a record in pieces: a full disk, reported or real,
// keeps the old list whole; an output name that would overwrite a record or the input is
// refused before anything is written; and a record it cannot use still gives a readable run.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <set>

#include "harness.h"
#include "tests/support/small_mount.h"

namespace listproc_e2e {
namespace {

// Waits for the closing prompt, dumps it and presses SPACE. Each run over an existing OUT.LST also
// has to answer the question about replacing it, so those tests put a Y or N in front.
constexpr const char* kEnd = "UNTIL \"(Press A Key)\" SNAP SPACE";
// A small list in the processor's own style. Its comment line is not one a run would write, so an
// untouched file can be told from a new one.
const std::string kOldList = "\r\n'my own list\r\n(1) cat dog \r\n";

// Enough words for a list of several blocks.
std::string ManyWords() {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        // Writes i in base 26 with the lowest digit first: 0 gives "a" and 26 gives "ab". The
        // word.empty() test gives 0 its one letter. The x added below makes even the shortest word
        // two letters long, as single letters are dropped, and all 3,000 words differ.
        for (int n = i; n > 0 || word.empty(); n /= 26) word += static_cast<char>('a' + n % 26);
        text += word + "x ";
        if (i % 20 == 19) text += "\r\n";
    }
    return text;
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory is read in no fixed order, so the names are sorted before they can be compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProcessorSafeFiles, AFullDiskKeepsTheOldListWhole) {
    Lexi001 lexi;
    const std::string record = lexi.WriteConfig(10);
    lexi.Write("IN.TXT", ManyWords());
    lexi.Write("OUT.LST", kOldList);
    // The Y agrees to replace the old list, and it must still survive. The 1,000 bytes reported as
    // free are below the limit of 1,024, although the host's disk has room.
    const RunResult run =
        lexi.Run(Lexi001::Launch("IN.TXT", "OUT.LST"), "UNTIL \"Y/N\" Y " + std::string(kEnd),
                 {"--disk-free", "C=1000"});
    EXPECT_EQ(run.Row("snap 1", 25), Centred("Disk Full!  (Press A Key)"));
    EXPECT_EQ(lexi.Read("OUT.LST"), kOldList) << "reported as full: the old list untouched";
    EXPECT_EQ(lexi.Read("ANN.CFG"), record);
}

TEST(ProcessorSafeFiles, ARealFullDiskKeepsTheOldListWhole) {
    Lexi001 lexi;
    const fs::path drive = lexi.drive_c();
    const fs::path keep = drive.parent_path() / "keep";
    fs::create_directory(keep);
    for (const auto& entry : fs::directory_iterator(drive))
        fs::rename(entry.path(), keep / entry.path().filename());
    // Declared after lexi, so it is destroyed before the folder it is mounted in.
    lexi_test::SmallMount disk(drive, 48 * 1024);
    if (!disk.ok()) GTEST_SKIP() << disk.why_not();
    // Copied, not renamed: the drive is a file system of its own now, and a rename cannot cross
    // from one to another.
    for (const auto& entry : fs::directory_iterator(keep))
        fs::copy(entry.path(), drive / entry.path().filename());
    const std::string record = lexi.WriteConfig(10);
    const std::string text = ManyWords();
    lexi.Write("IN.TXT", text);
    lexi.Write("OUT.LST", kOldList);
    // What is left is more than the programs' limit, and less than the new list needs.
    struct statvfs space {};
    ASSERT_EQ(statvfs(drive.c_str(), &space), 0);
    const size_t free_bytes = space.f_bavail * space.f_frsize;
    // Keeps the subtraction below from wrapping around and leaves at least one block for the
    // filler.
    ASSERT_GT(free_bytes, 3 * 4096u);
    // Leaves 8,192 bytes by this count, well above the limit of 1,024. The 3,000 words with a
    // blank after each take about 14,300 bytes, so the new list cannot fit.
    lexi.Write("FILLER", std::string(free_bytes - 2 * 4096, 'f'));

    const RunResult run =
        lexi.Run(Lexi001::Launch("IN.TXT", "OUT.LST"), "UNTIL \"Y/N\" Y " + std::string(kEnd));
    // The space check between lines or the failed write itself stops the run, whichever the
    // host's block accounting meets first.
    EXPECT_TRUE(run.Shows("snap 1", "Output File, OUT.LST Could Not Be Written! Aborting...") ||
                run.Shows("snap 1", "Disk Full!  (Press A Key)"))
        << run.Dump("snap 1").Text();
    EXPECT_FALSE(run.Shows("snap 1", "Finished"));
    EXPECT_EQ(lexi.Read("OUT.LST"), kOldList);
    EXPECT_EQ(lexi.Read("ANN.CFG"), record);
    // The whole folder is compared, so a half-written file under another name would show up too.
    EXPECT_EQ(Entries(drive),
              (std::vector<std::string>{"ANN.CFG", "FILLER", "IN.TXT", "LEXI", "OUT.LST"}))
        << "no piece of the new list is left";
}

TEST(ProcessorSafeFiles, AnOutputOverARecordOrTheInputIsRefused) {
    struct Case {
        const char* output;
        const char* message;
    } cases[] = {
        {"ANN.CFG", "Output File, ANN.CFG Is a Settings File! Aborting..."},
        {"c:\\Bob.cfg", "Output File, C:\\BOB.CFG Is a Settings File! Aborting..."},
        {"ann.cfgx", "Output File, ANN.CFGX Is a Settings File! Aborting..."},
        {"LINK.LST", "Output File, LINK.LST Is a Settings File! Aborting..."},
        {"in.txt", "Output File, IN.TXT Is the Input File! Aborting..."},
    };
    // The cases cover the learner's own record, that of another learner, an extension that DOS
    // cuts to CFG, a link that leads to a record, and the input file in small letters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Lexi001 lexi;
        const std::string record = lexi.WriteConfig(10);
        lexi.Write("BOB.CFG", "bob's record");
        lexi.Write("IN.TXT", "the cat and the dog ran to the big red barn on the hill\r\n");
        // The target is relative, so it is looked up beside the link and leads to the record on
        // the same drive.
        fs::create_symlink("ANN.CFG", lexi.drive_c() / "LINK.LST");
        const RunResult run = lexi.Run(Lexi001::Launch("IN.TXT", c.output), kEnd);
        EXPECT_EQ(run.Row("snap 1", 8), c.message);
        // All the outputs but ANN.CFGX are names already on the drive, yet the refusal comes in
        // place of the question about replacing them.
        EXPECT_FALSE(run.Shows("snap 1", "Continue? Y/N"));
        EXPECT_EQ(lexi.Read("ANN.CFG"), record);
        EXPECT_EQ(lexi.Read("BOB.CFG"), "bob's record");
        EXPECT_EQ(lexi.Read("IN.TXT"),
                  "the cat and the dog ran to the big red barn on the hill\r\n");
        EXPECT_EQ(Entries(lexi.drive_c()),
                  (std::vector<std::string>{"ANN.CFG", "BOB.CFG", "IN.TXT", "LEXI", "LINK.LST"}));
        EXPECT_TRUE(run.menu_started);
    }
}

// Colours seen on row `row` (1-based) of a text-mode screenshot.
std::set<uint8_t> RowColours(const platform::IndexedFrame& frame, int row) {
    std::set<uint8_t> colours;
    const int cell_height = frame.height / 25;
    for (int y = (row - 1) * cell_height; y < row * cell_height; ++y)
        for (int x = 0; x < frame.width; ++x) colours.insert(frame.at(x, y));
    return colours;
}

TEST(ProcessorSafeFiles, ARecordItCannotUseStillGivesAReadableRun) {
    struct Case {
        const char* record;  // "-": none, "/": a folder
        const char* note;
    } cases[] = {
        {"-", "missing"}, {"", "empty"}, {"short", "shorter than the record"}, {"/", "a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Lexi001 lexi;
        if (std::string(c.record) == "/") {
            fs::create_directory(lexi.drive_c() / "ANN.CFG");
        } else if (std::string(c.record) != "-") {
            // WriteConfig first writes a whole record, which its first 90 bytes then replace. That
            // piece still holds the list name at 60, but ends before the colours, which start at
            // 96, and the set size at 128.
            lexi.Write("ANN.CFG",
                       std::string(c.record) == "short" ? lexi.WriteConfig(10).substr(0, 90) : "");
        }
        lexi.Write("IN.TXT", "cat dog\r\n");
        lexi.Write("OUT.LST", kOldList);
        lexi_test::Start start;
        // The existing OUT.LST brings up a question early in the run, which gives a screen to
        // photograph; the N then ends the run.
        start.program = "lexi001", start.keys = "UNTIL \"Y/N\" SNAP N " + std::string(kEnd);
        start.launch = Lexi001::Launch("IN.TXT", "OUT.LST"), start.screenshot = true;
        // Run through the folder itself, because the Run of Lexi001 has no way to ask for a
        // screenshot.
        const RunResult run = lexi.folder().Run(start);
        ASSERT_EQ(run.Row("snap 1", 8), "Continue? Y/N");
        const auto picture = run.Picture(1);
        ASSERT_TRUE(picture);
        // Two rows of the heading and the two rows of the question.
        for (int row : {2, 4, 7, 8}) {
            SCOPED_TRACE(row);
            // Text in the colour of its background would leave a single colour on the row.
            EXPECT_GE(RowColours(*picture, row).size(), 2u)
                << "text stands out from its background";
        }
    }
}

}  // namespace
}  // namespace listproc_e2e
