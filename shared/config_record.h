// The user's configuration record: one 1024-byte record of 16-bit little-endian integers and
// blank-padded text fields at fixed offsets. Unused bytes are never interpreted and go back to
// the file exactly as they were read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "shared/launch_block.h"

namespace shared {

namespace cfg {
inline constexpr int kPlainMode = 0;
inline constexpr int kTestMode = 2;
inline constexpr int kWordListName = 60;  // text, 12
inline constexpr int kWordListNameWidth = 12;
inline constexpr int kPuzzleMode = 84;
inline constexpr int kMinWordLength = 86;
inline constexpr int kMaxWordLength = 88;
inline constexpr int kFlashTime = 90;
inline constexpr int kGraphicsPalette = 92;
inline constexpr int kGraphicsBackground = 94;
inline constexpr int kBoxForeground = 96;
inline constexpr int kBoxBackground = 98;
inline constexpr int kBarForeground = 100;
inline constexpr int kBarBackground = 102;
inline constexpr int kTextForeground = 104;
inline constexpr int kTextBackground = 106;
inline constexpr int kFillForeground = 108;
inline constexpr int kFillBackground = 110;
inline constexpr int kHeaderForeground = 112;
inline constexpr int kHeaderBackground = 114;
inline constexpr int kSoundFlag = 116;
inline constexpr int kFillCharacter = 126;
inline constexpr int kWordsPerSet = 128;
inline constexpr int kLastPuzzleFile = 369;  // text, 45
inline constexpr int kLastPuzzleFileWidth = 45;
inline constexpr int kWordSearchCharacter = 415;  // text, 1
}  // namespace cfg

class ConfigRecord {
  public:
    static constexpr int kSize = 1024;

    int16_t Int(int offset) const;
    void SetInt(int offset, int16_t value);
    // The field's bytes as stored (blanks and NULs included).
    std::string Text(int offset, int width) const;
    // Copies text from its first character, cut at the width or padded with blanks.
    void SetText(int offset, int width, std::string_view text);

    std::array<uint8_t, kSize>& bytes() { return bytes_; }
    const std::array<uint8_t, kSize>& bytes() const { return bytes_; }

  private:
    std::array<uint8_t, kSize> bytes_{};
};

// The tutor's file name: "DEFAULT" in any case uses the program directory, every other user the
// data directory; then the first 8 characters of the user name and ".CFG". Empty when the data
// directory or the user name is empty.
std::string TutorConfigFileName(const LaunchBlock& block);
// The processor's: the data directory, the whole user name and ".CFG".
std::string ProcessorConfigFileName(const LaunchBlock& block);

// What reading the record found in its file.
enum class RecordState {
    kWhole,
    kMissing,     // no such file (or folder, or drive)
    kEmpty,       // a file of 0 bytes
    kShort,       // a file shorter than the record
    kUnreadable,  // a folder of that name, or a file the host would not read
};

struct RecordRead {
    ConfigRecord record;  // zero bytes past what the file holds
    RecordState state = RecordState::kMissing;
    platform::DiskError error = platform::DiskError::kNone;  // why it is missing or unreadable
    bool writable = false;  // whether the record can be written back to its file
    bool whole() const { return state == RecordState::kWhole; }
};

// Record 1 of the file, read without changing anything on the disk: a missing file stays
// missing, and a missing or short one reads as zero bytes where it holds none.
RecordRead LoadConfigRecord(platform::Pc& pc, const std::string& dos_name);
ConfigRecord ReadConfigRecord(platform::Pc& pc, const std::string& dos_name);
// Writes the whole record as record 1, keeping whatever the file holds after it. The file is
// replaced whole: a failure or a kill on the way leaves the record as it was.
platform::DiskStatus WriteConfigRecord(platform::Pc& pc, const std::string& dos_name,
                                       const ConfigRecord& record);

}  // namespace shared
