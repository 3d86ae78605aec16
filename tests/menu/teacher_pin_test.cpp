// The teacher PIN's stored form: which hashes are taken, how long a wrong PIN makes the next try
// wait, and the PIN of an older LEXI.INI moving into the installation's own file.
#include "menu/teacher_pin.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>

#include "tests/machine/drive_fixture.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

// A hash as Store makes it, for the PIN 1234.
constexpr const char* kOurHash =
    "$argon2id$v=19$m=65536,t=2,p=1$3s2oZzM0PtN1mx3pHdOE8w$"
    "I6rwyJYCOgNzSNEcTXn3O3rmAeMsiI2r8mAKcy9hwQo";

// PinHashProblem answers with an empty string for a hash it takes and with a reason otherwise.
// Each refused Argon2 string departs from kOurHash in one place, so a failing case points at one
// check. The costs stand in the string itself, m in KiB: ours is 65536, or 64 MiB, and 4194304 is
// 4 GiB.
TEST(PinHash, OnlyHashesCloseToOursAreTaken) {
    // The same salt and hash as in kOurHash, so that the cases built on it differ from it in the
    // kind or the costs alone.
    const std::string salt_and_hash =
        "$3s2oZzM0PtN1mx3pHdOE8w$I6rwyJYCOgNzSNEcTXn3O3rmAeMsiI2r8mAKcy9hwQo";
    const struct {
        std::string hash;
        bool taken;
        const char* note;
    } cases[] = {
        {kOurHash, true, "what Store writes"},
        {"$argon2id$v=19$m=131072,t=4,p=1" + salt_and_hash, true, "twice our memory and passes"},
        {"$argon2id$v=19$m=65536,t=4294967295,p=1" + salt_and_hash, false, "passes for ever"},
        {"$argon2id$v=19$m=4194304,t=2,p=1" + salt_and_hash, false, "4 GiB a try"},
        {"$argon2id$v=19$m=65536,t=0,p=1" + salt_and_hash, false, "no pass"},
        {"$argon2id$v=19$m=65536,t=2,p=4" + salt_and_hash, false, "lanes we never use"},
        {"$argon2id$v=19$m=99999999999,t=2,p=1" + salt_and_hash, false, "a number past any int"},
        {"$argon2i$v=19$m=65536,t=2,p=1" + salt_and_hash, false, "another kind of Argon2"},
        {"$argon2id$v=19$m=65536,t=2,p=1$3s2oZzM0PtN1mx3pHdOE8w$I6rwyJ", false, "hash cut short"},
        {std::string(kOurHash) + "x", false, "a character too many"},
        {"$argon2id$v=19$m=65536,t=2,p=1$3s2oZzM0PtN1mx3p*dOE8w$I6rwyJYCOgNzSNEcTXn3O3rmAeMsiI2r8m"
         "AKcy9hwQo",
         false, "no base64 salt"},
        {"1234", false, "a PIN written by hand"},
        {"garbage$$$", false, "garbage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const std::string problem = PinHashProblem(c.hash);
        EXPECT_EQ(problem.empty(), c.taken) << problem;
    }
}

TEST(PinHash, TheHashLibsodiumWritesTodayIsTaken) {
    // sodium_init gives 0 the first time and 1 when the library is already set up; a negative
    // number alone is a failure.
    ASSERT_GE(sodium_init(), 0);
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits are two passes and 64 MiB, the costs in kOurHash. The salt is random,
    // so the string differs from run to run and its form is what gets checked. The length 4 leaves
    // out the closing zero.
    ASSERT_EQ(crypto_pwhash_str(out, "5678", 4, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    EXPECT_EQ(PinHashProblem(out), "") << out;
}

// From the third failure the wait is 2 to the power of failures minus 3: 5 failures give 4
// seconds, 7 give 16, and 8 would give 32 but are held to 30. The count of a million shows that
// the doubling does not overflow on the way to the cap.
TEST(PinWait, ThreeTriesAreFreeThenTheWaitDoublesToHalfAMinute) {
    const struct {
        int failures, seconds;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 4}, {7, 16}, {8, 30}, {9, 30}, {1000000, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        EXPECT_EQ(PinWaitSeconds(c.failures), c.seconds);
    }
}

TEST(PinWait, CivilSecondsCountAcrossMonthsAndLeapDays) {
    EXPECT_EQ(CivilSeconds({1970, 1, 1, 0, 0, 0}), 0);
    // 2024 is a leap year, so February 29 lies between the two dates and makes it two days.
    EXPECT_EQ(CivilSeconds({2024, 3, 1, 0, 0, 0}) - CivilSeconds({2024, 2, 28, 0, 0, 0}),
              2 * 86400);
    // The fraction of a second is dropped: 59.5 counts as 59, which leaves 1. Rounded up it would
    // give 0.
    EXPECT_EQ(CivilSeconds({2026, 1, 1, 0, 0, 0}) - CivilSeconds({2025, 12, 31, 23, 59, 59.5}), 1);
}

class PinFileTest : public machine::testing::DriveTest {};

TEST_F(PinFileTest, TheOlderFilesPinMovesOverAndALearnerLexiKeepsHerSettings) {
    // With LEXI.CFG there, Lexi is a learner too, and LEXI.INI holds her settings as well as the
    // old PIN. The pin_hash line alone may leave it.
    Write("LEXI.CFG", std::string(1024, '\0'));
    Write("LEXI.INI", "name=Lexi\r\npin_hash=" + std::string(kOurHash) + "\r\nspeech=on\r\n");
    TeacherPin pin;
    pin.Load(machine_.pc, "C:\\");
    EXPECT_TRUE(pin.is_set());
    EXPECT_FALSE(pin.damaged());
    EXPECT_EQ(Read("LEXI$.INI"), "pin_hash=" + std::string(kOurHash) + "\r\n");
    EXPECT_EQ(Read("LEXI.INI"), "name=Lexi\r\nspeech=on\r\n");

    // Taken over once: a PIN removed afterwards is not brought back by the older file.
    Write("LEXI.INI", "pin_hash=" + std::string(kOurHash) + "\r\n");
    // An empty PIN given to Store removes the PIN, and an empty answer means that it was saved.
    ASSERT_EQ(pin.Store(machine_.pc, ""), "");
    TeacherPin again;
    again.Load(machine_.pc, "C:\\");
    EXPECT_FALSE(again.is_set());
}

TEST_F(PinFileTest, AnOlderFileThatHeldOnlyThePinGoes) {
    Write("LEXI.INI", "pin_hash=" + std::string(kOurHash) + "\r\n");
    TeacherPin pin;
    pin.Load(machine_.pc, "C:\\");
    EXPECT_TRUE(pin.is_set());
    EXPECT_FALSE(fs::exists(folder_ / "LEXI.INI"));
    EXPECT_TRUE(fs::exists(folder_ / "LEXI$.INI"));
}

TEST_F(PinFileTest, WrongTriesAndTheirWaitAreKeptBesideTheHash) {
    Write("LEXI$.INI", "pin_hash=" + std::string(kOurHash) + "\r\n");
    TeacherPin pin;
    pin.Load(machine_.pc, "C:\\");
    // The clock stands still between these tries, and each is counted although a wait is running.
    // The wait is that of the fourth failure, 2 seconds, not the sum of the waits before it.
    for (int i = 0; i < 4; ++i) pin.CountTry(machine_.pc, false);
    EXPECT_EQ(pin.SecondsToWait(machine_.pc), 2);

    // A second object knows nothing but what the file holds, as after a restart, so leaving the
    // program does not shorten the wait.
    TeacherPin restarted;
    restarted.Load(machine_.pc, "C:\\");
    EXPECT_EQ(restarted.failures(), 4);
    EXPECT_EQ(restarted.SecondsToWait(machine_.pc), 2);
    machine_.pc.clock().Advance(2.5);
    EXPECT_EQ(restarted.SecondsToWait(machine_.pc), 0);

    // A right PIN takes the count and the wait out of the file and leaves the hash line as it was.
    restarted.CountTry(machine_.pc, true);
    EXPECT_EQ(Read("LEXI$.INI"), "pin_hash=" + std::string(kOurHash) + "\r\n");
}

TEST_F(PinFileTest, AWaitFarInTheFutureIsCutToTheLongest) {
    // A clock set back after a wrong try can leave such a date. Without the cut the teacher would
    // be kept out for decades.
    Write("LEXI$.INI", "pin_hash=" + std::string(kOurHash) +
                           "\r\npin_failures=12\r\npin_wait_until=2099-01-01 00:00:00\r\n");
    TeacherPin pin;
    pin.Load(machine_.pc, "C:\\");
    EXPECT_EQ(pin.SecondsToWait(machine_.pc), kLongestPinWaitSeconds);
}

// A settings file that is there but gives an input error when read (a failing stick, a share
// gone bad) may hold a PIN: it must neither open the teacher's screen to anyone nor be replaced
// by a file made from nothing, which would drop the PIN for good.
TEST_F(PinFileTest, ASettingsFileThatCannotBeReadKeepsThePinAndTheFile) {
    // On Linux this file opens, but reading it from the start gives an input error, since nothing
    // is mapped at address 0. Taking away read permission would not do the same for root.
    fs::create_symlink("/proc/self/mem", folder_ / "LEXI$.INI");
    TeacherPin pin;
    pin.Load(machine_.pc, "C:\\");
    // No hash is known here, yet the PIN counts as set, and Matches has nothing that a PIN could
    // agree with.
    EXPECT_TRUE(pin.is_set());
    EXPECT_FALSE(pin.unreadable().empty());
    EXPECT_FALSE(pin.Matches("1234"));
    EXPECT_NE(pin.Store(machine_.pc, "5678").find("LEXI$.INI could not be read"),
              std::string::npos);
    pin.CountTry(machine_.pc, false);
    // A file written anew and renamed into place would have replaced the link, so the link still
    // being there shows that neither Store nor CountTry did that.
    EXPECT_TRUE(fs::is_symlink(folder_ / "LEXI$.INI"));
    EXPECT_FALSE(fs::exists(folder_ / "LEXI.INI"));
}

}  // namespace
}  // namespace menu
