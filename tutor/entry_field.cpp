// The tutor's one-line entry field on the 40-column graphics screen: a template of position
// codes, fill characters for the untyped places, its own underline cursor, the editing keys,
// and in the drill the tutor's refusal of wrong letters and the word flash on the space bar.
#include <algorithm>
#include <cctype>
#include <string>

#include "machine/machine.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

enum class Kind { Any, Letters, Digits, Date, YesNo, None };

constexpr double kBlinkSeconds = 0.2;
constexpr double kRefusedHz = 390, kRefusedTicks = 2, kRefused2Hz = 116, kRefused2Ticks = 4;
constexpr int kFlashFirstHz = 1000, kFlashLastHz = 2950, kFlashStepHz = 150;
constexpr double kFlashToneTicks = 0.1;
constexpr int kInsertCursorStart = 0, kInsertCursorEnd = 12, kNormalCursorStart = 11;
constexpr int kFinishedCursorStart = 7;

bool IsCode(char c) {
    return c == 'X' || c == 'x' || c == 'A' || c == 'a' || c == 'N' || c == 'D' || c == 'L';
}

bool Accepts(Kind kind, unsigned char c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    switch (kind) {
        case Kind::Any: return c >= 32;
        case Kind::Letters: return c >= 32 && !(c >= '0' && c <= '9');
        case Kind::Digits:
        case Kind::Date: return c >= 32 && !letter;
        case Kind::YesNo: return c == 'Y' || c == 'N' || c == 'y' || c == 'n';
        case Kind::None: return false;
    }
    return false;
}

// A two-character part of a date field as a number; blanks read as 0.
int DatePart(const std::string& text, size_t from) {
    int value = 0;
    for (size_t i = from; i < from + 2 && i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i] - '0');
    return value;
}

bool IsOneOf(const std::string& key, std::initializer_list<const std::string*> keys) {
    for (const std::string* k : keys)
        if (key == *k) return true;
    return false;
}

}  // namespace

void Tutor::EditField(int& row, int& column, std::string& result, std::string& field_template,
                      const std::string& default_text, int& position, const std::string& fill,
                      int drill_flag) {
    auto& display = pc.display();
    result.clear();
    bool editing = false;
    bool auto_finish = false;
    if (!field_template.empty() && field_template[0] == '@') {
        field_template.erase(0, 1);
        editing = number_entry || test_mode();
    }
    if (!field_template.empty() && field_template[0] == 'S') {
        field_template.erase(0, 1);
        auto_finish = true;
    }
    const char fill_char = fill.empty() ? ' ' : fill[0];
    std::string text;
    for (char code : field_template) {
        if (IsCode(code)) {
            text += fill_char;
        } else {
            text += code;
            editing = false;  // fixed characters leave no room for editing
        }
    }
    const int length = static_cast<int>(text.size());
    if (row == 0) row = display.cursor_row();
    if (column == 0) column = display.cursor_column();
    position = 1;
    int previous = 0;
    bool redraw = true;
    bool insert = false;
    bool upper = false;
    bool lower_met = false;
    Kind kind = Kind::None;

    auto finish = [&]() {
        if (text.find_first_not_of(' ') == std::string::npos || text == "  /  /  ") {
            text = default_text;
            if (static_cast<int>(text.size()) < length) text.resize(static_cast<size_t>(length), ' ');
        }
        pc.Play("mft120");
        DrawFieldCursor(row, column + position, 0);
        display.Locate(row, column);
        display.ShowCursor(false);
        display.SetCursorShape(kFinishedCursorStart, kInsertCursorEnd);
        display.Print(text, true);
        result = text;
        while (!result.empty() && result.back() == ' ') result.pop_back();
        insert = false;
    };
    auto remove_at = [&](int index) {  // 0-based; the gap closes and a fill comes in at the end
        text.erase(static_cast<size_t>(index), 1);
        text += fill_char;
        redraw = true;
    };
    auto store = [&](char c) {
        if (!insert) {
            text[static_cast<size_t>(position - 1)] = c;
        } else {
            // A full field in insert mode drops the key without a sound.
            if (text.back() != fill_char) return;
            text.insert(static_cast<size_t>(position - 1), 1, c);
            text.resize(static_cast<size_t>(length));
        }
        if (position != length) ++position;
        redraw = true;
    };

    if (length == 0) {
        // Nothing to type into: the field ends as soon as it is offered.
        last_key = keys::kEnter;
        finish();
        return;
    }

    for (;;) {
        // The cursor slides over fixed characters in the direction it was moving; a template
        // with no code at all leaves it on a position that takes nothing.
        kind = Kind::None;
        for (int tries = 0; tries <= length; ++tries) {
            const char code = field_template[static_cast<size_t>(position - 1)];
            if (IsCode(code)) {
                switch (code) {
                    case 'A': upper = true, kind = Kind::Letters; break;
                    case 'a': upper = false, lower_met = true, kind = Kind::Letters; break;
                    case 'X': upper = true, kind = Kind::Any; break;
                    case 'x': upper = false, kind = Kind::Any; break;
                    case 'N': upper = false, kind = Kind::Digits; break;
                    case 'D': upper = false, kind = Kind::Date; break;
                    case 'L': upper = true, kind = Kind::YesNo; break;
                }
                break;
            }
            int next = position > previous ? position + 1 : position - 1;
            if (next > length || next < 1) next = previous;
            if (next < 1 || next > length) next = 1;
            position = next;
        }

        if (redraw) {
            PrintAt(row, column, text);
            redraw = false;
        }
        DrawFieldCursor(row, column + position, -1);
        display.Locate(row, column + position - 1);
        display.ShowCursor(true);
        previous = position;

        WaitFieldKey(last_key);
        KeyClick();
        display.ShowCursor(false);
        std::string key = last_key;
        if (key.size() == 1) {
            auto c = static_cast<unsigned char>(key[0]);
            if (lower_met) c = static_cast<unsigned char>(std::tolower(c));
            if (upper) c = static_cast<unsigned char>(std::toupper(c));
            key[0] = static_cast<char>(c);
        }

        bool date_check = kind == Kind::Date;
        if (key == keys::kF1) {
            HelpDialog();
        } else if (key == keys::kF10) {
            ConfirmQuit();
        } else if (key == keys::kF2 && drill_flag != 0 && speech_on) {
            // Says the word again without showing it; with the voice off F2 is refused below.
            SayWordAgain();
        } else if (key == keys::kEsc) {
            result = text;
            return;
        } else if (key == keys::kEnter) {
            finish();
            return;
        } else if (key == keys::kLeft) {
            if (editing && position != 1)
                --position;
            else
                SoundBeep();
        } else if (key == keys::kRight) {
            if (editing && position != length) {
                ++position;
            } else {
                machine::FlushKeyboard(pc);
                SoundBeep();
            }
        } else if (key == keys::kBackspace) {
            if (!editing) {
                SoundBeep();
            } else if (position != 1) {
                remove_at(position - 2);
                --position;
            }
        } else if (key == keys::kInsert) {
            if (editing) {
                insert = !insert;
                if (insert)
                    display.SetCursorShape(kInsertCursorStart, kInsertCursorEnd);
                else
                    display.SetCursorShape(kNormalCursorStart, kInsertCursorEnd);
            } else {
                SoundBeep();
            }
        } else if (key == keys::kDelete) {
            if (editing)
                remove_at(position - 1);
            else
                SoundBeep();
        } else if (key == keys::kCtrlEnd) {
            if (editing) {
                for (int i = position - 1; i < length; ++i) text[static_cast<size_t>(i)] = fill_char;
                redraw = true;
            }
        } else if (key == keys::kHome) {
            if (editing) {
                DrawFieldCursor(row, column + position, 0);
                position = 1;
            }
        } else if (key == keys::kEnd) {
            if (editing) {
                DrawFieldCursor(row, column + position, 0);
                position = length;
            }
        } else if (key == keys::kBlank) {
            const std::string& word = current_word();
            if (number_entry) {
                // The set number has no blanks in it.
            } else if (static_cast<int>(word.size()) >= position && word[position - 1] == ' ') {
                store(' ');
            } else if (drill_flag != 0) {
                if (sound_on()) {
                    pc.Play("mb");
                    for (int hz = kFlashFirstHz; hz <= kFlashLastHz; hz += kFlashStepHz)
                        pc.Sound(hz, kFlashToneTicks);
                }
                pc.InKey();
                PrintAt(row, column, word);
                SayWordAgain();
                machine::WaitTicks(pc, std::max<int>(0, config.Int(shared::cfg::kFlashTime)));
                redraw = true;
            }
        } else if (key.empty() || static_cast<unsigned char>(key[0]) <= 7 ||
                   (static_cast<unsigned char>(key[0]) >= 9 &&
                    static_cast<unsigned char>(key[0]) <= 31)) {
            SoundBeep();
        } else {
            const char c = key[0];
            const std::string& word = current_word();
            if (!test_mode() && drill_flag != 0 &&
                (static_cast<int>(word.size()) < position || word[position - 1] != c)) {
                if (sound_on()) {
                    pc.Sound(kRefusedHz, kRefusedTicks);
                    pc.Sound(kRefused2Hz, kRefused2Ticks);
                }
                missed = true;
                redraw = true;
                continue;
            }
            if (!Accepts(kind, static_cast<unsigned char>(c))) {
                SoundBeep();
                if (kind == Kind::YesNo) continue;
                date_check = false;
            } else {
                store(c);
            }
        }

        if (date_check && length >= 8) {
            if (position == 3 || position == 6) position += (previous == 2 || previous == 5) ? 1 : -1;
            const int month = DatePart(text, 0);
            const int day = DatePart(text, 3);
            const int year = DatePart(text, 6);
            if (month > 12) {
                text.replace(0, 2, "  ");
                position = 1;
                redraw = true;
                SoundBeep();
            }
            int days = 31;
            if (month == 2)
                days = year % 4 == 0 ? 29 : 28;
            else if (month == 4 || month == 6 || month == 9 || month == 11)
                days = 30;
            if (day > days) {
                text.replace(3, 2, "  ");
                position = 4;
                redraw = true;
                SoundBeep();
            }
        }

        if (auto_finish && previous == length && position == length &&
            !IsOneOf(key, {&keys::kBackspace, &keys::kLeft, &keys::kShiftTab, &keys::kDelete,
                           &keys::kCtrlEnd, &keys::kEnd, &keys::kHome, &keys::kCtrlLeft,
                           &keys::kCtrlRight})) {
            position = 1;
            finish();
            return;
        }
    }
}

void Tutor::WaitFieldKey(std::string& key) {
    machine::FlushKeyboard(pc);
    double next_blink = 0;
    key.clear();
    while (key.empty()) {
        double now = pc.TimeOfDay();
        // Past midnight the time of day starts again near 0; the blink must not stop there.
        if (now > next_blink || next_blink - now > kBlinkSeconds) next_blink = now + kBlinkSeconds;
        for (;;) {
            key = pc.InKey();
            if (glide_enabled && !plain_mode()) TitleGlideStep();
            if (pc.TimeOfDay() > next_blink && test_mode()) {
                TuneStep();
                ToggleFieldCursor();
                break;
            }
            if (!key.empty()) break;
            pc.Idle();
        }
    }
}

void Tutor::ToggleFieldCursor() {
    field_cursor_flag = !field_cursor_flag;
    auto& display = pc.display();
    DrawFieldCursor(display.cursor_row(), display.cursor_column() + 1, field_cursor_flag ? 0 : -1);
}

void Tutor::DrawFieldCursor(int row, int x, int flag) {
    auto& g = pc.display().graphics();
    g.FilledBox(8 * x - 23, 8 * row, 8 * x - 2, 8 * row + 2, 0);
    if (flag != 0) g.Line(8 * x - 15, 8 * row, 8 * x - 10, 8 * row, 3);
}

}  // namespace tutor
