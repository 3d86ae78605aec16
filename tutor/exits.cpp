// Every way out of the tutor: the text-mode message box for a fatal condition, the full-disk
// popup, the quit question on F10, and the return to the menu program, which draws the closing
// screen, writes the configuration record back and starts the menu program.
#include <algorithm>
#include <cctype>
#include <string>

#include "machine/machine.h"
#include "machine/rounding.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr int kBoxStyle = 3;  // solid blocks, half blocks along the top and the bottom
constexpr int kShadowForeground = 8, kShadowBackground = 0;
constexpr int kWidestShadowedBox = 76;
constexpr int64_t kRequiredFreeBytes = 1700;
constexpr double kStopToneHz = 112;
constexpr double kMessageHz = 390, kMessageTicks = 2, kMessage2Hz = 116, kMessage2Ticks = 4;

struct BoxStyle {
    unsigned char top_left, bottom_left, top_right, bottom_right, side, top, bottom;
};

constexpr BoxStyle kBoxStyles[] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {218, 192, 191, 217, 179, 196, 196},
    {201, 200, 187, 188, 186, 205, 205},
    {219, 219, 219, 219, 219, 223, 220},
    {'+', '+', '+', '+', '|', '-', '-'},
};

constexpr char kSeparatorMark = static_cast<char>(205);

// Boxes whose text has the colour of its background would say nothing at all: a learner whose
// configuration file is missing (read as all zero bytes) would face a blank screen instead of
// "Can't find ...". Such boxes are drawn bright white on blue; any readable choice is kept.
constexpr int kReadableBoxForeground = 15, kReadableBoxBackground = 1;

struct BoxColours {
    int foreground, background;
};

BoxColours ReadableBoxColours(int foreground, int background) {
    if ((foreground & 15) == (background & 7)) return {kReadableBoxForeground, kReadableBoxBackground};
    return {foreground, background};
}

}  // namespace

void Tutor::FillTextScreen(std::string_view character, int foreground, int background) {
    auto& display = pc.display();
    const int attribute = machine::MakeAttribute(foreground, background);
    const std::string row_text(platform::kTextColumns, character.empty() ? ' ' : character[0]);
    display.ShowCursor(false);
    for (int row = 1; row <= platform::kTextRows; ++row) {
        display.Locate(row, 1);
        machine::WriteAtCursor(pc, row_text, attribute);
    }
}

void Tutor::ClearBoxLines() { box_lines.fill(std::string()); }

void Tutor::DrawTextBox(int count, int style, bool& shadow, int fill_foreground,
                        int fill_background, std::string_view fill_character, int box_foreground,
                        int box_background) {
    auto& display = pc.display();
    count = std::clamp(count, 0, static_cast<int>(box_lines.size()) - 1);
    size_t longest = 0;
    for (int i = 1; i <= count; ++i) longest = std::max(longest, box_lines[static_cast<size_t>(i)].size());
    const int width = static_cast<int>(longest) + 4;
    if (width > kWidestShadowedBox) shadow = false;

    std::string top_row, bottom_row;
    std::string side;  // no style, no frame: the lines stand bare between the margins
    bool has_style = style >= 0 && style <= 4;
    if (has_style) {
        const BoxStyle& s = kBoxStyles[style];
        side = std::string(1, static_cast<char>(s.side));
        top_row = std::string(1, static_cast<char>(s.top_left)) +
                  std::string(static_cast<size_t>(width - 2), static_cast<char>(s.top)) +
                  static_cast<char>(s.top_right);
        bottom_row = std::string(1, static_cast<char>(s.bottom_left)) +
                     std::string(static_cast<size_t>(width - 2), static_cast<char>(s.bottom)) +
                     static_cast<char>(s.bottom_right);
    }
    const char fill = fill_character.empty() ? ' ' : fill_character[0];
    const int margin_length =
        std::max<int>(0, static_cast<int>(machine::RoundHalfEven((80 - width) / 2.0)));
    const std::string margin(static_cast<size_t>(margin_length), fill);

    auto fill_colours = [&] { display.SetTextColours(fill_foreground, fill_background); };
    auto box_colours = [&] { display.SetTextColours(box_foreground, box_background); };
    int shadow_column = 1;
    auto shadow_pair = [&] {
        if (!shadow) return;
        shadow_column = std::max(1, display.cursor_column() - 2);
        display.Locate(display.cursor_row(), shadow_column);
        display.SetTextColours(kShadowForeground, kShadowBackground);
        display.Print(std::string(2, fill));
    };

    fill_colours();
    display.Print(margin);
    box_colours();
    display.Print(top_row);
    fill_colours();
    display.NewLine();

    for (int i = 1; i <= count; ++i) {
        std::string& line = box_lines[static_cast<size_t>(i)];
        if (!line.empty() && line[0] == kSeparatorMark)
            line = std::string(static_cast<size_t>(width - 2), kSeparatorMark);
        const int d = width - static_cast<int>(line.size());
        const int left = d / 2 - 1;
        const int right = d - d / 2 - 1;
        const std::string row = side + std::string(static_cast<size_t>(std::max(0, left)), ' ') +
                                line + std::string(static_cast<size_t>(std::max(0, right)), ' ') +
                                side;
        fill_colours();
        display.Print(margin);
        shadow_pair();
        box_colours();
        display.Print(row);
        fill_colours();
        display.NewLine();
    }

    fill_colours();
    display.Print(margin);
    shadow_pair();
    box_colours();
    display.Print(bottom_row);
    fill_colours();
    display.NewLine();
    if (shadow) {
        display.Locate(display.cursor_row(), shadow_column);
        display.SetTextColours(kShadowForeground, kShadowBackground);
        display.Print(std::string(static_cast<size_t>(width), fill));
    }
    fill_colours();
}

namespace {

// The closing screens: a background pattern and centred boxes with shadows, in the colours and
// fill character of the learner's record.
struct ClosingScreen {
    explicit ClosingScreen(Tutor& tutor)
        : tutor(tutor),
          fill_foreground(tutor.config.Int(shared::cfg::kFillForeground)),
          fill_background(tutor.config.Int(shared::cfg::kFillBackground)),
          box(ReadableBoxColours(tutor.config.Int(shared::cfg::kBoxForeground),
                                 tutor.config.Int(shared::cfg::kBoxBackground))),
          fill(1, static_cast<char>(tutor.config.Int(shared::cfg::kFillCharacter) & 0xFF)) {}

    void Background() { tutor.FillTextScreen(fill, fill_foreground, fill_background); }

    // A box of `lines` from `row` down.
    void Box(int row, std::initializer_list<std::string> lines) {
        bool shadow = true;
        tutor.pc.display().Locate(row, 1);
        tutor.ClearBoxLines();
        int count = 0;
        for (const std::string& line : lines) tutor.box_lines[static_cast<size_t>(++count)] = line;
        tutor.DrawTextBox(count, kBoxStyle, shadow, fill_foreground, fill_background, fill,
                          box.foreground, box.background);
    }

    Tutor& tutor;
    int fill_foreground, fill_background;
    BoxColours box;
    std::string fill;
};

}  // namespace

void Tutor::ShowMessageBox(const std::string& message) {
    auto& display = pc.display();
    display.Clear();
    display.SetMode(platform::ScreenMode::Text);
    pc.Play("mb");
    // Music still queued from the loading screen would play on under the message.
    pc.Sound(kStopToneHz, 0);

    const int16_t saved_plain_mode = config.Int(shared::cfg::kPlainMode);
    config.SetInt(shared::cfg::kPlainMode, -1);

    ClosingScreen screen(*this);
    screen.Background();
    if (sound_on()) {
        pc.Sound(kMessageHz, kMessageTicks);
        pc.Sound(kMessage2Hz, kMessage2Ticks);
    }
    screen.Box(2, {kTitle, kTitleLine2});
    screen.Box(11, {keys::kQuote + "LEXIVANT!" + keys::kQuote + " MESSAGE:", message});
    screen.Box(21, {"(Press A Key)"});

    // The hot keys of the graphics screens mean nothing here: every key only ends the wait.
    pc.WaitKey();
    KeyClick();
    config.SetInt(shared::cfg::kPlainMode, saved_plain_mode);
}

void Tutor::ReturnToMenu() {
    auto& display = pc.display();
    pc.Play("mb");
    display.SetTextColours(0, 0);
    display.Clear();
    display.ShowCursor(false);
    display.SetMode(platform::ScreenMode::Text);
    display.ShowCursor(false);

    ClosingScreen screen(*this);
    screen.Background();
    screen.Box(2, {kTitle, kTitleLine2});
    screen.Box(11, {disk_full ? "Disk is Full!  Returning to Main Menu..." : "Returning to Main Menu..."});

    // A full disk could take the record only half written; the settings of this run are lost.
    if (!config_file_name.empty() && !disk_full)
        shared::WriteConfigRecord(pc, config_file_name, config);

    pc.EndAndStart({shared::MenuProgramName(launch), shared::LaunchBlockArguments(launch)});
}

void Tutor::CheckDiskSpace(std::string_view path) {
    if (machine::DiskFreeBytes(pc, shared::DriveOf(std::string(path))) >= kRequiredFreeBytes) return;
    disk_full = true;
    GraphicsPopup(true);
    PopupText("Disk Is Full!", "Press A Key", "To Abort,", launch.user_name);
    AlertTone();
    pc.WaitKey();
    GraphicsPopup(false);
    ReturnToMenu();
}

void Tutor::ConfirmQuit() {
    auto& display = pc.display();
    GraphicsPopup(true);
    PopupText("Do you really", "want to quit", "to the Main Menu,", launch.user_name + "? Y/N");
    const int answer_row = display.cursor_row();
    const int answer_column = display.cursor_column() + 1;

    last_key = pc.WaitKey();
    KeyClick();
    std::string answer = last_key;
    for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    display.Locate(answer_row, answer_column);
    display.Print(answer, true);
    if (answer == "Y") ReturnToMenu();
    GraphicsPopup(false);
    last_key.clear();
}

}  // namespace tutor
