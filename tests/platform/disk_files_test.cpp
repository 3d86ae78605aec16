// Text files by lines, record files and whole appends, including writes that fail part way.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/disk.h"
#include "tests/platform/disk_test_folder.h"

namespace platform {
namespace {

using testing::TestFolder;

// Checks the disk's readers and writers against the bytes really in the host folder. The fixture
// maps drive C to a test folder; a test puts raw bytes there and reads them through the disk, or
// writes through the disk and fetches the bytes back. Lines does the first for whole text files,
// while FileSizeLimit makes a write stop part way so that a test can see what is left behind.
struct DiskFilesTest : ::testing::Test {
    DiskFilesTest() { disk.MapDrive('C', folder.path()); }
    std::vector<std::string> Lines(const std::string& bytes) {
        folder.Put("IN.TXT", bytes);
        std::vector<std::string> lines;
        auto reader = disk.OpenRead("in.txt");
        // ASSERT_TRUE returns without a value, which a function returning a vector cannot do,
        // hence the expectation and the separate return.
        EXPECT_TRUE(reader);
        if (!reader) return lines;
        for (std::string line; reader->ReadLine(line);) lines.push_back(line);
        EXPECT_FALSE(reader->failed());
        // Positions count from 1, so a file read to its end stands at size + 1; an empty one
        // stands at 1.
        EXPECT_EQ(reader->position(), reader->size() + 1) << "every byte consumed";
        return lines;
    }
    TestFolder folder;
    Disk disk;
};

// Makes writes past `bytes` fail (as on a full disk) for the life of the object.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights. The limit holds for the whole process, so tests
        // keep the object in a short block.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

TEST_F(DiskFilesTest, LineEnds) {
    using Lines_ = std::vector<std::string>;
    struct Case {
        std::string input;
        Lines_ expected;
        const char* note;
    };
    // The length is given because a string made from the literal alone would end at the NUL.
    const std::string nul_line("a\0b", 3);
    const Case cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}, "CR LF"},
        {"one\ntwo\n", {"one", "two"}, "LF"},
        {"one\rtwo\r", {"one", "two"}, "lone CR"},
        {"one\r\ntwo", {"one", "two"}, "missing last line end"},
        {"one\n\r\n\rtwo", {"one", "", "", "two"}, "empty lines of each kind"},
        {"\r\n", {""}, "one empty line"},
        {"", {}, "empty file"},
        {nul_line + "\r\n", {nul_line}, "NUL bytes kept"},
        {"one\n\rtwo", {"one", "", "two"}, "LF CR is two line ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Lines(c.input), c.expected);
    }
    // 200000 bytes is more than three blocks of 65536, so the line has to be joined from four.
    const std::string long_line(200000, 'x');
    EXPECT_EQ(Lines(long_line + "\r\nend"), (Lines_{long_line, "end"}));
    // The host file is read in blocks of 64 KiB: a CR LF split between two is still one end.
    for (size_t length = 65534; length <= 65536; ++length) {
        SCOPED_TRACE(length);
        const std::string line(length, 'x');
        EXPECT_EQ(Lines(line + "\r\nend"), (Lines_{line, "end"}));
        // With a lone CR as the block's last byte, the reader must look into the next block and
        // still keep the "e" it finds there.
        EXPECT_EQ(Lines(line + "\rend"), (Lines_{line, "end"}));
    }
}

TEST_F(DiskFilesTest, OverLongLinesComeInPiecesThatKeepWordsWhole) {
    folder.Put("IN.TXT", "cat dog bird\r\nabcdefghij\r\nok");
    auto reader = disk.OpenRead("IN.TXT");
    ASSERT_TRUE(reader);
    std::vector<std::string> pieces;
    std::vector<bool> continues;
    for (std::string line; reader->ReadLine(line, 6);) {
        pieces.push_back(line);
        continues.push_back(reader->line_continues());
    }
    // Pieces end after their last blank; a word longer than a piece is cut where it must be.
    EXPECT_EQ(pieces, (std::vector<std::string>{"cat ", "dog ", "bird", "abcdef", "ghij", "ok"}));
    // The flag belongs to the piece just read and is true while more of the same line follows:
    // "abcdef" has it, "ghij" ends its line and does not.
    EXPECT_EQ(continues, (std::vector<bool>{true, true, false, true, false, false}));
}

TEST_F(DiskFilesTest, OverLongLinesCutAfterTheCharactersGivenAndDropTheTailOfALongRun) {
    platform::TextReader::CutCharacters commas{};
    commas[static_cast<unsigned char>(',')] = true;
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
        const char* note;
    };
    // With a table given, a run without a cut character loses what is past the limit:
    // "abcdefghij,k" gives "abcdef", skips "ghij" and goes on at the comma. Without a table, the
    // test above gets "ghij" as a piece.
    const Case cases[] = {
        {"ab,cd,efg\r\nok", {"ab,cd,", "efg", "ok"}, "cut after the last comma"},
        {",,,,,abcd", {",,,,,", "abcd"}, "a word after a run of commas stays whole"},
        {"a bcdefghi,j", {"a bcde", ",j"}, "a blank is no cut character here"},
        {"abcdefghij,k\r\nok", {"abcdef", ",k", "ok"}, "the tail of a run is dropped"},
        {"abcdefghij\r\nok", {"abcdef", "", "ok"}, "and so is one up to the line end"},
        {"abcdefghij", {"abcdef"}, "or to the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        folder.Put("IN.TXT", c.text);
        auto reader = disk.OpenRead("IN.TXT");
        ASSERT_TRUE(reader);
        std::vector<std::string> pieces;
        for (std::string line; reader->ReadLine(line, 6, &commas);) pieces.push_back(line);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST_F(DiskFilesTest, PositionFollowsTheReading) {
    folder.Put("IN.TXT", "ab\r\ncd\re");
    auto reader = disk.OpenRead("IN.TXT");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->size(), 8);
    std::string line;
    ASSERT_TRUE(reader->ReadLine(line));
    // Four bytes, "ab" and CR LF, are read, so the next is byte 5. After "cd" and its CR it is
    // byte 8, the "e".
    EXPECT_EQ(reader->position(), 5);
    ASSERT_TRUE(reader->ReadLine(line));
    EXPECT_EQ(reader->position(), 8) << "the byte after a lone CR is not yet read";
}

TEST_F(DiskFilesTest, OpeningForReadingNeedsAFile) {
    folder.MakeFolder("SUB");
    EXPECT_FALSE(disk.OpenRead("MISSING.TXT"));
    EXPECT_FALSE(disk.OpenRead("SUB"));
}

TEST_F(DiskFilesTest, WritesAndAppendsEndLinesWithCrLf) {
    {
        auto writer = disk.OpenWrite("out.txt");
        ASSERT_TRUE(writer);
        EXPECT_TRUE(writer->WriteLine("first"));
        EXPECT_TRUE(writer->Close());
    }
    {
        auto writer = disk.OpenAppend("OUT.TXT");
        ASSERT_TRUE(writer);
        EXPECT_TRUE(writer->WriteLine("second"));
        // Write adds no line end, and the byte above 127 must arrive unchanged. This writer is not
        // closed by hand: its bytes must be in the file once the block ends.
        EXPECT_TRUE(writer->Write("\x82"));
    }
    EXPECT_EQ(folder.Get("OUT.TXT"), "first\r\nsecond\r\n\x82");
    EXPECT_FALSE(folder.Has("out.txt"));
}

TEST_F(DiskFilesTest, RecordFileIsCreatedAndReadsZeroPastTheEnd) {
    {
        auto records = disk.OpenRecords("user.dat", 4);
        ASSERT_TRUE(records);
        std::string record;
        ASSERT_TRUE(records->Read(1, record));
        EXPECT_EQ(record, std::string(4, '\0'));
        // Records count from 1, so this one fills bytes 5 to 8 while record 1 is still unwritten.
        EXPECT_TRUE(records->Write(2, "abcd"));
        EXPECT_TRUE(records->Write(1, "xy")) << "a short record is padded";
        EXPECT_TRUE(records->Close());
    }
    EXPECT_EQ(folder.Get("USER.DAT"), std::string("xy\0\0abcd", 8));

    folder.Put("SHORT.CFG", "abc");
    auto records = disk.OpenRecords("Short.Cfg", 6);
    ASSERT_TRUE(records);
    std::string record;
    ASSERT_TRUE(records->Read(1, record));
    EXPECT_EQ(record, std::string("abc\0\0\0", 6));
    EXPECT_EQ(folder.Get("SHORT.CFG"), "abc") << "reading changes nothing";
}

TEST_F(DiskFilesTest, RecordWriteThatFailsPartWayIsUndone) {
    folder.Put("SCORES.DAT", std::string(10, 'a'));
    auto records = disk.OpenRecords("SCORES.DAT", 10);
    ASSERT_TRUE(records);
    {
        // Record 2 would fill bytes 11 to 20, so only five of its bytes fit under 15. Record 1
        // ends at byte 10 and can still be written.
        FileSizeLimit limit(15);
        EXPECT_FALSE(records->Write(2, std::string(10, 'b')));
        EXPECT_TRUE(records->Write(1, std::string(20, 'c'))) << "a long record is cut";
    }
    records->Close();
    // Ten bytes show both that the part of record 2 was removed and that the long record did not
    // run on past its own place.
    EXPECT_EQ(folder.Get("SCORES.DAT"), std::string(10, 'c'));
}

TEST_F(DiskFilesTest, AppendWholeCutsBackAPartialAppend) {
    folder.Put("LOG.ERR", "old\r\n");
    {
        // LOG.ERR holds 5 bytes, so three of the ten appended fit; in the new file eight do. Both
        // appends thus fail after a start.
        FileSizeLimit limit(8);
        EXPECT_FALSE(disk.AppendWhole("log.err", "too long\r\n"));
        EXPECT_FALSE(disk.AppendWhole("NEW.ERR", "too long\r\n"));
    }
    EXPECT_EQ(folder.Get("LOG.ERR"), "old\r\n");
    EXPECT_FALSE(folder.Has("NEW.ERR")) << "a file made for the append goes again";
    EXPECT_TRUE(disk.AppendWhole("log.err", "more\r\n"));
    EXPECT_EQ(folder.Get("LOG.ERR"), "old\r\nmore\r\n");
}

}  // namespace
}  // namespace platform
