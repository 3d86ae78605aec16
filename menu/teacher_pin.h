// The teacher's PIN: optional; when set, adding and removing learners, settings, word list
// changes and the teacher screen ask for it. Only a salted slow hash (libsodium's
// crypto_pwhash_str) is kept, as the line pin_hash= of the installation's own settings file in
// the program directory; the PIN itself is never stored. Beside the hash the file keeps how many
// wrong PINs were typed in a row and until when the next try must wait, so that guessing stays
// slow across restarts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc.h"

namespace menu {

inline constexpr size_t kMinPinLength = 4;
inline constexpr size_t kMaxPinLength = 8;
inline constexpr std::string_view kPinHashKey = "pin_hash";
inline constexpr std::string_view kPinFailuresKey = "pin_failures";
inline constexpr std::string_view kPinWaitUntilKey = "pin_wait_until";

// The installation's settings file. A learner's files are named by a stem of letters, digits,
// "-" and "_", so "$" keeps this name apart from every learner's (a child called Lexi has a
// LEXI.INI of her own).
inline constexpr std::string_view kInstallationSettingsName = "LEXI$.INI";
// Where older versions kept the PIN, sharing the name with a learner Lexi's settings.
inline constexpr std::string_view kOlderSettingsName = "LEXI.INI";

// Wrong PINs typed in a row before each further try waits; the wait doubles from the first to
// at most the longest.
inline constexpr int kFreePinTries = 3;
inline constexpr int kFirstPinWaitSeconds = 1;
inline constexpr int kLongestPinWaitSeconds = 30;

// <program directory>LEXI$.INI
std::string InstallationSettingsFileName(std::string_view program_directory);

// Why a pin_hash= value is not one this program could have written, for a person; empty when it
// is. Only Argon2id with parameters close to ours is taken, so that a hand-made line cannot make
// a check take hours or gigabytes.
std::string PinHashProblem(std::string_view hash);

// The wait before the try after `failures` wrong PINs in a row, in seconds (0: none).
int PinWaitSeconds(int failures);

// Seconds since 1970 of a civil time taken as UTC: a count that grows with the clock, for the
// wait that a restart must not end.
int64_t CivilSeconds(const platform::CivilTime& time);

class TeacherPin {
  public:
    // Reads the installation's settings; a missing file or line means no PIN. When that file is
    // not there yet, the PIN of an older LEXI.INI is taken over and its line removed there (a
    // learner Lexi keeps every other line).
    void Load(platform::Pc& pc, const std::string& program_directory);
    // A file that is there but cannot be read counts as holding a PIN: it may well hold one.
    bool is_set() const { return !hash_.empty() || !unreadable_.empty(); }
    // The hash is there but unusable: no PIN can be checked until it is removed by hand.
    bool damaged() const { return !damage_.empty(); }
    const std::string& damage() const { return damage_; }
    // Why the file could not be read (an input error, no permission); empty when it was read or
    // is not there. No PIN can be checked, and the file is never replaced, until it can be read.
    const std::string& unreadable() const { return unreadable_; }
    bool Matches(std::string_view pin) const;
    // Sets a new PIN, or with empty text removes it, keeping every other line of the file; the
    // count of wrong tries starts again. Empty text on success, else what went wrong.
    std::string Store(platform::Pc& pc, std::string_view pin);

    // Counts a try: a wrong one may start a wait, a right one ends the count. Kept in the file
    // when it can be written; else for this run only.
    void CountTry(platform::Pc& pc, bool right);
    int failures() const { return failures_; }
    // Whole seconds still to wait before the next try, at most the longest wait.
    int SecondsToWait(platform::Pc& pc) const;

    // The file's DOS name, for messages.
    std::string file_name() const { return InstallationSettingsFileName(program_directory_); }

    // Given once in this run, it is not asked for again.
    bool given = false;

  private:
    std::string program_directory_;
    std::string hash_;
    std::string damage_;
    std::string unreadable_;
    int failures_ = 0;
    int64_t wait_until_ = 0;  // CivilSeconds
};

// A PIN is 4 to 8 digits.
bool IsPinDigit(char c);
bool IsValidPin(std::string_view pin);

}  // namespace menu
