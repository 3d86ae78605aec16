// The learners of a data folder and a new learner's name and files, on a headless PC whose
// drive C is a folder of the test's own.
#include "menu/learners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "menu/folder.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "tests/machine/drive_fixture.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

class LearnersTest : public machine::testing::DriveTest {};

TEST_F(LearnersTest, NameRules) {
    // The one learner already there makes the last cases tell: "benjamin" differs only in case and
    // is refused, while "Benjamina" shares the first eight letters but is another name and passes.
    std::vector<Learner> learners(1);
    learners[0].stem = "BENJAMIN";
    learners[0].name = "Benjamin";
    struct Case {
        const char* name;
        const char* problem;  // a piece of the message; empty when the name is fine
    };
    // The long name has 26 letters, one over the limit. "..\\Ann" is reported for its dot, the
    // first character that is not allowed, and "'--" holds only allowed characters but nothing a
    // stem could be made of.
    const Case cases[] = {
        {"Ann", ""},
        {"Ann-Marie Lee_2", ""},
        {"", "Please type a name"},
        {"   ", "Please type a name"},
        {" Ann", "cannot start with a blank"},
        {"Ann.Lee", "cannot hold \".\""},
        {"..\\Ann", "cannot hold \".\""},
        {"Ann/Lee", "cannot hold \"/\""},
        {"Liam O'Brien", ""},
        {"Zo\x89 Jos\x82", ""},  // code page 437's letters
        {"'--", "needs a letter or a digit"},
        {"Abcdefghijklmnopqrstuvwxyz", "at most 25"},
        {"default", "DEFAULT is the name"},
        {"Benjamina", ""},  // gets a stem of its own, numbered
        {"benjamin", "Benjamin is already a learner"},
        {"Benjami", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = NameProblem(c.name, learners);
        // Every string contains the empty string, so a search for it would pass any message. A
        // name that is fine needs the exact comparison.
        if (std::string_view(c.problem).empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST_F(LearnersTest, NewLearnerCopiesEveryByteOfTheDefaultRecord) {
    std::string bytes(1024, '\0');
    // The factor 7 is odd, so each run of 256 bytes holds every value once, beginning 3, 10, 17. A
    // copy that stopped at a null or changed line ends would show up.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    Write("DEFAULT.CFG", bytes);
    const Outcome outcome = CreateLearner(pc(), "C:\\", "C:\\", "Ann Lee Smith");
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.message, "");
    // The blanks go, the letters become capitals and the result is cut to eight: ANNLEESMITH gives
    // ANNLEESM.
    EXPECT_EQ(outcome.stem, "ANNLEESM");
    EXPECT_EQ(Read("ANNLEESM.CFG"), bytes);
    EXPECT_EQ(Read("ANNLEESM.INI"),
              shared::ExtraSettings::ForNewLearner("Ann Lee Smith").Serialize());

    const std::vector<Learner> learners = FindLearners(pc(), "C:\\");
    ASSERT_EQ(learners.size(), 1u) << "DEFAULT is no learner";
    EXPECT_EQ(learners[0].name, "Ann Lee Smith");
    // The full name's first eight characters are "Ann Lee " with its blanks, which match no file,
    // so the programs are given the stem instead.
    EXPECT_EQ(learners[0].user_name, "ANNLEESM") << "the name's first 8 are no file's";
}

TEST_F(LearnersTest, ANewLearnerNeverTakesAStemThatDosOrTheSystemKeeps) {
    // Lexi's file would be the teacher's LEXI.INI; a file called CON is the console to DOS.
    for (const char* name : {"Con", "PRN", "aux", "Nul", "Com1", "COM9", "Lpt1", "lpt9", "Removed",
                             "Lexi", "Lexi000", "lexi001"}) {
        SCOPED_TRACE(name);
        const Outcome outcome = CreateLearner(pc(), "C:\\", "C:\\", name);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        // None of these names folds to more than seven characters, so the 1 is simply added: Con
        // becomes CON1 and Lexi000 becomes LEXI0001.
        EXPECT_EQ(outcome.stem, shared::PlainLearnerStem(name) + "1");
        EXPECT_FALSE(fs::exists(folder_ / (shared::PlainLearnerStem(name) + ".CFG")));
        EXPECT_FALSE(fs::exists(folder_ / (shared::PlainLearnerStem(name) + ".INI")));
        EXPECT_TRUE(fs::exists(folder_ / (outcome.stem + ".CFG")));
    }
    const std::vector<Learner> learners = FindLearners(pc(), "C:\\");
    // Searched for by stem, because the list holds all the learners made above and its order is
    // not what is tested.
    const auto lexi = std::find_if(learners.begin(), learners.end(),
                                   [](const Learner& l) { return l.stem == "LEXI1"; });
    ASSERT_NE(lexi, learners.end());
    EXPECT_EQ(lexi->name, "Lexi");
    EXPECT_EQ(lexi->user_name, "LEXI1") << "the programs are handed the stem";
}

TEST_F(LearnersTest, ClashingNamesAreNumberedAndLearnersOnDiskKeepTheirFiles) {
    // Made before stems were folded: a blank in the file's name, the full name in the settings.
    Write("Ann Lee.CFG", std::string(1024, '\0'));
    Write("Ann Lee.INI", "name=Ann Lee\r\n");
    Write("Benjamin.CFG", std::string(1024, '\0'));
    Write("Benjamin.INI", "name=Benjamin Lee\r\n");
    // With no record beside it this file makes no learner, so no list shows ANNLEE, yet the stem
    // counts as taken.
    Write("ANNLEE.DAT", "a score file whose record went");
    for (const char* name : {"Ann Lee", "Benjamin Li", "Ann-Lee"}) {
        SCOPED_TRACE(name);
        // Read afresh for each name, so that it includes the learner made in the round before.
        const std::vector<Learner> before = FindLearners(pc(), "C:\\");
        if (std::string(name) == "Ann Lee") {
            EXPECT_NE(NameProblem(name, before), "") << "the same name twice";
            continue;
        }
        EXPECT_EQ(NameProblem(name, before), "");
        EXPECT_TRUE(CreateLearner(pc(), "C:\\", "C:\\", name).ok);
    }
    // "Benjamin Li" folds to BENJAMIN, which Benjamin.CFG already holds whatever its case. The
    // stem is full at eight letters, so the number replaces the last one.
    EXPECT_TRUE(fs::exists(folder_ / "BENJAMI1.CFG"));
    EXPECT_TRUE(fs::exists(folder_ / "ANNLEE1.CFG")) << "ANNLEE.DAT is someone's";
    const std::vector<Learner> learners = FindLearners(pc(), "C:\\");
    // Two from before and two new ones; the lone score file adds none.
    ASSERT_EQ(learners.size(), 4u);
    // The older learners are handed on by the name in their settings, while numbered ones go by
    // their stem, since their names would lead to someone else's files.
    for (const auto& [stem, user_name] :
         {std::pair{"Ann Lee", "Ann Lee"}, std::pair{"Benjamin", "Benjamin Lee"},
          std::pair{"BENJAMI1", "BENJAMI1"}, std::pair{"ANNLEE1", "ANNLEE1"}}) {
        SCOPED_TRACE(stem);
        const auto found = std::find_if(learners.begin(), learners.end(),
                                        [&](const Learner& l) { return l.stem == stem; });
        ASSERT_NE(found, learners.end());
        EXPECT_EQ(found->user_name, user_name);
    }
}

// New learners made in one batch: two names that fold to one stem get two stems, a stem whose
// files are someone's is never taken, and a learner whose file cannot be written is named with
// the file and why, the rest made all the same.
TEST_F(LearnersTest, ABatchOfNewLearnersGivesEachAStemOfItsOwnAndEachFailureItsLearner) {
    Write("ANNLEE.DAT", "a score file whose record went");
    // Made before stems were folded: the stem Cy, the name in the settings.
    Write("Cy.CFG", std::string(1024, 'c'));
    Write("Cy.INI", "name=Cyril Long\r\n");
    // A folder sits where Ben's record should go, and Dee's settings are a link to a place that
    // does not exist. Neither makes Add choose another stem, so both failures come out only when
    // the batch is written.
    fs::create_directory(folder_ / "BEN.CFG");
    fs::create_symlink(folder_ / "nowhere" / "DEE.INI", folder_ / "DEE.INI");

    // The batch works in two steps: Add picks and reserves a stem for each name, and Write then
    // makes the files.
    NewLearners making(pc(), "C:\\", "C:\\");
    std::vector<std::string> stems;
    for (const char* name : {"Ann Lee", "Ann-Lee", "Ben", "Cy", "Dee", "Eve"}) {
        const Outcome added = making.Add(name);
        ASSERT_TRUE(added.ok) << name << ": " << added.message;
        stems.push_back(added.stem);
    }
    // ANNLEE is taken by the score file, so Ann Lee gets ANNLEE1. Ann-Lee gets ANNLEE2 although
    // ANNLEE1 has no file yet, because stems given out earlier in the batch count too.
    EXPECT_EQ(stems, (std::vector<std::string>{"ANNLEE1", "ANNLEE2", "BEN", "CY1", "DEE", "EVE"}));
    EXPECT_FALSE(fs::exists(folder_ / "EVE.CFG")) << "nothing in place before the batch is written";

    // The outcomes come in the order the names were added, so one index serves both them and
    // stems.
    const std::vector<Outcome> outcomes = making.Write();
    ASSERT_EQ(outcomes.size(), 6u);
    // The indexes left out, 2 and 4, are Ben and Dee. Eve comes after both, which shows that a
    // failure does not end the batch.
    for (const size_t ok : {0, 1, 3, 5}) {
        SCOPED_TRACE(stems[ok]);
        EXPECT_TRUE(outcomes[ok].ok) << outcomes[ok].message;
        EXPECT_EQ(outcomes[ok].stem, stems[ok]);
        // The folder has no DEFAULT.CFG, so the new records are the built-in one.
        EXPECT_EQ(Read(stems[ok] + ".CFG"), RecordBytes(BuiltInRecord()));
    }
    EXPECT_EQ(Read("ANNLEE2.INI"), shared::ExtraSettings::ForNewLearner("Ann-Lee").Serialize());
    EXPECT_FALSE(outcomes[2].ok);
    EXPECT_EQ(outcomes[2].message, "BEN.CFG could not be written: a folder, not a file.");
    // The record is written before the settings, and its failure keeps the settings from being
    // written at all.
    EXPECT_FALSE(fs::exists(folder_ / "BEN.INI")) << "no settings without a record";
    EXPECT_FALSE(outcomes[4].ok);
    EXPECT_EQ(outcomes[4].message,
              "DEE.INI could not be written: it is a link to nothing, so it was left alone.");
    EXPECT_FALSE(fs::exists(folder_ / "nowhere")) << "nothing written through the link";

    EXPECT_EQ(Read("Cy.CFG"), std::string(1024, 'c')) << "a learner's files are never replaced";
    EXPECT_EQ(Read("Cy.INI"), "name=Cyril Long\r\n");
    EXPECT_EQ(Read("ANNLEE.DAT"), "a score file whose record went");
    // The name's first character is enough to tell, since none of the files meant to be here
    // starts with a dot.
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary file left";
}

TEST_F(LearnersTest, WithoutAUsableDefaultRecordTheBuiltInOne) {
    // The missing file has to be tried first: once the damaged one is written it stays for the
    // next round. Each round uses a new name so that the stems do not clash.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged DEFAULT.CFG" : "no DEFAULT.CFG");
        if (damaged) Write("DEFAULT.CFG", std::string(300, 'x'));
        const std::string name = damaged ? "Cy" : "Bo";
        const Outcome outcome = CreateLearner(pc(), "C:\\", "C:\\", name);
        EXPECT_TRUE(outcome.ok);
        // This checks both ways: the wrong size must be told when the file is damaged, and must
        // not be when there is none. The learner is made either way, so a message does not mean
        // failure.
        EXPECT_EQ(outcome.message.find("300 bytes") != std::string::npos, damaged)
            << outcome.message;
        EXPECT_EQ(Read(name == "Cy" ? "CY.CFG" : "BO.CFG"), RecordBytes(BuiltInRecord()));
    }
    const shared::ConfigRecord r = BuiltInRecord();
    namespace cfg = shared::cfg;
    EXPECT_EQ(r.Int(cfg::kTestMode), 0);
    EXPECT_EQ(r.Int(cfg::kWordsPerSet), 10);
    EXPECT_EQ(r.Int(cfg::kMinWordLength), 2);
    EXPECT_EQ(r.Int(cfg::kMaxWordLength), 12);
    EXPECT_EQ(r.Int(cfg::kSoundFlag), -1);
    EXPECT_EQ(r.Int(cfg::kPlainMode), 0);
    // Only the low four bits of a foreground are its colour, as 16 and up makes text blink.
    // Without the mask, 17 on 1 would pass as two colours though the text could not be read.
    EXPECT_NE(r.Int(cfg::kBoxForeground) & 15, r.Int(cfg::kBoxBackground));
    EXPECT_NE(r.Int(cfg::kFillForeground) & 15, r.Int(cfg::kFillBackground));
}

TEST_F(LearnersTest, DamagedFilesStillListTheLearnerAndSayWhatIsWrong) {
    Write("ANN.CFG", std::string(1000, '\0'));
    Write("BO.CFG", RecordBytes(BuiltInRecord()));
    // This makes 217 bytes, two whole lengths of 105 and 7 over, so the scores are faulty while
    // the same learner's record is still read.
    Write("BO.DAT", std::string(105 * 2 + 7, ' '));
    const std::vector<Learner> learners = FindLearners(pc(), "C:\\");
    ASSERT_EQ(learners.size(), 2u);
    EXPECT_EQ(learners[0].name, "Ann");
    // A learner whose record cannot be used stays in the list with an empty record and a reason,
    // so callers must test the record before using it.
    EXPECT_FALSE(learners[0].record);
    EXPECT_EQ(learners[0].record_problem, "ANN.CFG is damaged: 1000 bytes instead of 1024");
    EXPECT_TRUE(learners[1].record);
    EXPECT_NE(learners[1].scores_problem, "");
    EXPECT_EQ(Read("ANN.CFG").size(), 1000u) << "nothing is rewritten unasked";
}

// Every kind of file the programs write for a learner goes, checked against the one list of them
// and against everything left in the folder, not a list of our own.
TEST_F(LearnersTest, RemovingMovesEveryFileAndKeepsAnEarlierRemoval) {
    // The page's name is kept in the learner's record, and removal reads it there to know which
    // page goes along.
    auto record_with_page = [](const std::string& page) {
        shared::ConfigRecord record = BuiltInRecord();
        record.SetText(shared::cfg::kLastPuzzleFile, shared::cfg::kLastPuzzleFileWidth, page);
        return RecordBytes(record);
    };
    // Collects all the names in a folder, subfolders included, so that comparing whole sets also
    // catches a file that was left behind or should not have moved.
    auto entries = [&](const fs::path& path) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.insert(entry.path().filename().string());
        return names;
    };
    // Holds what the loop below cannot supply: the numbered score file, the page with its PDF, and
    // Anna's record. ANN.DAT itself comes from the loop and stands for the older file already in
    // REMOVED.
    std::set<std::string> removed = {"ANN.DAT.1", "WORDS.12", "WORDS12.PDF", "ANNA.CFG"};
    for (std::string_view extension : shared::kLearnerExtensions) {
        const std::string name = "ANN." + std::string(extension);
        removed.insert(name);
        // Each file holds its own name, so reading it after the move tells where it came from. The
        // record is left out because it needs real contents with a page in it.
        if (extension != shared::ext::kRecord) Write(name, name);
    }
    Write("ANN.CFG", record_with_page("WORDS.12"));
    // A page's PDF has the page's name without the dot, WORDS.12 giving WORDS12.PDF. Only the page
    // is named in Ann's record, yet both must go.
    for (const char* name : {"WORDS.12", "WORDS12.PDF", "DEMO.3"}) Write(name, name);
    fs::create_directories(folder_ / "REMOVED");
    std::ofstream(folder_ / "REMOVED" / "ANN.DAT") << "an older Ann";
    // Anna and Cy made the same page last: it stays while one of them is there.
    Write("ANNA.CFG", record_with_page("DEMO.3"));
    Write("CY.CFG", record_with_page("DEMO.3"));

    const std::vector<Learner> learners = FindLearners(pc(), "C:\\");
    ASSERT_EQ(learners.size(), 3u);
    // The answer lists what went wrong, so an empty one means the removal worked. Ann goes first
    // and Anna second, with Cy still there to hold on to DEMO.3.
    EXPECT_TRUE(RemoveLearner(pc(), "C:\\", learners[0]).empty());
    EXPECT_TRUE(RemoveLearner(pc(), "C:\\", learners[1]).empty());
    EXPECT_EQ(entries(folder_), (std::set<std::string>{"CY.CFG", "DEMO.3", "REMOVED"}))
        << "Cy's files and her last page stay";
    EXPECT_EQ(entries(folder_ / "REMOVED"), removed);
    EXPECT_EQ(Read("REMOVED/ANN.CFG"), record_with_page("WORDS.12"));
    EXPECT_EQ(Read("REMOVED/ANN.DAT"), "an older Ann");
    // The name was taken by the older Ann's scores, so the new file gets a number and the older
    // one is not replaced.
    EXPECT_EQ(Read("REMOVED/ANN.DAT.1"), "ANN.DAT");
    EXPECT_EQ(Read("REMOVED/ANN.REV"), "ANN.REV");
    EXPECT_EQ(Read("REMOVED/WORDS12.PDF"), "WORDS12.PDF");
}

// The tutor keeps each learner's puzzle PDFs in a folder of their stem: it goes with them whole,
// beside an earlier removed learner's, and nobody else's folder moves.
TEST_F(LearnersTest, RemovingMovesTheLearnersFolderOfPuzzlePdfs) {
    Write("ANN.CFG", RecordBytes(BuiltInRecord()));
    Write("CY.CFG", RecordBytes(BuiltInRecord()));
    Write("ZED.CFG", RecordBytes(BuiltInRecord()));
    for (const char* name : {"ANN/WORDS12.PDF", "ANN/DEMO3.PDF", "CY/WORDS12.PDF",
                             "REMOVED/ANN/WORDS1.PDF", "ELSEWHERE/KEEP.PDF"}) {
        fs::create_directories((folder_ / name).parent_path());
        // The text in each file is its first path, which shows after the moves whose folder it was
        // in.
        Write(name, name);
    }
    // To a plain look this link is a folder with Zed's stem, so taking it for his would put the
    // files behind it at risk.
    fs::create_directory_symlink(folder_ / "ELSEWHERE", folder_ / "ZED");

    const std::vector<Learner> learners = FindLearners(pc(), "C:\\");
    ASSERT_EQ(learners.size(), 3u);
    for (const Learner& learner : learners) {
        // Cy is passed over so that a learner with a folder is left whose PDFs must stay put.
        if (learner.stem == "CY") continue;
        EXPECT_EQ(RemoveLearner(pc(), "C:\\", learner), std::vector<std::string>{});
    }
    EXPECT_FALSE(fs::exists(folder_ / "ANN"));
    // The number goes on the folder, not on the files in it: the two removals stay apart and are
    // not merged into one ANN.
    EXPECT_EQ(Read("REMOVED/ANN.1/WORDS12.PDF"), "ANN/WORDS12.PDF");
    EXPECT_EQ(Read("REMOVED/ANN.1/DEMO3.PDF"), "ANN/DEMO3.PDF");
    EXPECT_EQ(Read("REMOVED/ANN/WORDS1.PDF"), "REMOVED/ANN/WORDS1.PDF");
    EXPECT_EQ(Read("CY/WORDS12.PDF"), "CY/WORDS12.PDF");
    EXPECT_TRUE(fs::is_symlink(folder_ / "ZED")) << "a link is no folder of Zed's";
    EXPECT_EQ(Read("ELSEWHERE/KEEP.PDF"), "ELSEWHERE/KEEP.PDF");
}

// The tutor keeps a learner's puzzle PDFs in a folder named by their stem, and removing them takes
// that folder along: so a new learner's stem names nothing already in the data folder, be it a
// folder of the teacher's own, a file or a link.
TEST_F(LearnersTest, ANewLearnersStemNamesNoFolderOrFileAlreadyThere) {
    fs::create_directory(folder_ / "MAX");
    Write("MAX/NOTES.TXT", "the teacher's notes");
    Write("ZOE", "a file without an extension");
    // The link leads nowhere, so a check that follows links would call the name free. The link
    // itself has to count.
    fs::create_symlink(folder_ / "nowhere", folder_ / "LEE");
    // Amy is the contrast: nothing has her stem, so it is used without a number.
    for (const auto& [name, stem] : std::vector<std::pair<std::string, std::string>>{
             {"Max", "MAX1"}, {"Zoe", "ZOE1"}, {"Lee", "LEE1"}, {"Amy", "AMY"}}) {
        SCOPED_TRACE(name);
        const Outcome outcome = CreateLearner(pc(), "C:\\", "C:\\", name);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        EXPECT_EQ(outcome.stem, stem);
    }
    for (const Learner& learner : FindLearners(pc(), "C:\\")) {
        // Either stem is accepted here because a failed check above does not stop the test. If Max
        // had been given the stem MAX, removing him would take the folder along and the last check
        // would show the loss.
        if (learner.stem != "MAX" && learner.stem != "MAX1") continue;
        EXPECT_EQ(RemoveLearner(pc(), "C:\\", learner), std::vector<std::string>{});
    }
    EXPECT_EQ(Read("MAX/NOTES.TXT"), "the teacher's notes") << "the teacher's folder stays";
}

TEST_F(LearnersTest, FullDiskLeavesNoHalfLearnerAndSaysWhy) {
    // Only the write steps fail and all others go on, so a file may already have been opened when
    // the disk turns out to be full, and it has to be cleared away.
    pc().disk().SetFaultHook([](platform::DiskStep step) {
        return step == platform::DiskStep::kWrite ? platform::FaultAction::kFailFull
                                                  : platform::FaultAction::kGoOn;
    });
    const Outcome outcome = CreateLearner(pc(), "C:\\", "C:\\", "Ann");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "ANN.CFG could not be written: the disk is full.");
    // is_empty counts names that start with a dot too, so a temporary file left behind would fail
    // this.
    EXPECT_TRUE(fs::is_empty(folder_)) << "no record, no temporary file";
}

}  // namespace
}  // namespace menu
