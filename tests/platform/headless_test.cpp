// The headless backend as scripts and tests use it: keys typed like a person, the virtual
// clock, dumps, and the loud end when the program waits for keys that never come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/headless/key_script.h"
#include "platform/clipboard.h"
#include "platform/options.h"
#include "platform/session.h"

namespace platform {
namespace {

using Kind = KeyToken::Kind;

TEST(KeyScript, ParsesEveryKindOfToken) {
    std::vector<KeyToken> tokens;
    std::string error;
    // A quoted text becomes one key per character, blanks included, while a bare character stands
    // for itself. The script is UTF-8, but its keys come out in code page 437.
    ASSERT_TRUE(ParseKeyScript(R"(3 , "ca t" ENTER F10 SHIFT-TAB WAIT 18 UNTIL "Set #1" SNAP é)",
                               tokens, error))
        << error;
    // Extended keys are two bytes, NUL and a scan code. They need the explicit length, since a
    // string built from the bare literal would end at the NUL and be empty.
    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Key, "3"},
        {Kind::Key, ","},
        {Kind::Key, "c"},
        {Kind::Key, "a"},
        {Kind::Key, " "},
        {Kind::Key, "t"},
        {Kind::Key, "\r"},
        {Kind::Key, std::string("\0D", 2)},
        {Kind::Key, std::string("\0\x0f", 2)},
        {Kind::Wait, ""},
        {Kind::Until, ""},
        {Kind::Snap, ""},
        {Kind::Key, "\x82"},  // e acute in code page 437
    };
    // Must stop the test on a mismatch, because the loop and the checks after it index tokens by
    // position.
    ASSERT_EQ(tokens.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].kind, expected[i].first);
        if (expected[i].first == Kind::Key) {
            EXPECT_EQ(tokens[i].key, expected[i].second);
        }
    }
    EXPECT_EQ(tokens[9].wait_ticks, 18);
    EXPECT_EQ(tokens[10].text, "Set #1");
}

TEST(KeyScript, RejectsMalformedScripts) {
    // Among these, a bare word of two letters is neither a key name nor a quoted text, UNTIL and
    // PASTE need quotes, click positions count from 1, and the long numbers do not fit in 32 bits.
    const char* bad[] = {
        "FOO",   "\"open",    "WAIT",        "WAIT x",    "WAIT 99999999999", "UNTIL text",
        "ab",    "CLICK",     "CLICK 3",     "CLICK 0 5", "CLICK x 5",        "CLICK 3 99999999999",
        "PASTE", "PASTE cat", "PASTE \"open"};
    for (const char* script : bad) {
        SCOPED_TRACE(script);
        // Fresh for each script, so an error left by the one before cannot satisfy the check.
        std::vector<KeyToken> tokens;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(script, tokens, error));
        EXPECT_FALSE(error.empty());
    }
}

struct RunOutput {
    SessionResult result;
    std::string screen_text;
    std::string sound_log;
};

// Reads in binary so that line ends stay as written. A file that cannot be opened gives an empty
// string, so a missing log looks the same as an empty one.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program in this process with its files in a temporary folder, and returns what it left
// there. The folder carries the test's name, which keeps different tests apart; two runs within
// one test use the same folder one after the other.
RunOutput RunHeadless(const std::string& keys, const ProgramMain& program) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("headless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    PlatformOptions options;
    options.headless = true;
    // A fixed start makes the times that a program prints the same on every run.
    options.clock_start = CivilTime{2026, 1, 5, 10, 0, 0};
    options.keys = keys;
    options.screen_text_path = (dir / "screen.txt").string();
    options.sound_log_path = (dir / "sound.txt").string();
    options.drives.emplace_back('C', dir.string());
    RunOutput run;
    run.result = RunInProcess(options, std::make_unique<HeadlessHost>(options), program, {});
    // Read after the run has returned, since the final dump is written as it ends, and before the
    // folder goes.
    run.screen_text = ReadAll(dir / "screen.txt");
    run.sound_log = ReadAll(dir / "sound.txt");
    // Needed for tests that run twice: screen text is appended, so a second run would otherwise
    // find the first one's dumps in its file.
    std::filesystem::remove_all(dir);
    return run;
}

TEST(HeadlessHost, TypesKeysInOrderAndAFlushBeforeTheirMomentLosesNone) {
    std::string taken;
    RunOutput run = RunHeadless("a b c", [&](Pc& pc, const std::vector<std::string>&) {
        for (int i = 0; i < 3; ++i) {
            taken += pc.WaitKey();
            // Drops whatever is waiting. If the script's keys were all queued at the start, the
            // first flush would take b and c with it.
            pc.FlushKeys();  // as the tutor does after every move
        }
        return 0;
    });
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(taken, "abc");
}

TEST(HeadlessHost, AClickComesInItsTurnAndWaitsToBeTaken) {
    std::vector<KeyToken> tokens;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("CLICK 18 13", tokens, error)) << error;
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, Kind::Click);
    EXPECT_EQ(tokens[0].column, 18);
    EXPECT_EQ(tokens[0].row, 13);

    std::string seen;
    RunOutput run = RunHeadless("a CLICK 7 3 b", [&](Pc& pc, const std::vector<std::string>&) {
        seen += pc.WaitKey();
        // The key after the click waits until the click is taken, however long that is.
        for (int i = 0; i < 100; ++i) {
            EXPECT_FALSE(pc.KeyWaiting());
            pc.Idle();
        }
        const std::optional<PointerEvent> click = pc.TakePointer();
        // If no click came, nothing is added, and the comparison at the end fails with the click
        // missing.
        if (click)
            seen +=
                " click " + std::to_string(click->column) + "," + std::to_string(click->row) + " ";
        seen += pc.WaitKey();
        return 0;
    });
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(seen, "a click 7,3 b");
}

// PASTE sets the clipboard as the key comes, so that each paste of a script finds its own text
// however far ahead the script was read; CTRL-V pastes what the run's clipboard holds.
TEST(HeadlessHost, APasteSetsTheClipboardWithItsCtrlVAndCtrlVAloneKeepsIt) {
    std::vector<KeyToken> tokens;
    std::string error;
    // The quoted text may span lines and holds escaped quotes. It stays UTF-8 in the token, unlike
    // typed keys, which are code page 437; the key that goes with it is CTRL-V, 0x16.
    ASSERT_TRUE(ParseKeyScript("PASTE \"été\nsecond \\\"line\\\"\" CTRL-V", tokens, error))
        << error;
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, Kind::Paste);
    EXPECT_EQ(tokens[0].key, "\x16");
    EXPECT_EQ(tokens[0].text, "\xc3\xa9t\xc3\xa9\nsecond \"line\"");
    EXPECT_EQ(tokens[1].kind, Kind::Key);
    EXPECT_EQ(tokens[1].key, "\x16");

    std::vector<std::string> seen;
    RunOutput run = RunHeadless(
        "PASTE \"one\" PASTE \"two\" CTRL-V a", [&](Pc& pc, const std::vector<std::string>&) {
            EXPECT_TRUE(pc.clipboard().empty()) << "no clipboard before the first paste";
            for (int i = 0; i < 4; ++i) {
                const std::string key = pc.WaitKey();
                // The clipboard is read right after each key. Setting both texts when the script
                // was read would make the first paste show "two". The third CTRL-V has no text of
                // its own and finds "two" still there.
                seen.push_back(key == "\x16" ? "paste " + pc.clipboard().utf8() : key);
            }
            return 0;
        });
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"paste one", "paste two", "paste two", "a"}));
}

TEST(Clipboard, KeepsABoundedTextCutAtALineEndOrACharacter) {
    Clipboard clipboard;
    clipboard.Set("cat\r\ndog");
    EXPECT_EQ(clipboard.utf8(), "cat\r\ndog");
    EXPECT_FALSE(clipboard.was_cut());

    // Eleven bytes too long: capacity - 10 letters, a line end and 20 more letters. The cut goes
    // back to the line end and keeps it, which leaves capacity - 9 bytes.
    const std::string lines =
        std::string(Clipboard::kCapacityBytes - 10, 'a') + "\nbbbbbbbbbbbbbbbbbbbb";
    clipboard.Set(lines);
    EXPECT_TRUE(clipboard.was_cut());
    EXPECT_EQ(clipboard.utf8(), lines.substr(0, Clipboard::kCapacityBytes - 9))
        << "cut after the last whole line";

    // One line of two-byte letters, the cut falling inside one of them.
    std::string accents = "x";
    while (accents.size() <= Clipboard::kCapacityBytes) accents += "\xc3\xa9";
    clipboard.Set(accents);
    EXPECT_TRUE(clipboard.was_cut());
    EXPECT_EQ(clipboard.utf8().size(), Clipboard::kCapacityBytes - 1);
    EXPECT_EQ(clipboard.Cp437Text().size(), (Clipboard::kCapacityBytes - 2) / 2 + 1)
        << "no torn letter at the end";
    EXPECT_EQ(clipboard.Cp437Text().substr(0, 3), "x\x82\x82");

    clipboard.Clear();
    EXPECT_TRUE(clipboard.empty());
    EXPECT_FALSE(clipboard.was_cut());
}

TEST(HeadlessHost, TheRunsClipboardComesFromTheClipboardOption) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("clipboard-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        out << "ant\r\nbee\r\n";
    }
    const ParsedCommandLine parsed =
        ParseCommandLine({"--headless", "--clipboard", file.string(), "--keys", "CTRL-V"});
    ASSERT_EQ(parsed.error, "");
    ASSERT_TRUE(parsed.platform.clipboard);
    // The option already holds the file's text, not its path, so the file is read while the
    // command line is parsed. The CR LF pairs stay as they are.
    EXPECT_EQ(*parsed.platform.clipboard, "ant\r\nbee\r\n");
    std::string pasted;
    RunInProcess(parsed.platform, std::make_unique<HeadlessHost>(parsed.platform),
                 [&](Pc& pc, const std::vector<std::string>&) {
                     if (pc.WaitKey() == "\x16") pasted = pc.clipboard().utf8();
                     return 0;
                 },
                 {});
    EXPECT_EQ(pasted, "ant\r\nbee\r\n");
    // Removed before the loop below on purpose: the same path now serves as the file that does not
    // exist, and its folder as one that is no file at all.
    std::filesystem::remove(file);

    for (const std::string& unreadable : {file.string(), file.parent_path().string()}) {
        SCOPED_TRACE(unreadable);
        const ParsedCommandLine refused = ParseCommandLine({"--clipboard", unreadable});
        // The message has to name the option, so that the user can see which argument was refused.
        EXPECT_NE(refused.error.find("--clipboard"), std::string::npos) << refused.error;
    }
}

TEST(HeadlessHost, WaitLetsClockTicksPassBeforeTheNextKey) {
    double before = 0, after = 0;
    RunHeadless("x WAIT 182 y", [&](Pc& pc, const std::vector<std::string>&) {
        pc.WaitKey();
        before = pc.clock().Elapsed();
        pc.WaitKey();
        after = pc.clock().Elapsed();
        return 0;
    });
    // 182 ticks at 18.2065 a second are about 10 seconds of the virtual clock. The half second
    // allowed above that covers the typing of the key itself.
    EXPECT_GE(after - before, 182 / kTicksPerSecond);
    EXPECT_LT(after - before, 182 / kTicksPerSecond + 0.5);
}

TEST(HeadlessHost, UntilHoldsTheKeyBackUntilTheTextShows) {
    double shown_at = 0, key_at = 0;
    // The program looks for a key all along and shows the text only after 2 seconds.
    RunHeadless(R"(UNTIL "Ready now" k)", [&](Pc& pc, const std::vector<std::string>&) {
        pc.display().SetMode(ScreenMode::Text);
        while (!pc.KeyWaiting()) {
            // shown_at doubles as the flag that the text is on the screen, so it is printed once.
            if (shown_at == 0 && pc.clock().Elapsed() >= 2.0) {
                pc.display().Locate(5, 10);
                pc.display().Print("Ready now");
                shown_at = pc.clock().Elapsed();
            }
            // Lets the virtual clock move on; the 2 seconds above are measured on it, not in real
            // time.
            pc.Sleep(0.01);
        }
        key_at = pc.clock().Elapsed();
        EXPECT_EQ(pc.InKey(), "k");
        return 0;
    });
    // Stays 0 if the loop ended before the text was printed, that is, if UNTIL let the key through
    // early.
    ASSERT_GT(shown_at, 0) << "the key came before the text showed";
    EXPECT_GE(key_at, shown_at);
    EXPECT_LT(key_at, shown_at + 0.5);
}

TEST(HeadlessHost, EndsWithStatusThreeWhenTheScriptIsUsedUp) {
    double ended_at = 0;
    RunOutput run = RunHeadless("q", [&](Pc& pc, const std::vector<std::string>&) {
        pc.WaitKey();
        // The second WaitKey does not return, so no statement after it can note the time. The
        // destructor can, because the run ends by unwinding the program's stack. The check on
        // ended_at therefore also shows that the program's objects are destroyed.
        struct Stamp {
            Pc& pc;
            double& at;
            ~Stamp() { at = pc.clock().Elapsed(); }
        } stamp{pc, ended_at};
        pc.WaitKey();  // never comes
        return 0;
    });
    EXPECT_EQ(run.result.status, HeadlessHost::kStuckStatus);
    EXPECT_GE(ended_at, HeadlessHost::kStuckSeconds);
    // The last screen is dumped for a stuck run too, which shows what the program was waiting at.
    EXPECT_NE(run.screen_text.find("--- end"), std::string::npos);
}

TEST(HeadlessHost, SnapDumpsAtTheNextPollAndEveryEndDumps) {
    RunOutput run = RunHeadless("SNAP a", [&](Pc& pc, const std::vector<std::string>&) {
        pc.display().SetMode(ScreenMode::Text);
        pc.display().Locate(1, 1);
        pc.display().Print("first");
        // The script's SNAP comes due while the program waits here, before a is handed over, so
        // the dump shows the first text.
        pc.WaitKey();
        pc.display().Locate(1, 1);
        // One letter longer than "first", so it covers the old word completely.
        pc.display().Print("second");
        return 0;
    });
    const size_t snap = run.screen_text.find("--- snap 1\nfirst\n");
    const size_t end = run.screen_text.find("--- end\nsecond\n");
    EXPECT_NE(snap, std::string::npos) << run.screen_text;
    EXPECT_NE(end, std::string::npos) << run.screen_text;
    EXPECT_LT(snap, end);
    // 25 lines follow each label.
    EXPECT_EQ(std::count(run.screen_text.begin(), run.screen_text.end(), '\n'), 2 * 26);
}

TEST(HeadlessHost, ScreenTextIsAppendedToWhatTheFileHolds) {
    const auto dir = std::filesystem::temp_directory_path() / "headless-append";
    std::filesystem::create_directories(dir);
    const auto file = dir / "screen.txt";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the run opens it.
    std::ofstream(file) << "earlier run\n";
    PlatformOptions options;
    options.headless = true;
    options.clock_start = CivilTime{2026, 1, 5, 10, 0, 0};
    options.screen_text_path = file.string();
    // Calls RunInProcess directly, since RunHeadless chooses its own file and deletes it
    // afterwards.
    RunInProcess(options, std::make_unique<HeadlessHost>(options),
                 [](Pc&, const std::vector<std::string>&) { return 0; }, {});
    // rfind from position 0 asks whether the file starts with this text: the old line first, the
    // new dump straight after it.
    EXPECT_EQ(ReadAll(file).rfind("earlier run\n--- end\n", 0), 0u);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessHost, LogsSoundsWithTheVirtualTime) {
    RunOutput run = RunHeadless("", [&](Pc& pc, const std::vector<std::string>&) {
        pc.Play("MF");
        pc.Sound(600, 0.1);
        pc.Beep();
        pc.Play("MBT120L4C");
        return 0;
    });
    // Each line carries the time at which its sound began. The tone lasts 0.1 of a tick, 0.1 /
    // 18.2065 = 0.0055 seconds, and holds the program that long; the beep adds a quarter of a
    // second, which gives 0.255.
    EXPECT_EQ(run.sound_log,
              "0.000 play fg \"MF\"\n"
              "0.000 tone 600 0.1\n"
              "0.005 beep\n"
              "0.255 play bg \"MBT120L4C\"\n");
}

TEST(HeadlessHost, LogsSpeechAndForegroundSpeechTakesTheClipsLength) {
    std::string key_after_cut;
    double after_background = -1, at_end = -1;
    // The key is typed during the first foreground wait, so it is waiting when the third text
    // begins.
    RunOutput run = RunHeadless("x", [&](Pc& pc, const std::vector<std::string>&) {
        // Makes every clip half a second long, whatever the text, so that the times below can be
        // worked out by hand.
        pc.voice().SetEngineFactory([] { return MakeFixedLengthEngine(0.5); });
        pc.Say("cat");
        after_background = pc.clock().Elapsed();
        pc.Say("caf\x82", SpeechWait::UntilSaid);  // waits for "cat" too
        pc.Say(" ", SpeechWait::UntilSaid);        // nothing to say, nothing logged
        // x is already waiting, so this speech is cut at once and takes no time. The key must stay
        // in the queue for InKey to find.
        pc.Say("a long sentence", SpeechWait::UntilSaidOrKey);
        key_after_cut = pc.InKey();
        pc.Say("dog", SpeechWait::UntilSaid);  // the cut sentence holds nothing up
        at_end = pc.clock().Elapsed();
        return 0;
    });
    EXPECT_LT(after_background, 0.001);
    EXPECT_EQ(key_after_cut, "x") << "the key that cut the speech is left for the program";
    // "cat" runs to 0.5 and the accented word to 1.0, where the wait ends. The cut sentence adds
    // nothing, and "dog" takes the last half second.
    EXPECT_NEAR(at_end, 1.5, 0.001);
    // A line is logged when the speech is asked for, not when it is heard: the second one says
    // 0.000 although "cat" is still playing. The accented letter is written as UTF-8.
    EXPECT_EQ(run.sound_log,
              "0.000 say \"cat\"\n"
              "0.000 say \"caf\u00e9\"\n"
              "1.000 say \"a long sentence\"\n"
              "1.000 say \"dog\"\n");
}

TEST(HeadlessHost, SameScriptSameScreens) {
    auto program = [](Pc& pc, const std::vector<std::string>&) {
        pc.display().SetMode(ScreenMode::Text);
        for (;;) {
            std::string key = pc.WaitKey();
            if (key == "\r") return 0;
            pc.display().Print(pc.TimeText() + " " + key, true);
        }
    };
    RunOutput first = RunHeadless("a WAIT 20 b SNAP c ENTER", program);
    RunOutput second = RunHeadless("a WAIT 20 b SNAP c ENTER", program);
    EXPECT_EQ(first.screen_text, second.screen_text);
    // 20 ticks are about 1.1 seconds, so b arrives after the clock has gone from 10:00:00 to
    // 10:00:01.
    EXPECT_NE(first.screen_text.find("10:00:01 b"), std::string::npos) << first.screen_text;
}

TEST(HeadlessHost, CloseKeysAreTypedOverAndOver) {
    std::string taken;
    RunHeadless("", [&](Pc& pc, const std::vector<std::string>&) {
        pc.SetCloseKeys({"x", "y"});
        pc.RequestClose();
        // One key more than the list holds, so the third has to come from its start again. The
        // script is empty, so these keys come from the close request alone.
        for (int i = 0; i < 3; ++i) taken += pc.WaitKey();
        return 0;
    });
    EXPECT_EQ(taken, "xyx");
}

TEST(Clock, TicksTextsAndMidnight) {
    Clock clock(CivilTime{2026, 12, 31, 23, 59, 59});
    EXPECT_EQ(clock.TimeText(), "23:59:59");
    EXPECT_EQ(clock.DateText(), "12-31-2026");
    // Half a second past midnight, which takes the day, the month and the year over together.
    clock.Advance(1.5);
    EXPECT_EQ(clock.TimeText(), "00:00:00");
    EXPECT_EQ(clock.DateText(), "01-01-2027");
    EXPECT_EQ(clock.Ticks(), 9u);  // 0.5 s at 18.2065 ticks a second
    // The time of day moves in whole ticks: 9 of them are 0.494 seconds, not the 0.5 that really
    // passed.
    EXPECT_DOUBLE_EQ(clock.TimeOfDay(), 9 / kTicksPerSecond);
}

TEST(CommandLine, SeparatesPlatformOptionsFromTheProgramsOwn) {
    ParsedCommandLine parsed = ParseCommandLine(
        {"--headless", "--menu-flag", "-1", "--clock", "2026-01-05 10:00:00", "--drive", "d=/tmp",
         "--disk-free", "C=500", "--speech-clip-seconds", "0.25", "--user", "Ann"});
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.platform.headless);
    ASSERT_TRUE(parsed.platform.clock_start);
    EXPECT_EQ(parsed.platform.clock_start->hour, 10);
    ASSERT_EQ(parsed.platform.drives.size(), 1u);
    EXPECT_EQ(parsed.platform.drives[0].first, 'D');
    ASSERT_EQ(parsed.platform.disk_free.size(), 1u);
    EXPECT_EQ(parsed.platform.disk_free[0].second, 500);
    EXPECT_EQ(parsed.platform.speech_clip_seconds, 0.25);
    // Arguments the platform does not know go to the program in their old order. "-1" and "Ann"
    // are passed on as well, though the parser cannot know that they belong to the options before
    // them.
    EXPECT_EQ(parsed.program_arguments,
              (std::vector<std::string>{"--menu-flag", "-1", "--user", "Ann"}));

    // A bad date, a number that is none, a drive without its equals sign, an option without its
    // value, a negative length, and a number with text after it. Each must give an error, not a
    // default.
    for (auto bad : std::vector<std::vector<std::string>>{{"--clock", "yesterday"},
                                                          {"--disk-free", "C=lots"},
                                                          {"--drive", "CC"},
                                                          {"--keys"},
                                                          {"--speech-clip-seconds", "-1"},
                                                          {"--speech-clip-seconds", "0.5s"}}) {
        SCOPED_TRACE(bad[0]);
        EXPECT_FALSE(ParseCommandLine(bad).error.empty());
    }
}

}  // namespace
}  // namespace platform
