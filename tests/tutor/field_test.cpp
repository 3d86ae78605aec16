// The keyboard entry field: template codes and prefixes, the editing keys, the tutor's refusal
// of wrong letters, the word flash, insert mode, auto-finish and the date check.
#include <string>

#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

using tutor::FieldUse;

struct Edited {
    std::string text;
    std::string key;  // the one that ended the field
    // Counted from 0, so the second character of a field is position 1.
    int position = 0;
    bool letter_refused = false;
};

class Field : public TutorTest {
  protected:
    // Each call builds a new PC and tutor, so the sounds counted afterwards belong to this field
    // alone.
    void StartField(const std::string& keys) {
        Start(keys);
        GraphicsScreen();
    }
    // A field at row 10, column 5.
    Edited Edit(std::string field_template, const std::string& default_text = "", char fill = ' ',
                FieldUse use = FieldUse::Text) {
        tutor::Tutor::FieldRequest request;
        // Column 5 puts four blanks before the field, which is why the expected rows begin with
        // them.
        request.row = 10;
        request.column = 5;
        request.field_template = std::move(field_template);
        request.default_text = default_text;
        request.fill = fill;
        request.use = use;
        request.word = word_;
        const tutor::Tutor::FieldResult result = tutor->EditField(request);
        return {result.text, result.key, result.position, result.letter_refused};
    }
    // With a dot as the fill, positions not yet typed show up in the result, as in "c..".
    Edited EditAnswer(std::string field_template, const std::string& default_text = "") {
        return Edit(std::move(field_template), default_text, '.', FieldUse::DrillAnswer);
    }
    // Call this after StartField: the test mode is written into the current tutor's settings, and
    // StartField replaces that tutor. The word is kept in the fixture and reaches the tutor only
    // with the request.
    void DrillWord(const std::string& word, bool test_mode) {
        word_ = word;
        Set(shared::cfg::kTestMode, test_mode ? -1 : 0);
    }
    std::string word_;  // the word a drill asks for
};

struct Case {
    const char* keys;
    const char* expected;
    int beeps;
    const char* note;
};

TEST_F(Field, SetNumberField) {
    // In a full field the cursor stays on the last digit. After 1 2 it is on the 2, so Left moves
    // it to the 1 and a 7 makes 72; after 9 9, Ctrl+End clears just the second 9.
    const Case cases[] = {
        {"ENTER", "1", 0, "an empty field gives the default"},
        {"1 2 ENTER", "12", 0, ""},
        {"a WAIT 10 3 ENTER", "3", 1, "a letter beeps and is not stored"},
        {"SPACE 4 ENTER", "4", 0, "the blank does nothing"},
        {"1 2 HOME DEL ENTER", "2", 0, "the editing keys work for the set number"},
        {"1 2 LEFT 7 ENTER", "72", 0, "Left, then the 7 replaces the 1"},
        {"9 9 CTRL-END ENTER", "9", 0, "Ctrl+End clears from the cursor"},
        {"F10 n 5 ENTER", "5", 0, "a declined quit goes back to the field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.note);
        StartField(c.keys);
        // The default counts only when nothing is typed: a 4 gives "4" and not "41". Positions
        // left blank are not part of the result.
        const Edited e = Edit("@NN", "1", ' ', FieldUse::SetNumber);
        EXPECT_EQ(e.text, c.expected);
        EXPECT_EQ(e.key, tutor::keys::kEnter);
        EXPECT_EQ(CountSounds("beep"), c.beeps);
    }
}

TEST_F(Field, TutorModeRefusesWrongLetters) {
    // The b is refused because the word starts with c. It is not stored, so the cursor still waits
    // for the c.
    StartField("b WAIT 10 c a t ENTER");
    DrillWord("cat", false);
    const Edited e = EditAnswer("@xxx", "");
    EXPECT_EQ(e.text, "cat");
    // The mark stays set although the word was then completed correctly, so the caller can tell
    // that a wrong letter was tried.
    EXPECT_TRUE(e.letter_refused);
    // A wrong letter has its own two tones, 390 and then 116, and not the beep of a refused key.
    EXPECT_EQ(CountSounds("tone 390 2"), 1);
    EXPECT_EQ(CountSounds("tone 116 4"), 1);
    EXPECT_EQ(Row(10), "    cat");
}

TEST_F(Field, TutorModeHasNoEditingKeys) {
    StartField("LEFT WAIT 10 BKSP WAIT 10 c a t ENTER");
    DrillWord("cat", false);
    const Edited e = EditAnswer("@xxx", "");
    EXPECT_EQ(e.text, "cat");
    // Refused editing keys beep, one beep each here, but they do not count as wrong letters.
    EXPECT_FALSE(e.letter_refused);
    EXPECT_EQ(CountSounds("beep"), 2);
}

TEST_F(Field, EscReturnsTheFieldAsItStands) {
    StartField("c ESC");
    DrillWord("cat", false);
    // Esc gives the typed c with its fill characters and not the default "dog".
    const Edited e = EditAnswer("@xxx", "dog");
    EXPECT_EQ(e.text, "c..");
    EXPECT_EQ(e.key, tutor::keys::kEsc);
    EXPECT_EQ(Row(10), "    c..") << "no final print";
}

TEST_F(Field, TestModeTakesAnyAnswer) {
    // The word is still "cat", but test mode accepts a wrong letter. In the second case the x is
    // stored and then taken out by Backspace. Del draws the rest to the left and a fill character
    // comes in at the end, so "cat" becomes "at.".
    const Case cases[] = {
        {"c a ENTER", "ca.", 0, "the fill character stays"},
        {"c x BKSP a t ENTER", "cat", 0, "Backspace works"},
        {"c a t HOME DEL ENTER", "at.", 0, "Del works"},
        {"a b c INS d ENTER", "abc", 0, "a full field in insert mode drops the key silently"},
        {"a b HOME INS z ENTER", "zab", 0, "insert mode pushes the rest on"},
        {"RIGHT RIGHT RIGHT WAIT 10 ENTER", "...", 1, "Right at the last position beeps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.note);
        StartField(c.keys);
        DrillWord("cat", true);
        const Edited e = EditAnswer("@xxx", "");
        EXPECT_EQ(e.text, c.expected);
        EXPECT_EQ(CountSounds("beep"), c.beeps);
        // Even answers that differ from the word, such as "ca." and "zab", leave the mark unset in
        // test mode.
        EXPECT_FALSE(e.letter_refused);
    }
}

TEST_F(Field, BlankIsStoredWhereTheWordHasOne) {
    // The quoted text is typed key by key, blank included: nine keys for the nine positions of the
    // template.
    StartField("\"ice cream\" ENTER");
    DrillWord("ice cream", false);
    const Edited e = EditAnswer("@xxxxxxxxx", "");
    EXPECT_EQ(e.text, "ice cream");
    EXPECT_FALSE(e.letter_refused);
    // 1000 is the first pitch of the word flash, so its absence shows that the blank was stored
    // and not taken as a request for the word.
    EXPECT_EQ(CountSounds("tone 1000"), 0) << "no flash";
}

TEST_F(Field, BlankElsewhereFlashesTheWord) {
    StartField("SPACE WAIT 20 ESC");
    DrillWord("cat", false);
    const Edited e = EditAnswer("@xxx", "");
    int rising = 0;
    // From 1000 to 2950 in steps of 150 there are 14 pitches, so the sum is 14 when each one
    // sounds once.
    for (int hz = 1000; hz <= 2950; hz += 150)
        rising += CountSounds("tone " + std::to_string(hz) + " 0.1");
    EXPECT_EQ(rising, 14);
    EXPECT_FALSE(e.letter_refused);
}

TEST_F(Field, FlashShowsTheWordInTheField) {
    // The flash lasts 30 ticks, so Esc after 40 finds the field in use again.
    StartField("SPACE WAIT 40 ESC");
    DrillWord("cat", false);
    Set(shared::cfg::kFlashTime, 30);
    Set(shared::cfg::kSoundFlag, 0);
    EditAnswer("@xxx", "");
    EXPECT_EQ(CountSounds("tone"), 0) << "silent with the sound off";
    EXPECT_EQ(Row(10), "    ...") << "the field text is back after the flash";
}

// Keys typed during a flash are dropped, so a key that comes just after the longest flash
// allowed ends the field only if the flash is over by then.
TEST_F(Field, AFlashLastsItsTicksAndAtMostTenSeconds) {
    struct FlashCase {
        // 32767 is the largest value this type can hold. At about 18.2 ticks a second ten seconds
        // are some 182 ticks, so a key after 195 comes just past the limit. A negative time must
        // not hold the field up either.
        int16_t flash_ticks;
        int escape_after_ticks;
    } cases[] = {{30, 40}, {32767, 195}, {-5, 5}};
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(c.flash_ticks);
        StartField("SPACE WAIT " + std::to_string(c.escape_after_ticks) + " ESC");
        DrillWord("cat", false);
        Set(shared::cfg::kFlashTime, c.flash_ticks);
        Set(shared::cfg::kSoundFlag, 0);
        // Taken after the set-up, so that only the time spent in the field is measured.
        const int64_t start = pc->Ticks();
        // -1 means that the field returned by itself and the program was not ended while waiting
        // for a key.
        EXPECT_EQ(Ends([&] { EditAnswer("@xxx", ""); }), -1) << "the field took the key";
        EXPECT_LE(pc->Ticks() - start, c.escape_after_ticks + 10);
    }
}

TEST_F(Field, FixedCharactersAreSkippedAndTurnEditingOff) {
    // Four digits fill five positions because the cursor passes over the dash after the 2. In
    // SetNumberField, whose template has no fixed character, Left works.
    StartField("1 2 3 4 LEFT WAIT 10 ENTER");
    const Edited e = Edit("@NN-NN", "", ' ', FieldUse::SetNumber);
    EXPECT_EQ(e.text, "12-34");
    EXPECT_EQ(CountSounds("beep"), 1) << "Left beeps";
}

TEST_F(Field, AutoFinishOnTheLastPosition) {
    // There is no Enter in the script: the S prefix has to end the field as soon as the second
    // position is filled, and the key returned is the b itself.
    StartField("a b");
    DrillWord("ab", true);
    const Edited e = Edit("@Sxx", "", '.');
    EXPECT_EQ(e.text, "ab");
    EXPECT_EQ(e.key, "b");
    EXPECT_EQ(e.position, 1);
}

TEST_F(Field, CaseCodes) {
    struct CodeCase {
        const char* field_template;
        const char* keys;
        const char* expected;
        int beeps;
    };
    // AA and aa change the case of letters, and AA refuses a digit. LL refuses x but takes y and
    // n, as capitals. XX makes capitals and takes digits, while xx keeps the case as typed.
    const CodeCase cases[] = {
        {"AA", "a b ENTER", "AB", 0},        {"aa", "A B ENTER", "ab", 0},
        {"AA", "1 WAIT 10 a ENTER", "A", 1}, {"LL", "x WAIT 10 y n ENTER", "YN", 1},
        {"XX", "q 7 ENTER", "Q7", 0},        {"xx", "Q 7 ENTER", "Q7", 0},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.field_template) + " " + c.keys);
        StartField(c.keys);
        const Edited e = Edit(c.field_template);
        EXPECT_EQ(e.text, c.expected);
        EXPECT_EQ(CountSounds("beep"), c.beeps);
    }
}

TEST_F(Field, DateCheckBlanksImpossibleMonthsAndDays) {
    // 13 is no month and April has no 31st.
    StartField("1 3 WAIT 10 0 4 3 1 WAIT 10 3 0 2 5 ENTER");
    // Ten digits are typed and six are kept. 13 is blanked and 04 typed in its place, then 31 is
    // blanked and 30 typed. The slashes are passed over.
    const Edited e = Edit("DD/DD/DD");
    EXPECT_EQ(e.text, "04/30/25");
    EXPECT_EQ(CountSounds("beep"), 2);
}

TEST_F(Field, ExtraKeysGoToTheCallerAndTheFieldGoesOn) {
    struct ExtraCase {
        bool hooked;
        int beeps;
        int handed_over;
    };
    const ExtraCase cases[] = {{true, 0, 2}, {false, 2, 0}};
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(c.hooked ? "F2 taken by the caller" : "F2 refused as before");
        // F2 comes twice in the middle of the word. With or without the caller's hook, the letters
        // around it must still make "cat".
        StartField("c F2 WAIT 10 a F2 WAIT 10 t ENTER");
        DrillWord("cat", false);
        int handed_over = 0;
        // The request holds only a pointer to this object, so it has to live until EditField
        // returns.
        const tutor::Tutor::FieldExtraKeys extra{{tutor::keys::kF2}, [&](const std::string& key) {
                                                     EXPECT_EQ(key, tutor::keys::kF2);
                                                     ++handed_over;
                                                 }};
        tutor::Tutor::FieldRequest request;
        request.row = 10;
        request.column = 5;
        request.field_template = "@xxx";
        request.fill = '.';
        request.use = FieldUse::DrillAnswer;
        request.word = word_;
        request.extra_keys = c.hooked ? &extra : nullptr;
        const tutor::Tutor::FieldResult result = tutor->EditField(request);
        EXPECT_EQ(result.text, "cat");
        EXPECT_FALSE(result.letter_refused);
        EXPECT_EQ(CountSounds("beep"), c.beeps);
        EXPECT_EQ(handed_over, c.handed_over);
    }
}

TEST_F(Field, FieldCursorGeometry) {
    Start();
    GraphicsScreen();
    auto& g = pc->display().graphics();
    // Text row 10 takes up pixel rows 72 to 79, so the cursor's three lines start right below it.
    // The coloured bar shows how far the cursor clears.
    g.FilledBox(0, 80, 100, 82, 2);
    // The column handed in is one past the character marked: with 6, the mark runs from x 33 to
    // 38, under column 5 (32 to 39). The cleared stretch, 25 to 46, also takes in the neighbours,
    // where an earlier mark may stand.
    tutor->DrawFieldCursor(10, 6, -1);
    EXPECT_EQ(g.Point(24, 80), 2);
    EXPECT_EQ(g.Point(25, 81), 0);
    EXPECT_EQ(g.Point(46, 82), 0);
    EXPECT_EQ(g.Point(47, 82), 2);
    EXPECT_EQ(g.Point(32, 80), 0);
    EXPECT_EQ(g.Point(33, 80), 3);
    EXPECT_EQ(g.Point(38, 80), 3);
    EXPECT_EQ(g.Point(39, 80), 0);
    // With 0 as the last argument the stretch is cleared and no mark is drawn.
    tutor->DrawFieldCursor(10, 6, 0);
    EXPECT_EQ(g.Point(35, 80), 0);
}

}  // namespace
}  // namespace tutor_test
