// The teacher PIN, kept as a libsodium password hash, and the count of wrong tries beside it.
#include "menu/teacher_pin.h"

#ifndef __EMSCRIPTEN__
#include <sodium.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "menu/folder.h"
#include "shared/extra_settings.h"

namespace menu {
namespace {

// What Store writes: libsodium's interactive limits, 2 passes over 64 MiB (65,536 KiB), one lane.
constexpr std::string_view kHashPrefix = "$argon2id$v=19$";
constexpr int64_t kLeastMemoryKib = 8;
constexpr int64_t kMostMemoryKib = 2 * 65536;
constexpr int64_t kMostPasses = 4;
// A 16-byte salt and a 32-byte hash, in base64 without padding.
constexpr size_t kSaltCharacters = 22;
constexpr size_t kHashCharacters = 43;
constexpr int kSecondsPerDay = 86400;

bool IsBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Reads "NAME=DIGITS" at the start of `text` and moves past it; false when it is not there or
// the number has more than 9 digits.
bool TakeNumber(std::string_view& text, std::string_view name, int64_t& value) {
    if (text.substr(0, name.size()) != name) return false;
    text.remove_prefix(name.size());
    size_t digits = 0;
    value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        if (digits == 9) return false;
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0;
}

bool TakeBase64(std::string_view& text, size_t length) {
    if (text.size() < length || !std::all_of(text.begin(), text.begin() + length, IsBase64))
        return false;
    text.remove_prefix(length);
    return true;
}

std::string CivilText(int64_t seconds) {
    // The civil date of a day count since 1970 (Howard Hinnant's days-to-civil).
    const int64_t days =
        seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
    const int64_t in_day = seconds - days * kSecondsPerDay;
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2);
    char text[160];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(in_day / 3600),
                  static_cast<long long>(in_day / 60 % 60), static_cast<long long>(in_day % 60));
    return text;
}

int64_t Now(platform::Pc& pc) {
    return CivilSeconds(pc.clock().Now());
}

// Why the installation's settings, there on the disk, could not be read; empty when they were
// read or are simply not there yet.
std::string Unreadable(const FileResult<std::string>& bytes) {
    if (bytes || bytes.cause() == FileError::kNotFound) return {};
    return bytes.message();
}

}  // namespace

std::string InstallationSettingsFileName(std::string_view program_directory) {
    return std::string(program_directory) + std::string(kInstallationSettingsName);
}

std::string PinHashProblem(std::string_view hash) {
    if (hash.substr(0, kHashPrefix.size()) != kHashPrefix)
        return hash.rfind("$argon2", 0) == 0 ? "the hash is of an older kind"
                                             : "it is not a PIN hash this program writes";
    std::string_view rest = hash.substr(kHashPrefix.size());
    int64_t memory_kib = 0, passes = 0, lanes = 0;
    if (!TakeNumber(rest, "m=", memory_kib) || !TakeNumber(rest, ",t=", passes) ||
        !TakeNumber(rest, ",p=", lanes) || rest.substr(0, 1) != "$")
        return "its parameters cannot be read";
    if (memory_kib < kLeastMemoryKib || memory_kib > kMostMemoryKib || passes < 1 ||
        passes > kMostPasses || lanes != 1)
        return "its parameters are not the ones this program uses";
    rest.remove_prefix(1);
    if (!TakeBase64(rest, kSaltCharacters) || rest.substr(0, 1) != "$")
        return "its salt is damaged";
    rest.remove_prefix(1);
    if (!TakeBase64(rest, kHashCharacters) || !rest.empty()) return "its hash is damaged";
    return {};
}

int PinWaitSeconds(int failures) {
    if (failures < kFreePinTries) return 0;
    int wait = kFirstPinWaitSeconds;
    for (int n = kFreePinTries; n < failures && wait < kLongestPinWaitSeconds; ++n) wait *= 2;
    return std::min(wait, kLongestPinWaitSeconds);
}

int64_t CivilSeconds(const platform::CivilTime& time) {
    // Howard Hinnant's days-from-civil.
    const int64_t year = time.year - (time.month <= 2);
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (time.month + (time.month > 2 ? -3 : 9)) + 2) / 5 + time.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = era * 146097 + doe - 719468;
    return days * kSecondsPerDay + time.hour * 3600 + time.minute * 60 +
           static_cast<int64_t>(time.second);
}

bool IsPinDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsValidPin(std::string_view pin) {
    if (pin.size() < kMinPinLength || pin.size() > kMaxPinLength) return false;
    for (char c : pin)
        if (!IsPinDigit(c)) return false;
    return true;
}

void TeacherPin::Load(platform::Pc& pc, const std::string& program_directory) {
    program_directory_ = program_directory;
    const std::string file = InstallationSettingsFileName(program_directory);
    const FileResult<std::string> bytes = ReadWholeFile(pc, file);
    unreadable_ = Unreadable(bytes);
    shared::ExtraSettings settings = shared::ExtraSettings::Parse(bytes.value_or(""));
    if (!bytes && !pc.disk().Resolve(file)) {
        // The first run since the PIN lived in LEXI.INI, a name a learner may have.
        const std::string older_file = program_directory + std::string(kOlderSettingsName);
        const FileResult<std::string> older_bytes = ReadWholeFile(pc, older_file);
        shared::ExtraSettings older = shared::ExtraSettings::Parse(older_bytes.value_or(""));
        const std::string older_hash = older.Get(kPinHashKey).value_or("");
        if (!older_hash.empty()) {
            settings.Set(kPinHashKey, older_hash);
            if (ReplaceFile(pc, file, settings.Serialize())) {
                older.Remove(kPinHashKey);
                const std::string rest = older.Serialize();
                // Only the PIN was there: the file was the installation's alone.
                if (rest.empty())
                    RemoveFile(pc, older_file);
                else
                    ReplaceFile(pc, older_file, rest);
            }
        }
    }
    hash_ = settings.Get(kPinHashKey).value_or("");
    damage_ = hash_.empty() ? std::string() : PinHashProblem(hash_);
    int64_t failures = 0;
    const std::string failures_text = settings.Get(kPinFailuresKey).value_or("");
    std::string_view count = failures_text;
    failures_ = TakeNumber(count, "", failures) && count.empty() ? static_cast<int>(failures) : 0;
    platform::CivilTime until;
    wait_until_ = platform::ParseCivilTime(settings.Get(kPinWaitUntilKey).value_or(""), until)
                      ? CivilSeconds(until)
                      : 0;
#ifdef __EMSCRIPTEN__
    // The browser edition has no password hash to check a PIN with (libsodium is not built for
    // it): a PIN set on the desktop stays in the file for the desktop, but is not asked for here,
    // where whoever has the page has the whole drive as well.
    hash_.clear();
    damage_.clear();
#endif
}

#ifdef __EMSCRIPTEN__
bool TeacherPin::Matches(std::string_view) const {
    return false;
}

std::string TeacherPin::Store(platform::Pc&, std::string_view) {
    return "the browser edition has no teacher PIN";
}
#else
bool TeacherPin::Matches(std::string_view pin) const {
    if (hash_.empty() || damaged() || sodium_init() < 0) return false;
    const std::string text(pin);
    return crypto_pwhash_str_verify(hash_.c_str(), text.c_str(), text.size()) == 0;
}

std::string TeacherPin::Store(platform::Pc& pc, std::string_view pin) {
    if (sodium_init() < 0) return "the password library could not start";
    const std::string file = InstallationSettingsFileName(program_directory_);
    const FileResult<std::string> old = ReadWholeFile(pc, file);
    if (const std::string why = Unreadable(old); !why.empty())
        return std::string(kInstallationSettingsName) + " could not be read: " + why;
    shared::ExtraSettings settings = shared::ExtraSettings::Parse(old.value_or(""));
    std::string hash;
    if (!pin.empty()) {
        char out[crypto_pwhash_STRBYTES];
        const std::string text(pin);
        if (crypto_pwhash_str(out, text.c_str(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return "there was not enough memory to protect the PIN";
        hash = out;
        sodium_memzero(out, sizeof out);
    }
    if (hash.empty())
        settings.Remove(kPinHashKey);
    else
        settings.Set(kPinHashKey, hash);
    settings.Remove(kPinFailuresKey);
    settings.Remove(kPinWaitUntilKey);
    if (const FileStatus written = ReplaceFile(pc, file, settings.Serialize()); !written)
        return std::string(kInstallationSettingsName) +
               " could not be written: " + written.message();
    hash_ = hash;
    damage_.clear();
    failures_ = 0;
    wait_until_ = 0;
    return {};
}
#endif

void TeacherPin::CountTry(platform::Pc& pc, bool right) {
    if (right && failures_ == 0) return;
    failures_ = right ? 0 : failures_ + 1;
    const int wait = PinWaitSeconds(failures_);
    wait_until_ = wait > 0 ? Now(pc) + wait : 0;
    const std::string file = InstallationSettingsFileName(program_directory_);
    const FileResult<std::string> old = ReadWholeFile(pc, file);
    // Its other lines, and the PIN itself, would be lost with a file made from nothing.
    if (!Unreadable(old).empty()) return;
    shared::ExtraSettings settings = shared::ExtraSettings::Parse(old.value_or(""));
    if (failures_ == 0) {
        settings.Remove(kPinFailuresKey);
        settings.Remove(kPinWaitUntilKey);
    } else {
        settings.Set(kPinFailuresKey, std::to_string(failures_));
        if (wait > 0)
            settings.Set(kPinWaitUntilKey, CivilText(wait_until_));
        else
            settings.Remove(kPinWaitUntilKey);
    }
    // A folder that cannot be written keeps the count for this run only.
    ReplaceFile(pc, file, settings.Serialize());
}

int TeacherPin::SecondsToWait(platform::Pc& pc) const {
    if (wait_until_ == 0) return 0;
    // A clock put back does not make the wait longer than the longest.
    const int64_t left = wait_until_ - Now(pc);
    return static_cast<int>(std::clamp<int64_t>(left, 0, kLongestPinWaitSeconds));
}

}  // namespace menu
