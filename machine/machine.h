// The support routines close to the machine that both programs call: file presence, free disk
// space, the speed figure and its pauses, tick waits, direct text-screen writes, keyboard
// flushes, the current drive, and small in-place string operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/pc.h"

namespace machine {

// The longest text the programs hold, as the PC's BASIC strings were; longer input lines are
// read in pieces of this size.
inline constexpr size_t kMaxTextBytes = 32767;

// -1 when a file (never a folder) matches `name` (wildcards allowed), else 0. Names that are
// empty or longer than 64 characters are not looked up.
int16_t FileExists(platform::Pc& pc, std::string_view name);
// Free bytes of the drive named by the first character (empty: the current drive); 0 on error.
int32_t DiskFreeBytes(platform::Pc& pc, std::string_view drive);

// Loop passes in one clock tick, counted only until they pass `enough`: a caller that only asks
// whether the figure passes a limit gets its answer as soon as it is known.
int32_t MeasureSpeed(platform::Pc& pc, int32_t enough = std::numeric_limits<int32_t>::max() - 1);
// A timed pause of units x 1/44 of a clock tick; any speed figure is safe.
void SpeedDelay(platform::Pc& pc, int units, int32_t speed_figure);
// Waits until the low 16 bits of the tick count have moved on by `ticks`.
void WaitTicks(platform::Pc& pc, int ticks);

// (foreground AND 16) x 8 + (foreground AND 15) + (background AND 7) x 16.
int MakeAttribute(int foreground, int background);
// Writes text into the text screen's cells from the cursor on (continuing on the next row),
// with `attribute`, or keeping the cells' attributes when its low byte is FFh (-1). The cursor
// does not move.
void WriteAtCursor(platform::Pc& pc, std::string_view text, int attribute);
// Processor only: blanks from the cursor's column to the end of its row.
void ClearToLineEnd(platform::Pc& pc, int attribute);
// Processor only: sets the attribute of the cells in a rectangle (1-based, inclusive).
void PaintAttributes(platform::Pc& pc, int top, int left, int bottom, int right, int attribute);
// The adapter class; the emulated PC is a VGA with a colour display.
int DetectVideo(platform::Pc& pc);

// Empties the type-ahead buffer. The tutor reads and drops every waiting key; the processor
// resets the buffer. On the emulated PC both end with an empty buffer.
enum class FlushStyle { ReadAndDiscard, ResetBuffer };
void FlushKeyboard(platform::Pc& pc, FlushStyle style = FlushStyle::ReadAndDiscard);

// Replaces the first character of target with the current drive's letter.
void PutCurrentDrive(platform::Pc& pc, std::string& target);

// Without leading and trailing blanks and NULs.
std::string TrimBlanks(std::string_view text);
void ReverseText(std::string& text);
// a to z as capitals; no other byte changes (letters of code page 437 above 127 included).
std::string UpperCase(std::string_view text);
// Every byte equal to old[0] becomes replacement[0]; nothing happens when any is empty.
void ReplaceChar(std::string& target, std::string_view old, std::string_view replacement);

// The tutor compares with a to z taken as capitals; the processor compares bytes exactly.
enum class Collation { FoldLetters, Exact };
// Negative, zero or positive as a sorts before, with or after b.
int CompareStrings(std::string_view a, std::string_view b, Collation collation);
// The non-recursive quicksort of `count` strings from `first` (not stable).
void SortStrings(std::string* first, int count, bool descending, Collation collation);
// Moves *element `count` places on, each of the count elements after it moving up one.
void MoveItemToEnd(std::string* element, int count);

}  // namespace machine
