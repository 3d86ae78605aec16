// The processor's screen, key checks and the end of every run.
#include "listproc/screen.h"

#include "listproc/text_format.h"
#include "machine/machine.h"
#include "machine/rounding.h"
#include "platform/keyboard.h"
#include "shared/text_boxes.h"

namespace listproc {
namespace {

constexpr char kDoubleBar = '\xF0';  // ≡
constexpr char kTrailHead = '\xFE';  // ■
constexpr char kTrailDot = '\xF9';   // ∙
constexpr char kTickStart = '\xC3';  // ├
constexpr char kTickFive = '\xC1';   // ┴
constexpr char kTickTen = '\xC5';    // ┼
constexpr char kTickEnd = '\xB4';    // ┤

// Ten percent is five columns here and in TickLine: the 0 stands at offset 2, the 50 at 27 and the
// 100 at 52. ShowProgress relies on that spacing, so the two strings and its bar arithmetic must
// change together.
constexpr const char* kScaleNumbers = "  0    10   20   30   40   50   60   70   80   90   100";

constexpr double kTickHz = 600;
constexpr double kTickTicks = 0.1;
constexpr double kStopHz = 100;
constexpr double kFailHighHz = 390;
constexpr double kFailHighTicks = 2;
constexpr double kFailLowHz = 116;
constexpr double kFailLowTicks = 4;

constexpr int kBlinkBit = 16;
constexpr int kScrollOutLines = 20;
constexpr int kLinesBelowFarewell = 9;

const std::string kVersionLine = "Word List Processor Ver. 2.10";
const std::string kPurposeLine = "Any Text File Becomes a Word List in Numbered Sets";
const std::string kAbortLine = "Press F10 or ESC to Abort At Any Time.";

// Two blanks, the start tick, nine groups of four small ticks and a ten tick, then four more and
// the end tick: 55 characters, with the end tick at offset 52 under the 1 of 100.
std::string TickLine() {
    std::string line = "  ";
    line += kTickStart;
    for (int group = 0; group < 9; ++group) {
        line += std::string(4, kTickFive);
        line += kTickTen;
    }
    line += std::string(4, kTickFive);
    line += kTickEnd;
    line += "  ";
    return line;
}

void CloseFiles(RunState& state) {
    if (state.input) state.input->Close();
    state.input.reset();
    // A list not finished is given up: the old one stays as it was.
    state.output.reset();
}

void WaitForAnyKey(platform::Pc& pc) {
    while (pc.InKey().empty()) pc.Idle();
}

}  // namespace

void SetColours(platform::Pc& pc, Colours colours) {
    pc.display().SetTextColours(colours.foreground, colours.background);
}

// Leaves the header colours set, so the caller has to choose the text colours before printing in
// the work area.
void DrawScreenAreas(RunState& state) {
    platform::Display& d = state.pc.display();
    SetColours(state.pc, state.TextColours());
    d.Clear();
    SetColours(state.pc, state.HeaderColours());
    const std::string blank_row(kLineWidth, ' ');
    // Blanking the rows first carries the header background across the full width, however short a
    // title is.
    for (int row = 1; row < kWorkTop; ++row) {
        d.Locate(row, 1);
        d.Print(blank_row);
    }
    const std::string bar_row(kLineWidth, kDoubleBar);
    // One entry for each row above kWorkTop: the loop below indexes it by row - 1, so kWorkTop may
    // not pass 6 unless titles are added.
    const std::string title[] = {bar_row, CentreText(kVersionLine), CentreText(kPurposeLine),
                                 CentreText(kAbortLine), bar_row};
    for (int row = 1; row < kWorkTop; ++row) {
        d.Locate(row, 1);
        d.Print(title[row - 1]);
    }
    d.SetTextWindow(kWorkTop, kWorkBottom);
    d.Locate(kStatusRow, 1);
    d.Print(blank_row);
}

void PlayTick(platform::Pc& pc) {
    pc.Sound(kTickHz, kTickTicks);
    pc.Sound(kStopHz, 0);
}

// Works from the cursor, which must still stand just after the head. With a start column of 1, the
// first call puts the head in column 1; the next turns it into a dot and puts the head in column
// 2. Once the cursor reaches kLineWidth the trail is wiped and begins again, so the last column is
// never written.
void DrawDot(RunState& state) {
    platform::Display& d = state.pc.display();
    const int row = d.cursor_row();
    const int start = state.trail.start_column;
    if (d.cursor_column() == kLineWidth) {
        d.Locate(row, start);
        d.Print(std::string(static_cast<size_t>(kLineWidth - start), ' '));
        d.Locate(row, start);
    }
    if (d.cursor_column() == start) {
        d.Print(std::string(1, kTrailHead));
    } else {
        d.Locate(row, d.cursor_column() - 1);
        d.Print(std::string{kTrailDot, kTrailHead});
    }
}

// Takes at most one key, without waiting, and drops it unless it is ESC or F10. Those two end the
// run through FinishRun, which does not come back, so long loops call this to stay abortable.
void CheckKeys(RunState& state) {
    const std::string key = state.pc.InKey();
    if (key == "\x1b" || key == platform::ExtendedKey(platform::scan::kF10)) FinishRun(state);
    if (!state.trail.on) return;
    const double now = state.pc.TimeOfDay();
    // A deadline more than a second ahead means the clock went past midnight: draw at once
    // rather than leave the trail standing still until the next day.
    if (now >= state.trail.next_dot_time_s || now + 2 < state.trail.next_dot_time_s) {
        DrawDot(state);
        PlayTick(state.pc);
        // The clock is read again after the tick, and rounding keeps the deadline whole: a reading
        // of 100.3 gives 101, one of 100.6 gives 102. It is thus at most 1.5 seconds ahead, which
        // the margin of 2 in the midnight test leaves room for.
        state.trail.next_dot_time_s =
            static_cast<int32_t>(machine::RoundHalfEven(state.pc.TimeOfDay() + 1));
    }
}

// The first call fixes the place and colours and draws the scale; later calls ignore `row` and
// `column`. A 0 for either means the cursor's own row or column.
void ShowProgress(RunState& state, int row, int column, int64_t total,
                  const platform::TextReader& file) {
    ProgressDisplay& p = state.progress;
    platform::Display& d = state.pc.display();
    if (p.first_call) {
        p.first_call = false;
        p.scale_column = column != 0 ? column : d.cursor_column();
        p.scale_row = row != 0 ? row : d.cursor_row();
        p.scale_attribute =
            machine::MakeAttribute(state.BoxColours().foreground, state.BoxColours().background);
        p.bar_attribute =
            machine::MakeAttribute(state.BarColours().foreground, state.BarColours().background);
        const int cursor_row = d.cursor_row();
        const int cursor_column = d.cursor_column();
        d.Locate(p.scale_row, p.scale_column);
        machine::WriteAtCursor(state.pc, kScaleNumbers, p.scale_attribute);
        p.bar_row = p.scale_row + 1;
        d.Locate(p.bar_row, p.scale_column);
        machine::WriteAtCursor(state.pc, TickLine(), p.scale_attribute);
        // The caller's next line goes below the progress rows, wherever parsing left it.
        d.Locate(cursor_row, cursor_column);
    }
    // An empty input file gets its scale but no bar, and the division below never meets a zero.
    if (total <= 0) return;
    int64_t percent = machine::RoundHalfEven(static_cast<double>(file.position()) * 100.0 /
                                             static_cast<double>(total));
    // At the end of the file the read position is one past its last byte; a small file would
    // otherwise run the bar past its scale and off the screen.
    if (percent > 100) percent = 100;
    // The bar only grows. With the scale at column 15 it starts at column 17, under the 0; 25
    // percent paints to 17 + 12 = 29, and 100 percent to 67, under the end tick.
    if (percent > p.painted_percent) {
        const int left = p.scale_column + 2;
        machine::PaintAttributes(state.pc, p.bar_row, left, p.bar_row,
                                 left + static_cast<int>(percent / 2), p.bar_attribute);
        p.painted_percent = static_cast<int>(percent);
    }
}

char AskYesNo(RunState& state) {
    return shared::WaitYesNo([&state] { return state.pc.WaitKey(); }) ? 'Y' : 'N';
}

void CheckOutputDisk(RunState& state) {
    if (DataDiskFreeBytes(state) < kMinFreeDiskBytes) EndForFullDisk(state);
}

// Measures the drive of the data directory, whatever drive the output file names.
int32_t DataDiskFreeBytes(RunState& state) {
    return machine::DiskFreeBytes(state.pc, shared::DriveOf(state.block.data_directory));
}

// The flag must be set before FinishRun, which puts "Disk Full!" in front of its messages because
// of it.
void EndForFullDisk(RunState& state) {
    state.disk_full = true;
    FinishRun(state);
}

// Does not return: callers such as CheckInputFile go straight on to use what they have just
// tested. The message stays readable while FinishRun waits for a key.
void Abort(RunState& state, const std::string& message) {
    platform::Display& d = state.pc.display();
    d.NewLine();
    state.pc.Sound(kFailHighHz, kFailHighTicks);
    state.pc.Sound(kFailLowHz, kFailLowTicks);
    d.Print(message, true);
    FinishRun(state);
}

void FinishRun(RunState& state) {
    platform::Pc& pc = state.pc;
    platform::Display& d = pc.display();
    // With a menu_flag of 0 the program just ends, with exit code 0: no key prompt and no start of
    // the menu program.
    if (state.block.menu_flag == 0) {
        d.Locate(24, 1);
        pc.End(0);
    }
    // Done before the wait, so that no file is held open while the prompt stands or when the menu
    // program starts.
    CloseFiles(state);
    d.Locate(kStatusRow, 1);
    // The header colour blinking; a colour that blinks already stays as it is.
    const Colours header = state.HeaderColours();
    // The mask keeps the colour within 0 to 31 and the added bit makes it blink: 15 becomes 31,
    // and 31 stays 31.
    pc.display().SetTextColours((header.foreground & 31) | kBlinkBit, header.background);
    d.ShowCursor(false);
    const std::string disk_full = state.disk_full ? "Disk Full!  " : "";
    d.Print(CentreText(disk_full + "(Press A Key)"));
    // Keys typed ahead during the run would otherwise answer the prompt before it could be read.
    machine::FlushKeyboard(pc, machine::FlushStyle::ResetBuffer);
    WaitForAnyKey(pc);
    d.Locate(kStatusRow, 1);
    machine::ClearToLineEnd(pc, -1);
    SetColours(pc, state.TextColours());
    // From the bottom row each new line scrolls the work area, so the old text moves out before
    // the farewell is printed and then lifted up by the second loop.
    d.Locate(kWorkBottom, 1);
    for (int i = 0; i < kScrollOutLines; ++i) d.NewLine();
    d.Print(CentreText(disk_full + "Returning to Menu Program..."), true);
    for (int i = 0; i < kLinesBelowFarewell; ++i) d.NewLine();
    d.ResetTextWindow();
    pc.EndAndStart({shared::MenuProgramName(state.received_block),
                    shared::LaunchBlockArguments(state.received_block)});
}

}  // namespace listproc
