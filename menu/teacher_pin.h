// The teacher's PIN: optional; when set, adding and removing learners, settings, word list
// changes and the teacher screen ask for it. Only a salted slow hash (libsodium's
// crypto_pwhash_str) is kept, as the line pin_hash= of the program directory's LEXI.INI; the
// PIN itself is never stored.
#pragma once

#include <string>
#include <string_view>

#include "platform/pc.h"

namespace menu {

inline constexpr size_t kMinPinLength = 4;
inline constexpr size_t kMaxPinLength = 8;
inline constexpr std::string_view kPinHashKey = "pin_hash";

// The installation's settings file: <program directory>LEXI.INI.
std::string InstallationSettingsFileName(std::string_view program_directory);

class TeacherPin {
  public:
    // Reads LEXI.INI; a missing file or line means no PIN.
    void Load(platform::Pc& pc, const std::string& program_directory);
    bool is_set() const { return !hash_.empty(); }
    bool Matches(std::string_view pin) const;
    // Sets a new PIN, or with empty text removes it, keeping every other line of LEXI.INI.
    // Empty text on success, else what went wrong.
    std::string Store(platform::Pc& pc, std::string_view pin);

    // Given once in this run, it is not asked for again.
    bool given = false;

  private:
    std::string program_directory_;
    std::string hash_;
};

// A PIN is 4 to 8 digits.
bool IsPinDigit(char c);
bool IsValidPin(std::string_view pin);

}  // namespace menu
