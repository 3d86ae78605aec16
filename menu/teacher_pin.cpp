// The teacher PIN, kept as a libsodium password hash.
#include "menu/teacher_pin.h"

#include <sodium.h>

#include "menu/folder.h"
#include "shared/extra_settings.h"

namespace menu {

std::string InstallationSettingsFileName(std::string_view program_directory) {
    return std::string(program_directory) + "LEXI.INI";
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
    const shared::ExtraSettings settings =
        shared::ReadExtraSettings(pc, InstallationSettingsFileName(program_directory));
    hash_ = settings.Get(kPinHashKey).value_or("");
}

bool TeacherPin::Matches(std::string_view pin) const {
    if (hash_.empty() || sodium_init() < 0) return false;
    const std::string text(pin);
    return crypto_pwhash_str_verify(hash_.c_str(), text.c_str(), text.size()) == 0;
}

std::string TeacherPin::Store(platform::Pc& pc, std::string_view pin) {
    if (sodium_init() < 0) return "the password library could not start";
    const std::string file = InstallationSettingsFileName(program_directory_);
    const FileBytes old = ReadWholeFile(pc, file);
    shared::ExtraSettings settings = shared::ExtraSettings::Parse(old.bytes.value_or(""));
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
    settings.Set(kPinHashKey, hash);
    if (std::string failure = ReplaceFile(pc, file, settings.Serialize()); !failure.empty())
        return "LEXI.INI could not be written: " + failure;
    hash_ = hash;
    return {};
}

}  // namespace menu
