// The menu program's screen pieces, drawn with the system's text-mode boxes.
#include "menu/screen_kit.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "machine/machine.h"
#include "machine/rounding.h"
#include "menu/keys.h"

namespace menu {
namespace {

constexpr int kMenuBoxStyle = shared::kDoubleLineBoxStyle;
constexpr int kDialogRow = 9;
// PickFromList sizes its list from this: a list box whose top line is row 6 gets 23 - 6 - 1 = 16
// inner rows, 7 to 22, with the bottom line on row 23.
constexpr int kLowestBoxLine = 23;  // leaves row 24 for the shadow and 25 for the status line
constexpr char kMaskCharacter = '*';
// Box adds this to the text width to get the full width, and EditLine takes it off again to get
// the width its note may fill.
constexpr int kBoxPadding = 4;
constexpr size_t kTitleWidth = 56;

// An odd blank goes to the right: 11 characters in a width of 56 get 22 blanks before them and 23
// after. Text wider than `width` starts at the left edge and loses its end in Fit.
std::string Centred(std::string_view text, size_t width) {
    const size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
    return Fit(std::string(left, ' ') + std::string(text), width);
}  // a side and a blank on each side of the longest line

// A key string that is empty or longer than one byte is not text. The cast matters for the upper
// half of the code page: as a signed char those bytes are negative and would fail the test against
// 32.
bool IsTypable(const std::string& key) {
    return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
}

char UpperCase(char c) {
    // std::toupper is undefined for a negative argument other than EOF, so bytes from 128 up go
    // through unsigned char first.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The clipboard's lines in code page 437, split at any line end (CR LF, LF or CR). A TAB
// becomes a blank, as it parts words in a table copied from a sheet; every other control
// character is dropped.
std::vector<std::string> ClipboardLines(const platform::Clipboard& clipboard) {
    // Starts with one empty line so that back() is valid from the first character on; an empty
    // clipboard therefore gives one empty line, not none.
    std::vector<std::string> lines(1);
    const std::string text = clipboard.Cp437Text();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF pair, which would otherwise count as a second line end
            // and add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else if (c == '\t') {
            lines.back() += ' ';
        } else if (IsTypable(std::string(1, c))) {
            lines.back() += c;
        }
    }
    // "A" followed by a line end has by now become "A" and an empty line; the second goes. The
    // size test keeps at least one line in the result.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();  // after the last line end
    return lines;
}

bool IsBlankLine(const std::string& line) {
    // An empty line counts as blank too, since the search finds nothing in it.
    return line.find_first_not_of(' ') == std::string::npos;
}

// What became of a paste, in words, and in a few for a narrow field's box.
struct PasteNote {
    // EditLine shows this one when it fits the inside of the box, and `brief` when it does not.
    std::string full;
    std::string brief;
};

std::string Plural(size_t count, const std::string& one) {
    // Only for words that take a plain "s": 1 gives "1 character", 0 and 2 give "0 characters" and
    // "2 characters".
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

}  // namespace

std::string Fit(std::string_view text, size_t width) {
    // substr clips at the end of a shorter text, and the resize then pads it, so the result is
    // exactly `width` bytes in either case. Callers count on that for columns that line up and for
    // wiping what a cell row showed before.
    std::string fitted(text.substr(0, width));
    fitted.resize(width, ' ');
    return fitted;
}

ScreenKit::ScreenKit(platform::Pc& pc, const shared::ConfigRecord& look_from) : pc_(pc) {
    SetLook(look_from);
}

void ScreenKit::SetLook(const shared::ConfigRecord& look_from) {
    look_ = shared::BoxLook::FromRecord(look_from);
    // Kept apart from the box look because the status line is drawn in these colours, not in those
    // of the boxes.
    header_ = shared::ReadableBoxColours(look_from.Int(shared::cfg::kHeaderForeground),
                                         look_from.Int(shared::cfg::kHeaderBackground));
}

void ScreenKit::Background() {
    auto& display = pc_.display();
    if (display.mode() != platform::ScreenMode::Text) display.SetMode(platform::ScreenMode::Text);
    // EditLine shows the cursor just while it waits for a key, so each screen starts without one.
    display.ShowCursor(false);
    shared::DrawBoxBackground(pc_, look_);
    // The title stands centred in its box, as on the tutor's own title screens.
    Box(1, {Centred(kTitle, kTitleWidth), Centred(kTitleLine2, kTitleWidth)});
}

BoxPlace ScreenKit::Box(int row, std::vector<std::string> lines, std::string_view heading,
                        size_t min_width) {
    // The heading is printed with a blank at each end, so it needs its size plus 2. Asking for 4
    // more than its size, with the padding on top, leaves a corner and two cells of the top line
    // showing on either side of it.
    size_t width = std::max(min_width, heading.size() + 4);
    for (const std::string& line : lines) width = std::max(width, line.size());
    for (std::string& line : lines) line = Fit(line, width);

    auto& display = pc_.display();
    // The row reaches DrawTextBox through the cursor alone; it is not among the arguments.
    display.Locate(row, 1);
    bool shadow = true;
    shared::DrawTextBox(pc_, lines, kMenuBoxStyle, shadow, look_.fill.foreground,
                        look_.fill.background, look_.fill_character, look_.box.foreground,
                        look_.box.background);

    BoxPlace place;
    place.top = row;
    place.width = static_cast<int>(width) + kBoxPadding;
    // This must agree with the column where DrawTextBox centres the box, because the heading,
    // Highlight and EditLine all place themselves by it. Halves go to the even number: a width of
    // 37 gives 21.5, so 22 and column 23, while 39 gives 20.5, so 20 and column 21.
    place.left = static_cast<int>(machine::RoundHalfEven((80 - place.width) / 2.0)) + 1;
    place.rows = static_cast<int>(lines.size());
    if (!heading.empty()) {
        const std::string title = " " + std::string(heading) + " ";
        // The heading goes over the finished top line, so it has to be printed after the box. An
        // odd cell left over falls to its right.
        display.Locate(row, place.left + (place.width - static_cast<int>(title.size())) / 2);
        display.SetTextColours(look_.box.foreground, look_.box.background);
        display.Print(title);
    }
    return place;
}

void ScreenKit::Highlight(const BoxPlace& box, int line) {
    // A line outside the box is ignored, so nothing beyond its rows can be painted.
    if (line < 0 || line >= box.rows) return;
    const int row = box.top + 1 + line;
    // The text colour becomes the background, which has just the values 0 to 7, so its higher bits
    // are dropped: yellow (14) on blue (1) turns into blue on brown (6).
    const int attribute = machine::MakeAttribute(look_.box.background, look_.box.foreground & 7);
    // Changes colours and leaves the characters alone. The two sides are left out: a box at column
    // 11 that is 60 wide has them in columns 11 and 70, and 12 to 69 are painted.
    machine::PaintAttributes(pc_, row, box.left + 1, row, box.left + box.width - 2, attribute);
}

void ScreenKit::StatusLine(std::string_view keys, std::string_view note) {
    std::string row = " " + std::string(keys);
    // The number of columns before the note, with one blank kept after it: "(PIN given)" has 11
    // characters, so 68 columns come first, the note takes 69 to 79 and column 80 stays blank.
    const size_t note_column = 80 - note.size() - 1;
    // Keys that reach past the note's column are not cut for it; they push the note to the right,
    // and the last Fit cuts the row at 80.
    row = Fit(row, std::max(row.size(), note_column));
    row += note;
    row = Fit(row, 80);
    auto& display = pc_.display();
    display.Locate(kStatusRow, 1);
    machine::WriteAtCursor(pc_, row,
                           machine::MakeAttribute(header_.foreground, header_.background));
}

ScreenKit::Input ScreenKit::WaitInput() {
    for (;;) {
        // Closing the window ends the menu where it stands: everything it keeps is written
        // whole when it is kept, so there is nothing to finish; a settings screen's unsaved
        // changes go, as with N to "Save changes?".
        if (pc_.close_requested()) pc_.End(0);
        std::string key = pc_.InKey();
        // Keys come before pointer events, so a click waits until the keys typed so far are used
        // up. Idle is reached when there is neither.
        if (!key.empty()) return {std::move(key), {}};
        if (const std::optional<platform::PointerEvent> event = pc_.TakePointer())
            return {{}, *event};
        pc_.Idle();
    }
}

std::string ScreenKit::WaitKey() {
    for (;;) {
        const Input input = WaitInput();
        if (!input.key.empty()) return input.key;
        // Turns of the wheel are dropped here, and so are clicks on cells that stand for no key; a
        // caller that needs them has to use WaitInput.
        if (input.pointer.kind != platform::PointerEvent::Kind::Click) continue;
        if (std::optional<std::string> key =
                KeyForClick(pc_.display(), input.pointer.column, input.pointer.row))
            return *key;
    }
}

// Works from the characters on the screen, not from a list of buttons, so the wording and spacing
// of a status line or menu item decide what a click on it does. The words under the click are
// tried first as "KEY=..."; if they name no known key, the row is tried as a numbered item.
std::optional<std::string> KeyForClick(const platform::Display& display, int column, int row) {
    if (display.mode() != platform::ScreenMode::Text || row < 1 || row > 25 || column < 1 ||
        column > 80)
        return std::nullopt;
    std::string text;
    for (int c = 0; c < 80; ++c)
        text += static_cast<char>(display.text_cells().at(row - 1, c).character);
    const size_t at = static_cast<size_t>(column - 1);

    // The words around the click, between runs of two blanks or a box's side.
    const auto separator = [&](size_t i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The shades, line pieces and blocks of code page 437, which are what box sides and
        // shadings are made of.
        if (c >= 0xB0 && c <= 0xDF) return true;
        // A single blank belongs to the words, so "ENTER=Type a number" stays whole; two blanks
        // before "ESC=Done" part it from the next key.
        return c == ' ' &&
               ((i + 1 < text.size() && text[i + 1] == ' ') || (i > 0 && text[i - 1] == ' '));
    };
    if (!separator(at)) {
        size_t first = at, last = at;
        while (first > 0 && !separator(first - 1)) --first;
        while (last + 1 < text.size() && !separator(last + 1)) ++last;
        // Next to a box's side a lone blank is no separator and gets into the run, so it is
        // trimmed off before the name is read.
        const std::string words = machine::TrimBlanks(text.substr(first, last - first + 1));
        const size_t equals = words.find('=');
        if (equals != std::string::npos && equals > 0) {
            // Built at the first click that needs it and kept. The names match exactly, in
            // capitals, as the status lines write them.
            static const std::map<std::string, std::string> kNamed = [] {
                std::map<std::string, std::string> named = {
                    {"ENTER", keys::kEnter},    {"ESC", keys::kEsc},       {"TAB", keys::kTab},
                    {"BKSP", keys::kBackspace}, {"DEL", keys::kDelete},    {"INS", keys::kInsert},
                    {"SPACE", keys::kBlank},    {"HOME", keys::kHome},     {"END", keys::kEnd},
                    {"PGUP", keys::kPageUp},    {"PGDN", keys::kPageDown},
                };
                // Counts on the scan codes of F1 to F10 following one another.
                for (int f = 1; f <= 10; ++f)
                    named["F" + std::to_string(f)] =
                        platform::ExtendedKey(static_cast<uint8_t>(platform::scan::kF1 + f - 1));
                return named;
            }();
            const std::string name = words.substr(0, equals);
            if (const auto named = kNamed.find(name); named != kNamed.end()) return named->second;
            // A single letter or digit stands for itself, as it is written. Other names, such as
            // "UP/DOWN", which covers two keys, fall through to the item test below.
            if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return name;
        }
    }

    // An item of a box: its number (or letter), two blanks, then its words.
    size_t start = 0;
    // Passes the blanks and the box's side to reach the first character of the item.
    while (start < text.size() &&
           (text[start] == ' ' || (static_cast<unsigned char>(text[start]) >= 0xB0 &&
                                   static_cast<unsigned char>(text[start]) <= 0xDF)))
        ++start;
    size_t end = start;
    // Stops at a line piece, normally the box's right side, so a click beyond it does not count as
    // one on the item.
    while (end < text.size() && !(static_cast<unsigned char>(text[end]) >= 0xB3 &&
                                  static_cast<unsigned char>(text[end]) <= 0xDA))
        ++end;
    // In "4  Scores" a click on any of the words gives "4". The two blanks and the letter after
    // them keep ordinary sentences from being taken for items.
    if (start + 3 < text.size() && at >= start && at < end &&
        std::isalnum(static_cast<unsigned char>(text[start])) && text[start + 1] == ' ' &&
        text[start + 2] == ' ' && std::isalpha(static_cast<unsigned char>(text[start + 3])))
        return std::string(1, text[start]);
    return std::nullopt;
}

void ScreenKit::Notice(std::vector<std::string> lines) {
    // The screen that was there is wiped, so a caller that goes on has to draw its own again.
    Background();
    lines.push_back("");
    lines.push_back("(Press A Key)");
    Box(kDialogRow, lines);
    // Any key goes on, and so does a click anywhere.
    for (;;) {
        // WaitInput and not WaitKey, which would swallow a click on a cell that names no key. The
        // wheel does not close the notice.
        const Input input = WaitInput();
        if (!input.key.empty() || input.pointer.kind == platform::PointerEvent::Kind::Click) return;
    }
}

bool ScreenKit::AskYesNo(std::vector<std::string> lines) {
    Background();
    Box(kDialogRow, lines);
    // Reading through WaitKey lets the question end with the window like any other wait. The box
    // adds no words of its own, so the caller's lines have to say "Y/N".
    return shared::WaitYesNo([this] { return WaitKey(); });
}

std::optional<std::string> ScreenKit::EnterText(const std::vector<std::string>& prompt,
                                                size_t width,
                                                const std::function<bool(char)>& accept,
                                                bool masked, std::string initial) {
    std::optional<std::vector<std::string>> lines =
        EditLine(prompt, width, accept, masked, std::move(initial), PasteLines::First, kEntryKeys);
    if (!lines) return std::nullopt;
    // There is one line to take: with PasteLines::First, EditLine returns at ENTER alone, with a
    // vector of one.
    return lines->front();
}

std::optional<std::vector<std::string>> ScreenKit::EnterLines(
    const std::vector<std::string>& prompt, size_t width, const std::function<bool(char)>& accept,
    std::string keys) {
    return EditLine(prompt, width, accept, false, {}, PasteLines::Each, std::move(keys));
}

std::optional<std::vector<std::string>> ScreenKit::EditLine(
    const std::vector<std::string>& prompt, size_t width, const std::function<bool(char)>& accept,
    bool masked, std::string initial, PasteLines paste_lines, std::string keys) {
    std::vector<std::string> lines = prompt;
    lines.push_back("");
    // A blank line as wide as the field makes the box wide enough for it even when the prompt is
    // short.
    lines.push_back(std::string(width, ' '));
    lines.push_back("");
    lines.push_back(std::move(keys));
    Background();
    const BoxPlace box = Box(kDialogRow, lines);
    // Past the top line, the prompt and a blank line: a prompt of two lines in a box at row 9 puts
    // the field on row 13, the paste note on 14 and the keys on 15.
    const int field_row = box.top + 1 + static_cast<int>(prompt.size()) + 1;
    const int field_column = box.left + 2;
    const size_t note_width = static_cast<size_t>(box.width) - kBoxPadding;

    // The menu's own line of text, as desktop programs edit one: typing inserts (INS switches
    // to typing over and back), END goes to the end of the text, not of the field.
    std::string text = initial.substr(0, width);
    size_t cursor = text.size();
    bool overwrite = false;
    // What became of the last paste, on the line under the field until the next key.
    PasteNote note;

    auto& display = pc_.display();
    const int field_attribute =
        machine::MakeAttribute(look_.box.background, look_.box.foreground & 7);
    const int note_attribute = machine::MakeAttribute(look_.box.foreground, look_.box.background);
    for (;;) {
        std::string shown = text;
        if (masked) shown.assign(text.size(), kMaskCharacter);
        display.Locate(field_row + 1, field_column);
        // Written on each round, even when empty, since Fit's blanks are what wipes the last note.
        machine::WriteAtCursor(
            pc_, Fit(note.full.size() <= note_width ? note.full : note.brief, note_width),
            note_attribute);
        // Cleared as soon as it is drawn; a paste sets it again for the next round.
        note = {};
        display.Locate(field_row, field_column);
        machine::WriteAtCursor(pc_, Fit(shown, width), field_attribute);
        // In a full field the cursor stands one cell past the end, so it is shown on the last cell
        // instead: with a width of 3 and "182" typed, `cursor` is 3 and is drawn at offset 2.
        display.Locate(field_row, field_column + static_cast<int>(std::min(cursor, width - 1)));
        display.ShowCursor(true);
        const std::string key = WaitKey();
        display.ShowCursor(false);
        if (key == keys::kEsc) return std::nullopt;
        // An empty field gives an empty string, not nullopt, so a caller can tell ENTER on nothing
        // from ESC.
        if (key == keys::kEnter) return std::vector<std::string>{machine::TrimBlanks(text)};
        if (key == keys::kPaste) {
            std::vector<std::string> pasted = ClipboardLines(pc_.clipboard());
            // Has to come before front() is used: "the first line" means the first with something
            // on it, and the test for empty below makes front() and back() valid.
            std::erase_if(pasted, IsBlankLine);
            if (pasted.empty()) {
                pc_.Beep();
                note = {"The clipboard holds no text.", "Nothing to paste."};
                continue;
            }
            // A paste inserts even while typing over is on, so the characters already there count
            // against the room.
            const size_t room = width - std::min(width, text.size());
            // A single line that fits is not returned; it goes into the field below to be edited
            // further.
            if (paste_lines == PasteLines::Each &&
                (pasted.size() > 1 || pasted.front().size() > room)) {
                // Text before the cursor joins the first line and text after it the last: "abcd"
                // with the cursor after "b" and a paste of "x" and "y" gives "abx" and "ycd".
                // These lines have not gone through `accept` or been held to `width`, so the
                // caller has to check each of them.
                pasted.front().insert(0, text.substr(0, cursor));
                pasted.back() += text.substr(cursor);
                for (std::string& line : pasted) line = machine::TrimBlanks(line);
                if (pc_.clipboard().was_cut())
                    Notice({"The clipboard holds more text than a paste takes:",
                            "only its first " +
                                std::to_string(platform::Clipboard::kCapacityBytes) +
                                " bytes were pasted."});
                return pasted;
            }
            std::string line = pasted.front();
            const size_t before = line.size();
            // Refused characters go before the length is measured, so they take up no room. In a
            // digits field of 3 holding "1", a paste of "2a34" refuses 1, leaves "234", cuts 1 to
            // fit the room of 2, and makes the text "123" with 2 characters left out.
            std::erase_if(line, [&](char c) { return !accept(c); });
            const size_t refused = before - line.size();
            const size_t cut = line.size() > room ? line.size() - room : 0;
            line.resize(line.size() - cut);
            text.insert(cursor, line);
            cursor += line.size();
            if (line.empty()) pc_.Beep();
            const std::string left_out = std::to_string(cut + refused) + " left out.";
            if (pasted.size() > 1)
                note = cut + refused > 0 ? PasteNote{"First line only, cut to fit.", "Line 1, cut."}
                                         : PasteNote{"Pasted the first line only.", "Line 1 only."};
            else if (cut > 0)
                note = {"Cut to fit: " + Plural(cut + refused, "character") + " left out.",
                        "Cut: " + left_out};
            else if (refused > 0)
                note = {Plural(refused, "character") + " left out: not taken here.", left_out};
            continue;
        }
        if (IsTypable(key)) {
            // Behind the last character there is nothing to type over, so the key is added and
            // needs room like an insertion. Inside the text, typing over works in a full field
            // too.
            const bool replaces = overwrite && cursor < text.size();
            if (!accept(key[0]) || (!replaces && text.size() >= width)) {
                pc_.Beep();
                continue;
            }
            if (replaces)
                text[cursor] = key[0];
            else
                text.insert(cursor, 1, key[0]);
            ++cursor;
        } else if (key == keys::kBackspace) {
            if (cursor == 0) {
                pc_.Beep();
                continue;
            }
            // The cursor steps back first, so the character erased is the one before it.
            text.erase(--cursor, 1);
        } else if (key == keys::kDelete) {
            if (cursor < text.size()) text.erase(cursor, 1);
        } else if (key == keys::kLeft) {
            if (cursor > 0) --cursor;
        } else if (key == keys::kRight) {
            if (cursor < text.size()) ++cursor;
        } else if (key == keys::kHome) {
            cursor = 0;
        } else if (key == keys::kEnd) {
            cursor = text.size();
        } else if (key == keys::kCtrlEnd) {
            // At the end of the text this erases nothing, which std::string allows.
            text.erase(cursor);
        } else if (key == keys::kInsert) {
            overwrite = !overwrite;
        } else {
            pc_.Beep();
        }
    }
}

ListChoice PickFromList(ScreenKit& kit, const ListScreen& screen) {
    const int count = static_cast<int>(screen.lines.size());
    // The inner max keeps the upper limit at 0 for an empty list; std::clamp is undefined when the
    // upper limit lies below the lower.
    int chosen = std::clamp(screen.chosen, 0, std::max(0, count - 1));
    size_t width = 0;
    // Measured over the whole list, not the part in view, so the box keeps its width as the list
    // scrolls.
    for (const std::string& line : screen.lines) width = std::max(width, line.size());
    int first_shown = 0;

    auto jump_letter = [&](const std::string& line) {
        if (screen.jump_letter) return screen.jump_letter(line);
        const size_t at = line.find_first_not_of(' ');
        // A blank line gives a zero, which no typed character equals, so a jump passes it by.
        return at == std::string::npos ? '\0' : line[at];
    };

    for (;;) {
        kit.Background();
        int list_top = kContentTop;
        if (!screen.header_lines.empty()) {
            kit.Box(kContentTop, screen.header_lines, {}, width);
            // The 3 are the header box's top and bottom lines and its shadow's row: two header
            // lines fill rows 6 to 9, and the list starts at row 11.
            list_top = kContentTop + static_cast<int>(screen.header_lines.size()) + 3;
        }
        const int visible = std::max(1, kLowestBoxLine - list_top - 1);
        if (chosen < first_shown) first_shown = chosen;
        if (chosen >= first_shown + visible) first_shown = chosen - visible + 1;
        std::vector<std::string> shown;
        for (int i = first_shown; i < count && i < first_shown + visible; ++i)
            shown.push_back(screen.lines[static_cast<size_t>(i)]);
        if (shown.empty()) shown.push_back("(none)");
        const BoxPlace box = kit.Box(list_top, shown, screen.heading, width);
        if (count > 0) kit.Highlight(box, chosen - first_shown);
        kit.StatusLine(screen.status, screen.note);

        const ScreenKit::Input input = kit.WaitInput();
        std::string key = input.key;
        if (key.empty()) {
            using Kind = platform::PointerEvent::Kind;
            // The box's top line gives -1 and its bottom line box.rows, so neither counts as on
            // the list.
            const int line = input.pointer.row - box.top - 1;
            const bool on_list = line >= 0 && line < box.rows && input.pointer.column > box.left &&
                                 input.pointer.column < box.left + box.width - 1;
            if (input.pointer.kind == Kind::WheelUp || input.pointer.kind == Kind::WheelDown) {
                // The wheel moves the chosen line a few at a time, and the list with it.
                constexpr int kWheelLines = 3;
                if (count > 0)
                    chosen = std::clamp(
                        chosen + (input.pointer.kind == Kind::WheelUp ? -kWheelLines : kWheelLines),
                        0, count - 1);
                continue;
            }
            if (on_list && count > 0) {
                const int index = first_shown + line;
                if (index >= count) continue;
                // The first click chooses a line, a second one (or a double click) opens it.
                if (index == chosen) return {chosen, keys::kEnter};
                chosen = index;
                continue;
            }
            // A click off the list may still be on a key named in the status line; it then goes on
            // below as though that key had been pressed.
            const std::optional<std::string> named =
                KeyForClick(kit.pc().display(), input.pointer.column, input.pointer.row);
            if (!named) continue;
            key = *named;
        }
        // Tested before the moving keys and the letter jump, so a key the caller lists as extra
        // comes back to it even if it would otherwise move the choice.
        if (key == keys::kEnter || key == keys::kEsc ||
            std::find(screen.extra_keys.begin(), screen.extra_keys.end(), key) !=
                screen.extra_keys.end())
            return {count > 0 ? chosen : -1, key};
        // Everything below needs at least one line to index or to divide by.
        if (count == 0) continue;
        if (key == keys::kUp)
            chosen = std::max(0, chosen - 1);
        else if (key == keys::kDown)
            chosen = std::min(count - 1, chosen + 1);
        else if (key == keys::kPageUp)
            chosen = std::max(0, chosen - visible);
        else if (key == keys::kPageDown)
            chosen = std::min(count - 1, chosen + visible);
        else if (key == keys::kHome)
            chosen = 0;
        else if (key == keys::kEnd)
            chosen = count - 1;
        else if (IsTypable(key)) {
            for (int step = 1; step <= count; ++step) {
                const int i = (chosen + step) % count;
                if (UpperCase(jump_letter(screen.lines[static_cast<size_t>(i)])) ==
                    UpperCase(key[0])) {
                    chosen = i;
                    break;
                }
            }
        }
    }
}

}  // namespace menu
