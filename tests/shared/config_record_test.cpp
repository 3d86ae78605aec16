// The configuration record: its fields, its file name, and reading and writing it.
#include "shared/config_record.h"

#include <gtest/gtest.h>

#include "tests/machine/pc_fixture.h"
#include "tests/platform/disk_test_folder.h"

namespace shared {
namespace {

// Checks the configuration record from its bytes up to its file. A ConfigRecord is a block of
// fixed size with two-byte integers and blank-padded text at set offsets, and the free functions
// form its file name, read it and write it back. The file tests run on a headless PC whose drive C
// is a temporary folder, so they can place files and inspect the results behind the PC's back.
// Reading fills whatever the file does not supply with zeros, while writing reports failure in its
// result.
TEST(ConfigRecord, IntegersAreLittleEndianSigned) {
    ConfigRecord record;
    record.SetInt(cfg::kSoundFlag, -1);
    record.SetInt(cfg::kWordsPerSet, 0x1234);
    // The offsets are plain numbers here, so a field moved by mistake in cfg fails the test
    // instead of moving the check along with it. 0x1234 is stored as 0x34 at 128 and 0x12 at 129.
    EXPECT_EQ(record.bytes()[116], 0xFF);
    EXPECT_EQ(record.bytes()[117], 0xFF);
    EXPECT_EQ(record.bytes()[128], 0x34);
    EXPECT_EQ(record.bytes()[129], 0x12);
    EXPECT_EQ(record.Int(cfg::kSoundFlag), -1);
    EXPECT_EQ(record.Int(cfg::kWordsPerSet), 0x1234);
    // The field starts on the record's last byte, so its second byte would lie outside.
    EXPECT_EQ(record.Int(ConfigRecord::kSize - 1), 0) << "a field past the end reads as 0";
}

TEST(ConfigRecord, TextFieldsAreCutOrPadded) {
    struct Case {
        std::string input;
        std::string expected;
        const char* note;
    };
    const Case cases[] = {
        {"SPRING.LST", "SPRING.LST  ", "padded with blanks"},
        {"HOLIDAYS1.WORDS", "HOLIDAYS1.WO", "cut at 12"},
        {"", "            ", "all blanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        ConfigRecord record;
        // The name takes bytes 60 to 71. A marker in byte 72 shows any write that runs over the
        // field, such as a terminating zero or the rest of a longer name.
        record.bytes()[72] = 0xAB;  // the unused byte after the field
        record.SetText(cfg::kWordListName, cfg::kWordListNameWidth, c.input);
        EXPECT_EQ(record.Text(cfg::kWordListName, cfg::kWordListNameWidth), c.expected);
        EXPECT_EQ(record.bytes()[72], 0xAB);
    }
}

// The two programs form the name differently. The tutor cuts the user's name to eight characters,
// looks for "default" in any capitals in the program directory, and gives an empty name if the
// user or the data directory is empty. The processor joins data directory, full name and ".CFG" as
// they are. Neither adds a backslash, so "D:" gives "D:Christop.CFG".
TEST(ConfigFileName, TutorAndProcessor) {
    struct Case {
        std::string user, data, program, tutor, processor;
        const char* note;
    };
    const Case cases[] = {
        {"Mary", "D:\\DATA\\", "C:\\LEXI\\", "D:\\DATA\\Mary.CFG", "D:\\DATA\\Mary.CFG", "data"},
        {"Default", "D:\\", "C:\\LEXI\\", "C:\\LEXI\\Default.CFG", "D:\\Default.CFG",
         "the default user's is in the program directory (the tutor's only)"},
        {"DEFAULT", "D:\\", "C:\\", "C:\\DEFAULT.CFG", "D:\\DEFAULT.CFG", "capitals"},
        {"default", "D:\\", "C:\\", "C:\\default.CFG", "D:\\default.CFG", "small letters"},
        {"Defaults", "D:\\", "C:\\", "D:\\Defaults.CFG", "D:\\Defaults.CFG", "not default"},
        {"Christopher", "D:", "C:", "D:Christop.CFG", "D:Christopher.CFG", "11 characters"},
        {"", "D:", "C:", "", "D:.CFG", "no user: the tutor forms no name"},
        {"Mary", "", "C:", "", "Mary.CFG", "no data directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        LaunchBlock block;
        block.user_name = c.user;
        block.data_directory = c.data;
        block.program_directory = c.program;
        EXPECT_EQ(TutorConfigFileName(block), c.tutor);
        EXPECT_EQ(ProcessorConfigFileName(block), c.processor);
    }
}

struct ConfigFileTest : ::testing::Test {
    // The body runs after all members are built, so folder is ready although it is declared last.
    // The reference pc, however, needs headless declared before it.
    ConfigFileTest() { pc.disk().MapDrive('C', folder.path()); }
    machine::testing::HeadlessPc headless;
    platform::Pc& pc = headless.pc;
    platform::testing::TestFolder folder;
};

TEST_F(ConfigFileTest, MissingFileReadsAsZeroAndStaysMissing) {
    const ConfigRecord record = ReadConfigRecord(pc, "Mary.CFG");
    EXPECT_EQ(record.bytes(), ConfigRecord().bytes());
    EXPECT_FALSE(folder.Has("MARY.CFG")) << "reading makes no empty file to trip the next run";
}

TEST_F(ConfigFileTest, ReadingSaysWhatTheFileHolds) {
    // These sizes mark the limits: extra bytes after the record still count as whole, while a
    // single missing byte makes it short.
    folder.Put("WHOLE.CFG", std::string(ConfigRecord::kSize + 5, 'x'));
    folder.Put("EMPTY.CFG", "");
    folder.Put("SHORT.CFG", std::string(ConfigRecord::kSize - 1, 'x'));
    folder.MakeFolder("FOLDER.CFG");
    struct Case {
        const char* name;
        RecordState state;
        // An empty or short file is no disk error, since the read itself went through; only the
        // state tells it from a whole one.
        platform::DiskError error;
    };
    const Case cases[] = {
        {"whole.cfg", RecordState::kWhole, platform::DiskError::kNone},
        {"EMPTY.CFG", RecordState::kEmpty, platform::DiskError::kNone},
        {"SHORT.CFG", RecordState::kShort, platform::DiskError::kNone},
        {"FOLDER.CFG", RecordState::kUnreadable, platform::DiskError::kNotAFile},
        {"MISSING.CFG", RecordState::kMissing, platform::DiskError::kNotFound},
        {"NOFOLDER\\MARY.CFG", RecordState::kMissing, platform::DiskError::kNotFound},
        {"", RecordState::kMissing, platform::DiskError::kBadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordRead read = LoadConfigRecord(pc, c.name);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.error, c.error);
    }
    EXPECT_TRUE(LoadConfigRecord(pc, "WHOLE.CFG").writable);
    EXPECT_FALSE(LoadConfigRecord(pc, "FOLDER.CFG").writable);
}

// The record goes back through a whole-file replace: a kill at any step of the write leaves
// the old record or the new one, never a mixture or an empty file.
TEST_F(ConfigFileTest, AKillAtAnyStepOfTheWriteLeavesAWholeRecord) {
    const std::string old_bytes(ConfigRecord::kSize, 'o');
    ConfigRecord changed;
    changed.bytes().fill('n');
    const std::string new_bytes(ConfigRecord::kSize, 'n');
    bool written = false;
    // Each round kills the write one step later. Once the number is beyond the last step, the hook
    // no longer fires, the write succeeds and the loop ends; the limit of 100 stops it if that
    // never happens.
    for (int at = 1; !written && at < 100; ++at) {
        SCOPED_TRACE("kill at step " + std::to_string(at));
        // The old record is put back for every round, but anything else a killed write left in the
        // folder stays, so later rounds must cope with it.
        folder.Put("ANN.CFG", old_bytes);
        machine::testing::HeadlessPc fresh;
        fresh.pc.disk().MapDrive('C', folder.path());
        int step = 0;
        fresh.pc.disk().SetFaultHook([&](platform::DiskStep) {
            return ++step == at ? platform::FaultAction::kKill : platform::FaultAction::kGoOn;
        });
        written = static_cast<bool>(WriteConfigRecord(fresh.pc, "ann.cfg", changed));
        const std::string now = folder.Get("ANN.CFG");
        // The old record is all 'o' and the new one all 'n', so a mixture or a cut-off file equals
        // neither.
        EXPECT_TRUE(now == old_bytes || now == new_bytes);
    }
    EXPECT_TRUE(written) << "a run without a kill writes the record";
}

TEST_F(ConfigFileTest, ShortFileAndNonsenseValues) {
    std::string bytes(100, '\xFF');
    folder.Put("MARY.CFG", bytes);
    const ConfigRecord record = ReadConfigRecord(pc, "mary.cfg");
    // The 100 bytes that exist are used, not thrown away with the missing rest: 0xFF twice is -1,
    // and the words per set at byte 128 read as zero.
    EXPECT_EQ(record.Int(cfg::kPlainMode), -1);
    EXPECT_EQ(record.Int(cfg::kWordsPerSet), 0) << "past the short file: zero";
    EXPECT_EQ(record.Text(cfg::kWordListName, 12), std::string(12, '\xFF'));
}

TEST_F(ConfigFileTest, WriteKeepsEveryByteAndReachesTheShortName) {
    std::string bytes(ConfigRecord::kSize, '\0');
    // Multiplying by 7 gives a sequence that repeats only after 256 bytes, so a byte that is lost,
    // moved or changed shows.
    for (int i = 0; i < ConfigRecord::kSize; ++i) bytes[i] = static_cast<char>(i * 7);
    folder.Put("CHRISTOP.CFG", bytes + "tail");
    // The name has eleven characters before the dot, and the disk finds the file under its first
    // eight.
    ConfigRecord record = ReadConfigRecord(pc, "Christopher.CFG");
    record.SetText(cfg::kWordListName, cfg::kWordListNameWidth, "NEW.LST");
    ASSERT_TRUE(WriteConfigRecord(pc, "Christopher.CFG", record));
    std::string expected = bytes;
    expected.replace(60, 12, "NEW.LST     ");
    // Only the twelve bytes of the name may differ. The bytes after the record are not part of
    // ConfigRecord, so the write has to carry them over from the old file.
    EXPECT_EQ(folder.Get("CHRISTOP.CFG"), expected + "tail");
    EXPECT_FALSE(folder.Has("CHRISTOPHER.CFG"));
}

TEST_F(ConfigFileTest, UnreachableFiles) {
    EXPECT_EQ(ReadConfigRecord(pc, "").bytes(), ConfigRecord().bytes());
    EXPECT_EQ(ReadConfigRecord(pc, "NOFOLDER\\MARY.CFG").bytes(), ConfigRecord().bytes());
    // Only drive C is mapped, so Q: leads nowhere, and the read gives a zero record as for a
    // missing file.
    EXPECT_EQ(ReadConfigRecord(pc, "Q:MARY.CFG").bytes(), ConfigRecord().bytes());
    // A write does not create the missing folder; it fails and says so.
    EXPECT_FALSE(WriteConfigRecord(pc, "NOFOLDER\\MARY.CFG", ConfigRecord()));
    EXPECT_FALSE(WriteConfigRecord(pc, "", ConfigRecord()));
}

}  // namespace
}  // namespace shared
