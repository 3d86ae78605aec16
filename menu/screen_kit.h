// The pieces every screen of the menu program is made of: the fill pattern behind everything,
// the title box, framed boxes with a heading in their top line and a shadow, a highlighted row,
// the status line at the foot that says which keys work, and the small dialogs (a notice, a Y/N
// question, a line of text typed in, a list to pick from). They draw with the system's own
// text-mode boxes in the colours of a record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"
#include "shared/config_record.h"
#include "shared/learner.h"
#include "shared/text_boxes.h"

namespace menu {

using shared::kTitle;
using shared::kTitleLine2;

inline constexpr int kStatusRow = 25;
inline constexpr int kContentTop = 6;  // the top line of a screen's main box
inline constexpr int kListRows = 15;   // rows of a list box below the title box

// Where a box went on the screen, for highlighting and for writing into it afterwards.
struct BoxPlace {
    int top = 0;    // the row of its top line
    int left = 0;   // the column of its left side
    int width = 0;  // sides included
    int rows = 0;   // lines inside it
};

// The keys an entry box names on its last line: ENTER takes the text, ESC leaves it.
inline constexpr const char* kEntryKeys = "ENTER=Done  ESC=Cancel";

class ScreenKit {
  public:
    ScreenKit(platform::Pc& pc, const shared::ConfigRecord& look_from);

    platform::Pc& pc() { return pc_; }
    void SetLook(const shared::ConfigRecord& look_from);
    const shared::BoxLook& look() const { return look_; }

    // The fill pattern and the title box: the start of every screen.
    void Background();
    // A double-lined shadowed box of `lines` from `row` down, centred; `heading` stands in its top
    // line. Lines are padded to `min_width` so that boxes keep their size as their text changes.
    BoxPlace Box(int row, std::vector<std::string> lines, std::string_view heading = {},
                 size_t min_width = 0);
    // Shows inner row `line` (0-based) of the box in the box colours reversed.
    void Highlight(const BoxPlace& box, int line);
    // Row 25 in the header colours: the keys at the left, a note at the right.
    void StatusLine(std::string_view keys, std::string_view note = {});

    // A key from the keyboard, or a click that stands for one (KeyForClick); the program idles
    // while it waits, and ends when the window is closed.
    std::string WaitKey();
    // A key, or else a click or a turn of the pointer's wheel as it came (`key` empty).
    struct Input {
        std::string key;
        platform::PointerEvent pointer;
    };
    Input WaitInput();

    // A box of lines and "(Press A Key)" over the screen; returns after a key.
    void Notice(std::vector<std::string> lines);
    // A question box; Y or N in either case answers it, nothing else.
    bool AskYesNo(std::vector<std::string> lines);
    // A box with a prompt and an entry of at most `width` characters; `accept` says which
    // characters may be typed; `masked` shows stars. Nullopt on ESC. Ctrl+V pastes the
    // clipboard's first line that is not blank at the cursor, as far as the field takes it, and
    // says under the field what was left out.
    std::optional<std::string> EnterText(const std::vector<std::string>& prompt, size_t width,
                                         const std::function<bool(char)>& accept,
                                         bool masked = false, std::string initial = {});
    // As EnterText, for lines typed one after another (the words of a list): ENTER gives the
    // line typed, and a paste of several lines, or of one too long for the field, gives each
    // of its lines at once, as though each were typed and entered; the field's own text joins
    // the paste where the cursor stood. Blank lines of a paste are left out. `keys` is the
    // box's line of keys, for a caller whose ENTER and ESC mean more than done and cancel.
    std::optional<std::vector<std::string>> EnterLines(const std::vector<std::string>& prompt,
                                                       size_t width,
                                                       const std::function<bool(char)>& accept,
                                                       std::string keys = kEntryKeys);

  private:
    enum class PasteLines { First, Each };
    std::optional<std::vector<std::string>> EditLine(const std::vector<std::string>& prompt,
                                                     size_t width,
                                                     const std::function<bool(char)>& accept,
                                                     bool masked, std::string initial,
                                                     PasteLines paste_lines, std::string keys);

    platform::Pc& pc_;
    shared::BoxLook look_;
    shared::TextColours header_;
};

// A list to pick from: UP DOWN PGUP PGDN HOME END move, a letter jumps to the next line that
// starts with it, ENTER picks, ESC goes back; `extra_keys` also end it.
struct ListChoice {
    int index = -1;   // the line chosen when the list ended, -1 when it is empty
    std::string key;  // ENTER, ESC or one of the extra keys
};

struct ListScreen {
    std::string heading;
    std::vector<std::string> lines;
    std::string status;
    std::string note;
    std::vector<std::string> extra_keys;
    int chosen = 0;
    // Lines shown above the list, in a box of their own (empty: none).
    std::vector<std::string> header_lines;
    // The character of each line that a typed letter jumps by (its first non-blank by default).
    std::function<char(const std::string&)> jump_letter;
};

ListChoice PickFromList(ScreenKit& kit, const ListScreen& screen);

// The key that a click on the text screen's cell (1-based) stands for: a key named on that row
// as "KEY=what it does" (the status line's "ESC=Back", a dialog's "ENTER=Done") when the click
// is on those words, or the number or letter of an item written "4  Scores" in a box.
std::optional<std::string> KeyForClick(const platform::Display& display, int column, int row);

// Text padded with blanks or cut to `width`.
std::string Fit(std::string_view text, size_t width);

}  // namespace menu
