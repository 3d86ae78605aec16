// The screen and keyboard kit: centred text, the frame, the popup, the sound effects under the
// sound flag, the key wait and the clock time text.
#include <string>

#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

using tutor::Tutor;

class Kit : public TutorTest {};

TEST_F(Kit, PrintCentredColumns) {
    struct Case {
        int length;
        int column;
        const char* note;
    };
    // The blanks before the text are (40 - length) / 2, and a half goes to the even neighbour: 21
    // gives 9.5, so 10 blanks and column 11, but 23 gives 8.5, so 8 blanks and column 9. A length
    // of 42 gives -1, which is held at column 1.
    const Case cases[] = {
        {21, 11, "9.5 rounds to 10"},      {23, 9, "8.5 rounds to 8"},   {40, 1, "the whole row"},
        {42, 1, "never left of column 1"}, {1, 21, "19.5 rounds to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Start();
        GraphicsScreen();
        // Starting from column 30 shows that the cursor's column has no effect on the result.
        pc->display().Locate(5, 30);
        tutor->PrintCentred(std::string(static_cast<size_t>(c.length), 'x'));
        const std::string row = Row(5);
        // find counts from 0, screen columns from 1.
        EXPECT_EQ(row.find('x'), static_cast<size_t>(c.column - 1));
    }
}

TEST_F(Kit, PrintCentredMovesOnExceptOnTheBottomRows) {
    Start();
    GraphicsScreen();
    auto& display = pc->display();
    display.Locate(10, 7);
    tutor->PrintCentred("");
    EXPECT_EQ(display.cursor_row(), 11);
    EXPECT_EQ(display.cursor_column(), 1);
    display.Locate(24, 1);
    tutor->PrintCentred(" (Press A Key)");
    EXPECT_EQ(display.cursor_row(), 24);
    // The text has 14 characters, so 13 blanks go before it. Its own leading blank makes 14.
    EXPECT_EQ(Row(24), "              (Press A Key)");
    display.Locate(25, 1);
    // Moving on from row 25 would scroll the screen and carry the text on row 24 upward.
    tutor->PrintCentred("end");
    EXPECT_EQ(display.cursor_row(), 25);
    EXPECT_EQ(Row(24), "              (Press A Key)") << "the screen must not scroll";
}

TEST_F(Kit, EmptyTextLeavesTheCursorMidRow) {
    Start();
    GraphicsScreen();
    // Row 24 is used because the cursor does not move on from there, so the column stays to be
    // seen: half of 40 is 20, then column 21.
    pc->display().Locate(24, 1);
    tutor->PrintCentred("");
    EXPECT_EQ(pc->display().cursor_column(), 21);
}

TEST_F(Kit, NumberTextHasNoBlanks) {
    EXPECT_EQ(Tutor::NumberText(0), "0");
    EXPECT_EQ(Tutor::NumberText(4000), "4000");
    // The lowest 16-bit value, whose sign is the only character allowed before the digits.
    EXPECT_EQ(Tutor::NumberText(-32768), "-32768");
}

TEST_F(Kit, FrameOfColourZeroIsDrawnInOne) {
    Start();
    GraphicsScreen();
    // DrawFrame takes the colour by reference and writes the 1 it used in place of 0 back to the
    // caller.
    int colour = 0;
    tutor->DrawFrame(colour);
    EXPECT_EQ(colour, 1);
    const auto& g = pc->display().graphics();
    EXPECT_EQ(g.Point(0, 0), 1);
    // The points checked put the frame's inner edge at 5 from each side: (5, 100) and (314, 194)
    // are coloured, and (6, 6) is already inside.
    EXPECT_EQ(g.Point(5, 100), 1);
    EXPECT_EQ(g.Point(319 - 5, 199 - 5), 1);
    EXPECT_EQ(g.Point(6, 6), 0);
}

TEST_F(Kit, PopupGivesBackWhatItCovered) {
    Start();
    GraphicsScreen();
    auto& g = pc->display().graphics();
    // The line and the circle give the popup something to cover. A blank screen would match
    // afterwards even if nothing had been saved.
    g.Line(0, 0, 319, 199, 3);
    g.Circle(160, 100, 60, 2);
    const auto before = g.pixels();
    pc->display().Locate(7, 9);
    tutor->GraphicsPopup(true);
    EXPECT_EQ(g.Point(50, 60), 2);
    // The diagonal ran through this point, so 0 shows that the popup has cleared its inside.
    EXPECT_EQ(g.Point(160, 100), 0);
    // Moves the cursor as text printed in the popup would. Closing has to bring back row 7, column
    // 9, where it stood at opening.
    pc->display().Locate(16, 3);
    tutor->GraphicsPopup(false);
    EXPECT_TRUE(g.pixels() == before);
    EXPECT_EQ(pc->display().cursor_row(), 7);
    EXPECT_EQ(pc->display().cursor_column(), 9);
}

TEST_F(Kit, SoundFlagZeroSilencesEveryEffect) {
    Start();
    Set(shared::cfg::kSoundFlag, 0);
    // Each effect has to check the flag for itself, so all five are called before anything is
    // counted.
    tutor->KeyClick();
    tutor->LowTone();
    tutor->SoundBeep();
    tutor->AlertTone();
    tutor->ChirpSweep(2);
    EXPECT_EQ(CountSounds("tone"), 0);
    EXPECT_EQ(CountSounds("beep"), 0);
    // Music is still switched to the background, which callers rely on.
    ASSERT_EQ(host->sounds.size(), 1u);
    EXPECT_EQ(host->sounds[0], "play bg \"MB\"");
}

TEST_F(Kit, EffectsSoundTheirTones) {
    struct Case {
        void (Tutor::*effect)();
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {&Tutor::KeyClick, {"tone 600 0.1", "tone 100 0", "tone 600 0.1", "tone 100 0"}},
        {&Tutor::LowTone, {"tone 113 15", "tone 37 30"}},
        {&Tutor::SoundBeep, {"beep"}},
        {&Tutor::AlertTone, {"tone 60 1", "tone 116 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounds.front());
        // A new host for each effect starts with an empty list, so comparing whole lists also
        // catches a wrong order or an extra sound.
        Start();
        Set(shared::cfg::kSoundFlag, 1);  // any value but 0 turns the effects on
        (tutor.get()->*c.effect)();
        EXPECT_EQ(host->sounds, c.sounds);
    }
}

TEST_F(Kit, ChirpSweepRisesTenStepsAndLeavesTheChirpAt4001) {
    Start();
    tutor->ChirpSweep(1);
    // One switch to background music and ten pairs of tones make 21. The pairs rise by 400: nine
    // rises take 501 to 4101 and 51 to 3651.
    ASSERT_EQ(host->sounds.size(), 21u);
    EXPECT_EQ(host->sounds[0], "play bg \"MB\"");
    EXPECT_EQ(host->sounds[1], "tone 501 1");
    EXPECT_EQ(host->sounds[2], "tone 51 1");
    EXPECT_EQ(host->sounds[19], "tone 4101 1");
    EXPECT_EQ(host->sounds[20], "tone 3651 1");
    EXPECT_EQ(rooms().kit().chirp, 4001);
}

TEST_F(Kit, WaitForKeyPassesOverTheSideArrows) {
    // Were either arrow to end the wait, it would be returned in place of the q.
    Start("RIGHT LEFT q");
    EXPECT_EQ(tutor->WaitForKey(0), "q");
}

TEST_F(Kit, WaitForKeyReturnsTheKeysTheHandlerLeaves) {
    struct Case {
        const char* keys;
        std::string expected;
        const char* note;
    };
    // In the F5 case the x is read by the popup, yet the wait returns F5. After F1 and F10 the
    // dialog takes its own key and the wait goes on to the q.
    const Case cases[] = {
        {"UP", tutor::keys::kUp, "the scroll keys end the wait"},
        {"F5 x", tutor::keys::kF5, "after the puzzle request the wait ends on F5"},
        {"F1 ESC q", "q", "the help screen swallows its keys and the wait goes on"},
        {"F10 n q", "q", "a declined quit leaves nothing to end the wait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.note);
        Start(c.keys);
        GraphicsScreen();
        Set(shared::cfg::kMaxWordLength, 16);  // F5 gets its short "Sorry" popup
        // A text that no key gives, so a wait that never returned cannot pass for a result.
        std::string key = "none";
        EXPECT_EQ(Ends([&] { key = tutor->WaitForKey(0); }), -1);
        EXPECT_EQ(key, c.expected);
    }
}

TEST_F(Kit, HotKeysSayWhatTheyDidForTheWait) {
    struct Case {
        const char* keys;  // the hot key handed in, then what its dialog reads
        std::string key;
        bool selection_screen;
        tutor::HotKeyUse expected;
    };
    // The same key can have a different use: the scroll keys and the blank belong to the selection
    // screen only while it is active. Up is left alone elsewhere, so that it can end a wait.
    const Case cases[] = {
        {"ESC", tutor::keys::kF1, false, tutor::HotKeyUse::Dialog},
        {"n", tutor::keys::kF10, false, tutor::HotKeyUse::Dialog},
        {"x", tutor::keys::kF5, false, tutor::HotKeyUse::Puzzle},
        {"", tutor::keys::kUp, false, tutor::HotKeyUse::None},
        {"", "q", false, tutor::HotKeyUse::None},
        {"", tutor::keys::kDown, true, tutor::HotKeyUse::Selection},
        {"", tutor::keys::kBlank, true, tutor::HotKeyUse::Selection},
        {"", "q", true, tutor::HotKeyUse::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + (c.selection_screen ? " on the selection screen" : ""));
        Start(c.keys);
        GraphicsScreen();
        Set(shared::cfg::kMaxWordLength, 16);  // F5 gets its short "Sorry" popup
        // Twenty words at the fixture's ten to a set make the two sets named below, so from set 1
        // there is another one to scroll to.
        rooms().retrieval().word_list.assign(20, "word");
        rooms().retrieval().number_of_sets = "2";
        rooms().selection().set_number = 1;
        rooms().selection().selection_active = c.selection_screen;
        // None is also an expected result, so the check on Ends is needed to show that the handler
        // really returned.
        tutor::HotKeyUse use = tutor::HotKeyUse::None;
        EXPECT_EQ(Ends([&] { use = tutor->HotKeyHandler(c.key); }), -1);
        EXPECT_EQ(use, c.expected);
    }
}

TEST_F(Kit, WaitForKeyTimesOutWithNoKey) {
    Start();
    // The clock starts at ten in the morning, far from midnight, so the two times of day can
    // simply be subtracted.
    const double start = pc->TimeOfDay();
    EXPECT_EQ(tutor->WaitForKey(3), "");
    EXPECT_GT(pc->TimeOfDay() - start, 3.0) << "on the virtual clock";
}

TEST_F(Kit, FastPauseOnlyOnAFastMachine) {
    Start();
    rooms().start_up().fast_machine = false;
    // The figure is the same in both halves of the test, so only fast_machine can make the
    // difference. It is large enough for a pause to show on the clock.
    rooms().start_up().speed_figure = 100000;
    const double before = pc->clock().Elapsed();
    tutor->FastPause(1000);
    // The virtual clock must not move at all, so the two times are compared exactly.
    EXPECT_EQ(pc->clock().Elapsed(), before);
    rooms().start_up().fast_machine = true;
    tutor->FastPause(1000);
    EXPECT_GT(pc->clock().Elapsed(), before);
}

TEST_F(Kit, ClockTimeInTwelveHourForm) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hours 0 and 12 both read 12, and 13 becomes 1. An hour of one digit gets a leading blank,
    // which keeps each text at ten characters.
    const Case cases[] = {
        {0, 5, "12:05 A.M."},   {9, 30, " 9:30 A.M."}, {11, 59, "11:59 A.M."},
        {12, 15, "12:15 P.M."}, {13, 7, " 1:07 P.M."}, {23, 59, "11:59 P.M."},
        {10, 0, "10:00 A.M."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 20 seconds must neither show in the text nor round the minute up.
        Start("", platform::CivilTime{2026, 1, 5, c.hour, c.minute, 20});
        std::string text;
        tutor->FormatClockTime(text);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(Kit, ClearMessagePanelBlanksRowsTwentyToTwentyFour) {
    Start();
    GraphicsScreen();
    int colour = 1;
    tutor->DrawFrame(colour);
    // The text starts in column 2, clear of the frame's left side, which lies within column 1. Row
    // 18 is above the panel and has to keep its text.
    for (int row = 18; row <= 24; ++row) tutor->PrintAt(row, 2, "panel text");
    tutor->ClearMessagePanel();
    EXPECT_NE(Row(18).find("panel text"), std::string::npos);
    for (int row = 20; row <= 24; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Row(row).find("panel"), std::string::npos);
    }
    // Pixel row 160 belongs to text row 21, inside the cleared rows, so the clearing has to stop
    // short of the frame's side.
    EXPECT_EQ(pc->display().graphics().Point(5, 160), 1) << "the frame stays";
}

}  // namespace
}  // namespace tutor_test
