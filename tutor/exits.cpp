// Every way out of the tutor: the text-mode message box for a fatal condition, the full-disk
// popup, the quit question on F10, and the return to the menu program, which draws the closing
// screen, writes the configuration record back and starts the menu program.
#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "machine/machine.h"
#include "shared/text_boxes.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr int64_t kRequiredFreeBytes = 1700;
constexpr double kStopToneHz = 112;
constexpr double kMessageHz = 390, kMessageTicks = 2, kMessage2Hz = 116, kMessage2Ticks = 4;

}  // namespace

void Tutor::FillTextScreen(std::string_view character, int foreground, int background) {
    shared::FillTextScreen(pc, character, foreground, background);
}

void Tutor::ClearBoxLines() {
    exits_.box_lines.fill(std::string());
}

void Tutor::SetBoxLine(int line, const std::string& text) {
    if (line >= 1 && line < static_cast<int>(exits_.box_lines.size()))
        exits_.box_lines[static_cast<size_t>(line)] = text;
}

void Tutor::DrawTextBox(int count, int style, bool& shadow, int fill_foreground,
                        int fill_background, std::string_view fill_character, int box_foreground,
                        int box_background) {
    count = std::clamp(count, 0, static_cast<int>(exits_.box_lines.size()) - 1);
    shared::DrawTextBox(pc, std::span(exits_.box_lines).subspan(1, static_cast<size_t>(count)),
                        style, shadow, fill_foreground, fill_background, fill_character,
                        box_foreground, box_background);
}

namespace {

// The closing screens: a background pattern and centred boxes with shadows, in the colours and
// fill character of the learner's record.
struct ClosingScreen {
    explicit ClosingScreen(Tutor& tutor)
        : tutor(tutor), look(shared::BoxLook::FromRecord(tutor.config)) {}

    void Background() {
        tutor.FillTextScreen(look.fill_character, look.fill.foreground, look.fill.background);
    }

    // A box of `lines` from `row` down.
    void Box(int row, std::initializer_list<std::string> lines) {
        bool shadow = true;
        tutor.pc.display().Locate(row, 1);
        tutor.ClearBoxLines();
        int count = 0;
        for (const std::string& line : lines) tutor.SetBoxLine(++count, line);
        tutor.DrawTextBox(count, shared::kSolidBoxStyle, shadow, look.fill.foreground,
                          look.fill.background, look.fill_character, look.box.foreground,
                          look.box.background);
    }

    Tutor& tutor;
    shared::BoxLook look;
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
    // A full disk could take the record only half written; the settings of this run are lost.
    // The record goes first, so that the closing box can say when it could not be saved (a
    // read-only install lets the learner practise all the same).
    const bool unsaved = !config_file_name().empty() && !exits_.disk_full &&
                         !shared::WriteConfigRecord(pc, config_file_name(), config);
    screen.Box(11, {exits_.disk_full ? "Disk is Full!  Returning to Main Menu..."
                    : unsaved        ? "Settings Not Saved!  Returning to Main Menu..."
                                     : "Returning to Main Menu..."});

    pc.EndAndStart({shared::MenuProgramName(launch), shared::LaunchBlockArguments(launch)});
}

void Tutor::CheckDiskSpace(std::string_view path) {
    if (machine::DiskFreeBytes(pc, shared::DriveOf(std::string(path))) >= kRequiredFreeBytes)
        return;
    exits_.disk_full = true;
    GraphicsPopup(true);
    PopupText("Disk Is Full!", "Press A Key", "To Abort,", ShownName());
    AlertTone();
    pc.WaitKey();
    GraphicsPopup(false);
    ReturnToMenu();
}

void Tutor::ConfirmQuit() {
    auto& display = pc.display();
    GraphicsPopup(true);
    PopupText("Do you really", "want to quit", "to the Main Menu,", ShownName() + "? Y/N");
    const int answer_row = display.cursor_row();
    const int answer_column = display.cursor_column() + 1;

    std::string answer = pc.WaitKey();
    KeyClick();
    for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    display.Locate(answer_row, answer_column);
    display.Print(answer, true);
    if (answer == "Y") ReturnToMenu();
    GraphicsPopup(false);
}

}  // namespace tutor
