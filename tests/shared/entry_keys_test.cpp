// The entry field's key rules without a screen: what each key does to the text and cursor, and
// what it asks the caller to do.
#include "shared/entry_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shared/keys.h"

namespace shared {
namespace {

// Gives each action a word, so a table row can state its whole expected sequence as one string and
// a failed match prints readable names. The switch has no default; the "?" after it is reached by
// a value outside the enumerators.
const char* Name(EntryAction action) {
    switch (action) {
        case EntryAction::None:
            return "none";
        case EntryAction::Beep:
            return "beep";
        case EntryAction::FlushAndBeep:
            return "flush+beep";
        case EntryAction::RefuseLetter:
            return "refuse";
        case EntryAction::FlashWord:
            return "flash";
        case EntryAction::InsertOn:
            return "insert on";
        case EntryAction::InsertOff:
            return "insert off";
        case EntryAction::EraseCursor:
            return "erase cursor";
        case EntryAction::Help:
            return "help";
        case EntryAction::Quit:
            return "quit";
        case EntryAction::Extra:
            return "extra";
    }
    return "?";
}

// What one run of keys leaves behind. The initial values are also the outcome when no key is sent,
// as in the row with an empty template.
struct Typed {
    std::string result;
    std::string actions;  // the actions other than none, and date beeps, in order
    EntryEnd end = EntryEnd::Open;
    int position = 0;
};

// Plays the keys into the field as a calling program would and gathers the outcome. The field is
// the caller's and keeps its state afterwards.
Typed Type(EntryKeys& field, const std::vector<std::string>& keys) {
    Typed typed;
    std::ostringstream actions;
    for (const std::string& key : keys) {
        // Prepare comes before every single key, not once per field, so each Key call here starts
        // from a prepared field.
        field.Prepare();
        const EntryKeyResult r = field.Key(key);
        if (r.action != EntryAction::None) actions << Name(r.action) << ' ';
        // Date beeps are a count beside the action, so one key can add several words to the list.
        for (int i = 0; i < r.date_beeps; ++i) actions << "date-beep ";
        typed.end = r.end;
        // A key that finishes or escapes the field ends the run; later keys in the row would not
        // be sent.
        if (r.end != EntryEnd::Open) break;
    }
    typed.actions = actions.str();
    // Each word was written with a blank after it, so the last one comes off. The check matters
    // because pop_back on an empty string is undefined.
    if (!typed.actions.empty()) typed.actions.pop_back();
    // An open field is judged by what it shows, fill included; an ended one by the result it hands
    // over.
    typed.result = typed.end == EntryEnd::Open ? field.text() : field.result();
    typed.position = field.position();
    return typed;
}

// Rules for typing a given word. Tutor mode and Test mode are opposites in two flags: Tutor mode
// refuses wrong letters and has no editing keys, Test mode takes any letter and allows editing.
EntryRules Drill(const std::string& word, bool tutor_mode) {
    EntryRules rules;
    rules.editing_keys = !tutor_mode;
    rules.drill = true;
    rules.refuse_wrong_letters = tutor_mode;
    rules.word = word;
    return rules;
}

TEST(EntryKeys, KeysAndWhatTheyAskFor) {
    using namespace keys;
    // The two rule sets differ in what a blank does: a number drops it without a beep, a name
    // takes it as a character.
    EntryRules number;
    number.editing_keys = true;
    number.blank_ignored = true;
    EntryRules name;
    name.editing_keys = true;
    name.blank_typed = true;
    // Same rules as the other Tutor rows for "cat" apart from the extra key, so F2 giving "extra"
    // here and "beep" there comes from extra_keys alone.
    EntryRules with_f2 = Drill("cat", true);
    with_f2.extra_keys = {kF2};
    struct Case {
        const char* field_template;
        char fill;
        const char* default_text;
        EntryRules rules;
        std::vector<std::string> keys;
        const char* result;
        const char* actions;
        EntryEnd end;
        const char* note;
    };
    // Two rows worked through. "12", Home, Delete: Home goes to the first position and asks for
    // the cursor to be erased, Delete takes out the 1, and Enter returns "2". Date 1 3 0 2 3 0:
    // month 13 beeps and is cleared, 02 is taken, day 30 beeps and is cleared, which leaves "02/
    // /  " still open.
    const Case cases[] = {
        {"@NN", ' ', "1", number, {kEnter}, "1", "", EntryEnd::Finished, "the default"},
        {"@xxxxxxx",
         ' ',
         "",
         name,
         {"A", "n", "n", kBlank, "L", "e", "e", kEnter},
         "Ann Lee",
         "",
         EntryEnd::Finished,
         "a name takes its blanks"},
        {"@NN",
         ' ',
         "1",
         number,
         {"a", "3", kBlank, kEnter},
         "3",
         "beep",
         EntryEnd::Finished,
         "a letter refused, a blank ignored"},
        {"@NN",
         ' ',
         "1",
         number,
         {"1", "2", kHome, kDelete, kEnter},
         "2",
         "erase cursor",
         EntryEnd::Finished,
         "Home erases the field cursor before it moves"},
        {"@xxx",
         '.',
         "",
         Drill("cat", true),
         {"b", "c", "a", "t", kEnter},
         "cat",
         "refuse",
         EntryEnd::Finished,
         "Tutor mode refuses a wrong letter"},
        {"@xxx",
         '.',
         "",
         Drill("cat", true),
         {kLeft, kBackspace, kRight, kInsert},
         "...",
         "beep beep flush+beep beep",
         EntryEnd::Open,
         "no editing keys in Tutor mode"},
        {"@xxx",
         '.',
         "",
         Drill("cat", false),
         {"c", "a", kEnter},
         "ca.",
         "",
         EntryEnd::Finished,
         "Test mode keeps the fill"},
        {"@xxx",
         '.',
         "",
         Drill("cat", false),
         {kRight, kRight, kRight},
         "...",
         "flush+beep",
         EntryEnd::Open,
         "Right at the last position"},
        {"@xxx",
         '.',
         "",
         Drill("cat", false),
         {"a", "b", "c", kInsert, "d", kInsert},
         "abc",
         "insert on insert off",
         EntryEnd::Open,
         "a full field drops the key in insert mode"},
        {"@xxx",
         '.',
         "",
         Drill("cat", false),
         {kBlank, "c", kEsc},
         "c..",
         "flash",
         EntryEnd::Escaped,
         "the blank flashes; ESC keeps the field as it stands"},
        {"@xxxxx",
         '.',
         "",
         Drill("a cat", true),
         {"a", kBlank, "c"},
         "a c..",
         "",
         EntryEnd::Open,
         "a blank where the word has one is typed"},
        {"@xxx",
         '.',
         "",
         Drill("cat", true),
         {"c", kF2, kF10, kF1},
         "c..",
         "beep quit help",
         EntryEnd::Open,
         "F2 is refused unless asked for"},
        {"@xxx",
         '.',
         "",
         with_f2,
         {"c", kF2, "a"},
         "ca.",
         "extra",
         EntryEnd::Open,
         "an extra key is handed back and changes nothing"},
        {"@Sxx",
         '.',
         "",
         Drill("ab", false),
         {"a", "b"},
         "ab",
         "",
         EntryEnd::Finished,
         "auto-finish"},
        {"@NN-NN",
         ' ',
         "",
         number,
         {"1", "2", "3", "4", kLeft},
         "12-34",
         "beep",
         EntryEnd::Open,
         "a fixed character is passed over and turns editing off"},
        {"DD/DD/DD",
         ' ',
         "",
         {},
         {"1", "3", "0", "2", "3", "0"},
         "02/  /  ",
         "date-beep date-beep",
         EntryEnd::Open,
         "month 13, then February 30"},
        {"", ' ', "", {}, {}, "", "", EntryEnd::Open, "no positions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // A new field for every row, so text, insert mode and cursor never carry over from the row
        // before.
        EntryKeys field(c.field_template, c.fill, c.default_text, c.rules);
        const Typed typed = Type(field, c.keys);
        EXPECT_EQ(typed.result, c.result);
        EXPECT_EQ(typed.actions, c.actions);
        EXPECT_EQ(typed.end, c.end);
    }
}

// "@" and "S" are instructions, not positions: "@SNN" leaves the two codes "NN". With an empty
// default both positions show the fill, here two blanks.
TEST(EntryKeys, PrefixesComeOffTheTemplate) {
    EntryRules rules;
    rules.editing_keys = true;
    const EntryKeys field("@SNN", ' ', "", rules);
    EXPECT_EQ(field.codes(), "NN");
    EXPECT_EQ(field.text(), "  ");
    EXPECT_TRUE(field.editing_keys());
    // Editing needs both the rule and the "@" prefix. The rules are the same as above, so the
    // missing prefix alone turns it off.
    EXPECT_FALSE(EntryKeys("NN", ' ', "", rules).editing_keys()) << "without \"@\" never";
}

}  // namespace
}  // namespace shared
