// The practice loop and the word set selection: the set-number prompt over the title screen,
// the selection screen where the learner scrolls through the sets, shuffles one and accepts it,
// and the way back to the prompt after every set and every ESC.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "machine/machine.h"
#include "machine/rounding.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr int kNameRow = 21;
constexpr int kRangeRow = 23, kRangeColumn = 10;
constexpr int kIndicatorRow = 24, kIndicatorColumn = 2, kIndicatorWidth = 10;
constexpr int kLongWordLength = 15;  // longer words leave no room for puzzles or corner boxes
// The widest list box, pixels 6 to 313: a longer word (a list made by hand) is cut where it is
// drawn, and kept whole in the list.
constexpr size_t kSetListColumns = 38;

// The value of the typed text as the PC's VAL reads it: blanks anywhere are skipped, then an
// optional sign, digits and a decimal fraction; reading stops at anything else.
double TextValue(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (c != ' ') compact += c;
    size_t i = 0;
    double sign = 1;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        if (compact[i] == '-') sign = -1;
        ++i;
    }
    double value = 0;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])))
        value = value * 10 + (compact[i++] - '0');
    if (i < compact.size() && compact[i] == '.') {
        double scale = 0.1;
        for (++i; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])); ++i) {
            value += (compact[i] - '0') * scale;
            scale /= 10;
        }
    }
    return sign * value;
}

}  // namespace

int Tutor::number_of_sets_value() const {
    return std::atoi(number_of_sets().c_str());
}

void Tutor::PracticeLoop() {
    bool from_start_new_set = false;
    for (;;) {
        const int n = SetNumberPrompt(from_start_new_set);
        from_start_new_set = true;
        if (SelectionScreen(n) == Flow::Continue) {
            const Flow drilled = Drill();
            AppendHistory();
            if (drilled == Flow::Continue) {
                Results();
                ProblemWords();  // ends with the puzzle offer
            }
        }
        StartNewSet();
    }
}

void Tutor::StartNewSet() {
    correct_count = 0;
    word_index = 0;
    missed = false;
    selection_.title_shown = false;
}

int Tutor::SetNumberPrompt(bool from_start_new_set) {
    auto& display = pc.display();
    auto& g = display.graphics();
    const std::string range_text = "Choose from 1 to " + number_of_sets() + ": ";
    int field_row = kRangeRow;
    int field_column = kRangeColumn + static_cast<int>(range_text.size());
    bool draw_lines = !from_start_new_set;

    for (;;) {
        if (draw_lines) {
            ClearMessagePanel();
            const int name_length = static_cast<int>(ShownName().size());
            const int name_column =
                std::max(1, static_cast<int>(machine::RoundHalfEven((21 - name_length) / 2.0)));
            PrintAt(kNameRow, name_column, "Choose a word set, " + ShownName());
            PrintAt(kRangeRow, kRangeColumn, range_text);
            field_row = display.cursor_row();
            field_column = display.cursor_column();
            if (selection_.first_pass) {
                KeepTitleForGlide();
                IrisOutTitle();
                selection_.title_screen_image =
                    g.Get(0, 0, platform::kGraphicsWidth - 1, platform::kGraphicsHeight - 1);
                selection_.first_pass = false;
                selection_.title_shown = true;
            }
        }
        // The saved title screen holds both prompt lines as they were first drawn.
        if (!selection_.title_shown) g.Put(0, 0, selection_.title_screen_image);

        selection_.title_shown = true;
        machine::FlushKeyboard(pc);

        FieldRequest field;
        field.row = field_row;
        field.column = field_column;
        field.field_template = "@" + std::string(number_of_sets().size(), 'N');
        field.default_text = "1";
        field.use = FieldUse::SetNumber;
        field.title_glide = true;
        const FieldResult typed = EditField(field);
        if (typed.key == keys::kEsc) {
            StartNewSet();
            draw_lines = false;
            continue;
        }
        const int64_t n = machine::RoundHalfEven(TextValue(typed.text));
        // A negative number names no set either.
        if (n < 1 || n > number_of_sets_value()) {
            SoundBeep();
            draw_lines = true;
            continue;
        }
        return static_cast<int>(n);
    }
}

Flow Tutor::SelectionScreen(int n) {
    auto& display = pc.display();
    auto& g = display.graphics();
    const int per_set = words_per_set();
    const bool long_words = config.Int(shared::cfg::kMaxWordLength) > kLongWordLength;
    constexpr int kRight = platform::kGraphicsWidth - 1;

    display.ResetTextWindow();
    display.Clear();
    correct_count = 0;
    DrawFrameColour(1);
    display.Locate(2, 1);
    PrintCentred("\x18,\x19=Scroll SPACE=Shuffle ENTER=Accept");
    for (int y = 18; y <= 20; ++y) g.Line(0, y, kRight, y, 1);
    if (per_set < kMaxSetWords) {
        for (int y = 181; y >= 179; --y) g.Line(0, y, kRight, y, 1);
        PrintAt(24, 17, "F10=Quit");
    }
    if (long_words)
        PrintAt(24, 28, "ESC=New Set");
    else
        PrintAt(24, 30, "F5=Puzzle");
    if (!(per_set == kMaxSetWords && long_words)) {
        for (int i = 0; i <= 2; ++i) {
            g.Box(i, 179 + i, 93 - i, 196 + i, 1);
            g.Box(220 + i, 179 + i, kRight - i, 196 + i, 1);
        }
    }
    selection_.set_number = n - 1;
    NextSet();

    selection_.selection_active = true;
    std::string key;
    if (!plain_mode()) {
        key = AnimateFace(50, 50);
    } else {
        // WaitForKey never returns Left or Right, and the hot-key handler has already acted on
        // the scroll, shuffle and puzzle keys.
        const std::string repeat_keys[] = {keys::kPageUp, keys::kPageDown, keys::kLeft, keys::kUp,
                                           keys::kDown,   keys::kBlank,    keys::kF5,   ""};
        do {
            key = WaitForKey(0);
        } while (std::find(std::begin(repeat_keys), std::end(repeat_keys), key) !=
                 std::end(repeat_keys));
    }
    selection_.selection_active = false;
    return key == keys::kEsc ? Flow::NewSet : Flow::Continue;
}

void Tutor::LoadSet() {
    const int per_set = std::min(words_per_set(), kMaxSetWords);
    for (int i = 1; i <= per_set; ++i) {
        const int index = (selection_.set_number - 1) * per_set + i - 1;
        set_words[i] = index >= 0 && index < static_cast<int>(word_list().size())
                           ? word_list()[static_cast<size_t>(index)]
                           : std::string();
    }
    // While the learner looks the set over, its words are already being synthesised.
    PrepareSetSpeech();
}

void Tutor::NextSet() {
    if (++selection_.set_number > number_of_sets_value()) selection_.set_number = 1;
    LoadSet();
    ShowSetList(false);
    machine::FlushKeyboard(pc);
}

void Tutor::PreviousSet() {
    if (--selection_.set_number < 1) selection_.set_number = number_of_sets_value();
    LoadSet();
    ShowSetList(false);
    machine::FlushKeyboard(pc);
}

void Tutor::ShuffleSet() {
    LoadSet();
    const int per_set = std::min(words_per_set(), kMaxSetWords);
    // Every position is exchanged with a different one; a one-word set has none to offer.
    if (per_set >= 2) {
        for (int i = 1; i <= per_set; ++i) {
            int j;
            do {
                j = RandomInRange(1, per_set);
            } while (j == i);
            std::swap(set_words[i], set_words[j]);
        }
    }
    ShowSetList(false);
    machine::FlushKeyboard(pc);
}

void Tutor::ShowSetList(bool review_mode) {
    auto& display = pc.display();
    auto& g = display.graphics();
    const int per_set = std::min(words_per_set(), kMaxSetWords);
    const int bottom = per_set < kMaxSetWords ? 178 : 183;
    if (config.Int(shared::cfg::kMaxWordLength) > kLongWordLength)
        g.FilledBox(6, 21, 313, bottom, 0);
    else
        g.FilledBox(96, 21, 219, bottom, 0);

    for (int i = 1; i <= per_set; ++i) {
        const int row = per_set == 5 ? 4 * i + 1 : per_set == 10 ? 2 * i + 2 : i + 3;
        display.Locate(row, 1);
        PrintCentred(std::string_view(set_words[i]).substr(0, kSetListColumns));
    }
    if (review_mode) return;
    const std::string s = NumberText(selection_.set_number) + "\\" + number_of_sets();
    std::string indicator(
        static_cast<size_t>(std::max(0, kIndicatorWidth - static_cast<int>(s.size())) / 2), ' ');
    indicator += s;
    if (static_cast<int>(indicator.size()) < kIndicatorWidth)
        indicator.resize(kIndicatorWidth, ' ');
    PrintAt(kIndicatorRow, kIndicatorColumn, indicator);
}

void Tutor::IrisOutTitle() {
    if (plain_mode()) return;
    auto& g = pc.display().graphics();
    for (int k = 39; k >= 0; --k) {
        g.Box(82 + k, 37 + k, 238 - k, 113 - k, 0);
        FastPause(10);
    }
}

}  // namespace tutor
