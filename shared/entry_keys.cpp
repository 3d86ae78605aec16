// The entry field's key rules: template codes, the editing keys, the tutor's refusal of wrong
// letters, insert mode, auto-finish and the date check.
#include "shared/entry_keys.h"

#include <algorithm>
#include <cctype>

#include "shared/keys.h"

namespace shared {
namespace {

// Runs one entry field as a state machine over a template, with text_ holding one character for
// each template position. Prepare must run before each Key: it settles the cursor on a position
// that takes input, and sets the kind_, upper_ and previous_ by which Key judges the keystroke.
// Key then edits through Store and RemoveAt, checks dates, and ends the field through Finish or,
// on Esc, with the raw text. Positions count from 1, so indexing subtracts 1. TakeRedraw tells the
// caller whether the field needs drawing again.
constexpr std::string_view kEmptyDate = "  /  /  ";
constexpr int kDateLength = 8;

// Case matters: a lower-case n, d or l in a template is a fixed character, not a code.
bool IsCode(char c) {
    return c == 'X' || c == 'x' || c == 'A' || c == 'a' || c == 'N' || c == 'D' || c == 'L';
}

// A two-character part of a date field as a number; blanks read as 0.
int DatePart(const std::string& text, size_t from) {
    // Anything but a digit is skipped, so "5 " and " 5" both give 5 while the part is half typed.
    int value = 0;
    for (size_t i = from; i < from + 2 && i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i] - '0');
    return value;
}

// The keys during which auto-finish waits: the learner is moving back or clearing, not typing.
bool KeepsAutoFinishWaiting(const std::string& key) {
    return keys::IsAnyOf(
        key, {&keys::kBackspace, &keys::kLeft, &keys::kShiftTab, &keys::kDelete, &keys::kCtrlEnd,
              &keys::kEnd, &keys::kHome, &keys::kCtrlLeft, &keys::kCtrlRight});
}

}  // namespace

EntryKeys::EntryKeys(std::string_view field_template, char fill, std::string default_text,
                     EntryRules rules)
    : default_text_(std::move(default_text)), rules_(std::move(rules)), fill_(fill) {
    // The prefixes are read in this order only: "@SXX" turns on both features, while in "S@XX" the
    // @ stays as a fixed character.
    if (!field_template.empty() && field_template[0] == '@') {
        field_template.remove_prefix(1);
        editing_ = rules_.editing_keys;
    }
    if (!field_template.empty() && field_template[0] == 'S') {
        field_template.remove_prefix(1);
        auto_finish_ = true;
    }
    codes_ = field_template;
    for (char code : codes_) {
        if (IsCode(code)) {
            text_ += fill_;
        } else {
            text_ += code;
            editing_ = false;  // fixed characters leave no room for editing
        }
    }
}

// Reading the flag clears it, so each change is reported once.
bool EntryKeys::TakeRedraw() {
    const bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

// Moving right from 2 onto the slash of "DD/DD/DD" goes on to 4; moving left from 4 onto it goes
// on to 2. A step off either end turns back to previous_, the last settled position. The tries are
// bounded so that a template of fixed characters alone cannot loop forever.
void EntryKeys::Prepare() {
    // The cursor slides over fixed characters in the direction it was moving; a template with
    // no code at all leaves it on a position that takes nothing.
    const int n = length();
    kind_ = Kind::None;
    for (int tries = 0; n > 0 && tries <= n; ++tries) {
        const char code = codes_[static_cast<size_t>(position_ - 1)];
        if (IsCode(code)) {
            switch (code) {
                case 'A':
                    upper_ = true, kind_ = Kind::Letters;
                    break;
                case 'a':
                    // lower_met_ is not cleared here, so once an 'a' position has been met,
                    // letters typed at later positions are lowered too, unless upper_ raises them
                    // again.
                    upper_ = false, lower_met_ = true, kind_ = Kind::Letters;
                    break;
                case 'X':
                    upper_ = true, kind_ = Kind::Any;
                    break;
                case 'x':
                    upper_ = false, kind_ = Kind::Any;
                    break;
                case 'N':
                    upper_ = false, kind_ = Kind::Digits;
                    break;
                case 'D':
                    upper_ = false, kind_ = Kind::Date;
                    break;
                case 'L':
                    upper_ = true, kind_ = Kind::YesNo;
                    break;
            }
            break;
        }
        int next = position_ > previous_ ? position_ + 1 : position_ - 1;
        if (next > n || next < 1) next = previous_;
        if (next < 1 || next > n) next = 1;
        position_ = next;
    }
    previous_ = position_;
}

void EntryKeys::Finish() {
    // A field left blank, or a date with only its slashes, takes the default. text_ keeps its
    // padding to the field's width, while result_ loses its trailing blanks.
    if (text_.find_first_not_of(' ') == std::string::npos || text_ == kEmptyDate) {
        const int n = length();
        text_ = default_text_;
        if (static_cast<int>(text_.size()) < n) text_.resize(static_cast<size_t>(n), ' ');
    }
    result_ = text_;
    while (!result_.empty() && result_.back() == ' ') result_.pop_back();
    insert_ = false;
}

void EntryKeys::Store(char c) {
    if (!insert_) {
        text_[static_cast<size_t>(position_ - 1)] = c;
    } else {
        // A full field in insert mode drops the key without a sound.
        if (text_.back() != fill_) return;
        // With '_' as the fill, C typed at position 2 of "AB__" gives "ACB_": the insertion pushes
        // one fill off the end and the resize drops it, keeping text_ as long as codes_.
        text_.insert(static_cast<size_t>(position_ - 1), 1, c);
        text_.resize(codes_.size());
    }
    // The cursor stays on the last position, so in overwrite mode a further character replaces the
    // one there.
    if (position_ != length()) ++position_;
    redraw_ = true;
}

void EntryKeys::RemoveAt(int index) {  // 0-based; the gap closes and a fill comes in at the end
    text_.erase(static_cast<size_t>(index), 1);
    text_ += fill_;
    redraw_ = true;
}

int EntryKeys::CheckDate() {
    int beeps = 0;
    // Steps over the separators at 3 and 6 in the direction of travel: typing the second month
    // digit moves 2 to 3, and this makes it 4.
    if (position_ == 3 || position_ == 6) position_ += (previous_ == 2 || previous_ == 5) ? 1 : -1;
    const int month = DatePart(text_, 0);
    const int day = DatePart(text_, 3);
    const int year = DatePart(text_, 6);
    if (month > 12) {
        text_.replace(0, 2, "  ");
        position_ = 1;
        redraw_ = true;
        ++beeps;
    }
    // A month still blank, or just rejected, allows 31 days. 04/31 loses its day and puts the
    // cursor on 4; if month and day both fail, there are two beeps and the cursor ends on the day.
    int days = 31;
    if (month == 2)
        days = year % 4 == 0 ? 29 : 28;
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        days = 30;
    if (day > days) {
        text_.replace(3, 2, "  ");
        position_ = 4;
        redraw_ = true;
        ++beeps;
    }
    return beeps;
}

EntryKeyResult EntryKeys::Key(const std::string& typed) {
    EntryKeyResult result;
    result.from_position = position_;
    const int n = length();
    std::string key = typed;
    // Only one-byte keys change case; longer key strings must stay intact to match the key
    // constants below.
    if (key.size() == 1) {
        auto c = static_cast<unsigned char>(key[0]);
        if (lower_met_) c = static_cast<unsigned char>(std::tolower(c));
        if (upper_) c = static_cast<unsigned char>(std::toupper(c));
        key[0] = static_cast<char>(c);
    }
    const std::string& word = rules_.word;
    const bool word_has_blank_here =
        static_cast<int>(word.size()) >= position_ && word[position_ - 1] == ' ';

    bool date_check = kind_ == Kind::Date;
    if (key == keys::kF1) {
        result.action = EntryAction::Help;
    } else if (key == keys::kF10) {
        result.action = EntryAction::Quit;
    } else if (key == keys::kEsc) {
        // Esc hands back the text as it stands, without the default or the trimming that Finish
        // does.
        result_ = text_;
        result.end = EntryEnd::Escaped;
        return result;
    } else if (key == keys::kEnter) {
        Finish();
        result.end = EntryEnd::Finished;
        return result;
    } else if (key == keys::kLeft) {
        if (editing_ && position_ != 1)
            --position_;
        else
            result.action = EntryAction::Beep;
    } else if (key == keys::kRight) {
        if (editing_ && position_ != n)
            ++position_;
        else
            result.action = EntryAction::FlushAndBeep;
    } else if (key == keys::kBackspace) {
        if (!editing_) {
            result.action = EntryAction::Beep;
        } else if (position_ != 1) {
            // Backspace removes the character left of the cursor, hence minus 2 for a 0-based
            // index; Delete removes the one under it and leaves the cursor in place.
            RemoveAt(position_ - 2);
            --position_;
        }
    } else if (key == keys::kInsert) {
        if (editing_) {
            insert_ = !insert_;
            result.action = insert_ ? EntryAction::InsertOn : EntryAction::InsertOff;
        } else {
            result.action = EntryAction::Beep;
        }
    } else if (key == keys::kDelete) {
        if (editing_)
            RemoveAt(position_ - 1);
        else
            result.action = EntryAction::Beep;
    } else if (key == keys::kCtrlEnd) {
        if (editing_) {
            std::fill(text_.begin() + (position_ - 1), text_.end(), fill_);
            redraw_ = true;
        }
    } else if (key == keys::kHome || key == keys::kEnd) {
        if (editing_) {
            result.action = EntryAction::EraseCursor;
            position_ = key == keys::kHome ? 1 : n;
        }
    } else if (key == keys::kBlank) {
        // A blank skips both the wrong-letter refusal and the kind_ test below. Where no rule
        // takes it and this is no drill, it is dropped silently.
        if (rules_.blank_ignored) {
            // The set number has no blanks in it.
        } else if (word_has_blank_here || rules_.blank_typed) {
            Store(' ');
        } else if (rules_.drill) {
            result.action = EntryAction::FlashWord;
            redraw_ = true;
        }
    } else if (key.empty() || static_cast<unsigned char>(key[0]) <= 7 ||
               (static_cast<unsigned char>(key[0]) >= 9 &&
                static_cast<unsigned char>(key[0]) <= 31)) {
        // Keys handled by the branches above never get here, so listing one of them in extra_keys
        // has no effect. A match returns at once, before the date check and auto-finish.
        const auto& extra = rules_.extra_keys;
        if (std::find(extra.begin(), extra.end(), key) != extra.end()) {
            result.action = EntryAction::Extra;
            return result;
        }
        result.action = EntryAction::Beep;
    } else {
        const char c = key[0];
        // The comparison comes after the case change, so the word must be in the case the template
        // produces. For "CAT", an O at position 2 is refused, and so is any character at position
        // 4.
        if (rules_.refuse_wrong_letters &&
            (static_cast<int>(word.size()) < position_ || word[position_ - 1] != c)) {
            result.action = EntryAction::RefuseLetter;
            redraw_ = true;
            return result;
        }
        const auto u = static_cast<unsigned char>(c);
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        bool accepted = false;
        switch (kind_) {
            case Kind::Any:
                accepted = u >= 32;
                break;
            case Kind::Letters:
                // Only digits are shut out, so punctuation passes as a letter; likewise Digits and
                // Date shut out only A to Z in either case, letting signs and separators through.
                accepted = u >= 32 && !(u >= '0' && u <= '9');
                break;
            case Kind::Digits:
            case Kind::Date:
                accepted = u >= 32 && !letter;
                break;
            case Kind::YesNo:
                accepted = u == 'Y' || u == 'N' || u == 'y' || u == 'n';
                break;
            case Kind::None:
                break;
        }
        if (!accepted) {
            result.action = EntryAction::Beep;
            // Returning here keeps a wrong answer from reaching auto-finish, which would end a
            // one-character field.
            if (kind_ == Kind::YesNo) return result;
            date_check = false;
        } else {
            Store(c);
        }
    }

    // CheckDate edits text_ at fixed offsets, so a shorter field of D codes is not checked.
    if (date_check && n >= kDateLength) result.date_beeps = CheckDate();
    // Reaching the last position is not enough. With three positions, the second character moves
    // the cursor to 3 while previous_ is still 2; the third leaves both at 3 and ends the field.
    if (auto_finish_ && previous_ == n && position_ == n && !KeepsAutoFinishWaiting(key)) {
        position_ = 1;
        Finish();
        result.end = EntryEnd::Finished;
    }
    return result;
}

}  // namespace shared
