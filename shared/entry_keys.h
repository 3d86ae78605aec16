// What the keys do to a one-line entry field, apart from drawing it and waiting for them: the
// field's text, cursor, insert mode and template, and for each key whether it is taken, and if
// not, why. The tutor's answer and set-number field draws and sounds what this tells it; another
// program's name entry can do the same on its own screen.
//
// Template: an optional "@" (the editing keys may work), an optional "S" (typing into the last
// position finishes the field), then one code per position:
//   X any character from 32 to 255, upper-cased     x the same, as typed
//   A no digits, upper-cased                         a no digits, lower-cased
//   N no letters A-Z or a-z                          D the same, and the field is a MM/DD/YY date
//   L only Y or N, upper-cased
// Any other character is shown as it is, the cursor passes over it, and it turns the editing
// keys off for the whole field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shared {

struct EntryRules {
    // What "@" asks for is granted: the set-number prompt, or Test mode.
    bool editing_keys = false;
    // The set-number prompt: a blank is no part of a number and does nothing.
    bool blank_ignored = false;
    // Free text such as a learner's name: a blank is a character like any other.
    bool blank_typed = false;
    // The field takes a spelling of `word`: a blank where the word has none flashes the word.
    bool drill = false;
    // Tutor mode's drill: a character that differs from the word's at the cursor is refused.
    bool refuse_wrong_letters = false;
    std::string word;
    // Keys the field would otherwise refuse with a beep (extended keys of no meaning to it, such
    // as F2) that the caller takes instead: Key() hands them back as EntryAction::Extra and
    // leaves the field as it was.
    std::vector<std::string> extra_keys;
};

// What the caller does for a key, beyond showing the field's new state.
enum class EntryAction {
    None,          // nothing (a stored or dropped character, a moved cursor, an ignored key)
    Beep,          // a refused key
    FlushAndBeep,  // Right at the last position: the keys typed ahead go too
    RefuseLetter,  // a wrong letter in Tutor mode: its two tones; the word counts as missed
    FlashWord,     // show the word for a moment; the field is redrawn after
    InsertOn,      // the text cursor becomes a block
    InsertOff,     // the text cursor is a line again
    EraseCursor,   // Home or End: the field cursor leaves `from_position` first
    Help,          // F1
    Quit,          // F10: ask whether to quit
    Extra,         // one of the rules' extra keys
};

enum class EntryEnd { Open, Finished, Escaped };

struct EntryKeyResult {
    EntryAction action = EntryAction::None;
    int from_position = 0;  // where the cursor stood before the key
    // A month or a day out of range in a date field was blanked: one beep for each, after the
    // action.
    int date_beeps = 0;
    EntryEnd end = EntryEnd::Open;  // Finished: ENTER or auto-finish; Escaped: ESC
};

class EntryKeys {
  public:
    EntryKeys(std::string_view field_template, char fill, std::string default_text,
              EntryRules rules);

    // The template without its prefixes: one code per position.
    const std::string& codes() const { return codes_; }
    // The field as shown: always as long as the template, fill characters where nothing is yet.
    const std::string& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }
    int position() const { return position_; }  // 1-based
    bool insert() const { return insert_; }
    bool editing_keys() const { return editing_; }
    // Whether the text changed since the last call (true at first).
    bool TakeRedraw();

    // Moves the cursor off fixed characters, on in the direction it was moving; call before
    // waiting for each key.
    void Prepare();
    // One key as the keyboard gave it. After an end, text() is what the field shows.
    EntryKeyResult Key(const std::string& key);
    // Ends the field as ENTER does (a field of no positions ends as soon as it is offered).
    void Finish();
    // After ENTER: the text, or the default for a field left empty, without trailing blanks
    // (fill characters other than the blank stay). After ESC: the field as it stands.
    const std::string& result() const { return result_; }

  private:
    enum class Kind { Any, Letters, Digits, Date, YesNo, None };

    void Store(char c);
    void RemoveAt(int index);
    int CheckDate();

    std::string codes_;
    std::string text_;
    std::string default_text_;
    std::string result_;
    EntryRules rules_;
    char fill_ = ' ';
    bool editing_ = false;
    bool auto_finish_ = false;
    int position_ = 1;
    int previous_ = 0;
    bool redraw_ = true;
    bool insert_ = false;
    bool upper_ = false;
    bool lower_met_ = false;
    Kind kind_ = Kind::None;
};

}  // namespace shared
