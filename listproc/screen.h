// The processor's text screen and its ways out: the title area, the key check that lets the user
// abort, the dot trail with its tick, the progress scale and bar, the free-space check before
// each output line, and FinishRun, through which every run ends.
#pragma once

#include <cstdint>
#include <string>

#include "listproc/run_state.h"

namespace listproc {

inline constexpr int kWorkTop = 6;
inline constexpr int kWorkBottom = 24;
inline constexpr int kStatusRow = 25;
// Below this many free bytes on the data drive no further output line is written.
inline constexpr int32_t kMinFreeDiskBytes = 1024;

void SetColours(platform::Pc& pc, Colours colours);
// Rows 1 to 5 in the header colours, the work area as the text window, the blank status row.
void DrawScreenAreas(RunState& state);

// ESC or F10 ends the run; other keys are dropped. Also keeps the dot trail moving.
void CheckKeys(RunState& state);
void DrawDot(RunState& state);
void PlayTick(platform::Pc& pc);

// Draws the scale on the first call, then colours the bar up to the file's read position.
void ShowProgress(RunState& state, int row, int column, int64_t total,
                  const platform::TextReader& file);

// Reads keys until Y or N (either case) and returns 'Y' or 'N'.
char AskYesNo(RunState& state);

// Ends the run with "Disk Full!  " when the data drive is nearly full.
void CheckOutputDisk(RunState& state);
int32_t DataDiskFreeBytes(RunState& state);
[[noreturn]] void EndForFullDisk(RunState& state);

// Prints a failure in the work area and ends the run.
[[noreturn]] void Abort(RunState& state, const std::string& message);
[[noreturn]] void FinishRun(RunState& state);

}  // namespace listproc
