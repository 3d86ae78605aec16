// Reading and writing a learner's extra settings.
#include "shared/extra_settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "machine/machine.h"
#include "shared/learner.h"
#include "shared/text_lines.h"

namespace shared {
namespace {

// An .INI holds a few short lines; a longer one is not ours, so reading stops growing there.
constexpr size_t kMaxLineBytes = 4096;

// Narrows the view from both ends and copies nothing, so the result points into the caller's
// characters and lives no longer than they do. Only spaces and tabs go. The empty() tests come
// first because front() and back() need a character; a text of blanks alone ends up empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is only defined for values an unsigned char can hold, so each char is cast first; a
    // plain char above 127 may be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The key of a "key=value" line, or nullopt for a line without one (a comment, a blank line).
std::optional<std::string_view> KeyOf(std::string_view line) {
    // The first "=" splits the line, so a value may hold more of them: "name=a=b" has the key
    // "name" and the value "a=b". A line "=x" has an empty key, which is not the same as nullopt.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, equals));
}

}  // namespace

ExtraSettings ExtraSettings::Parse(std::string_view text) {
    ExtraSettings settings;
    // Each view is copied into a string of its own, so the settings do not depend on the text
    // after Parse returns.
    for (const std::string_view line : TextLines(text)) settings.lines_.emplace_back(line);
    return settings;
}

std::string ExtraSettings::Serialize() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> ExtraSettings::Get(std::string_view key) const {
    // The first line with the key wins when a file repeats it. A line "voice=" gives an empty
    // string, not nullopt, so callers that want a usable value test for both.
    for (const std::string& line : lines_) {
        const auto line_key = KeyOf(line);
        if (line_key && SameKey(*line_key, key))
            return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
    }
    return std::nullopt;
}

void ExtraSettings::Set(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + std::string(value);
    // Replaces the first match, the line Get reads, and leaves later duplicates alone. The new
    // line takes the spelling of the key passed in.
    for (std::string& existing : lines_) {
        const auto line_key = KeyOf(existing);
        if (line_key && SameKey(*line_key, key)) {
            existing = std::move(line);
            return;
        }
    }
    lines_.push_back(std::move(line));
}

void ExtraSettings::Remove(std::string_view key) {
    // Takes out duplicates too; if only the first went, Get would find the next one and the key
    // would seem to be still set.
    std::erase_if(lines_, [key](const std::string& line) {
        const auto line_key = KeyOf(line);
        return line_key && SameKey(*line_key, key);
    });
}

bool ExtraSettings::OnOff(std::string_view key) const {
    const auto value = Get(key);
    return value && SameKey(*value, "on");
}

std::string ExtraSettings::name(std::string_view user_name) const {
    const auto value = Get(ini::kName);
    return value && !value->empty() ? *value : std::string(user_name);
}

Voice ExtraSettings::voice() const {
    const auto value = Get(ini::kVoice);
    // The man's voice unless the woman's is asked for: a listening test of the bundled words
    // heard it right more often (README, the voice).
    return value && SameKey(*value, "slt") ? Voice::Slt : Voice::Rms;
}

namespace {

// std::from_chars for a double; Emscripten's C++ library has only the integer forms, so there
// strtod (the programs never change the C locale) reads the same texts: decimal, sign, exponent.
std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    // strtod also takes hexadecimal, "inf", leading blanks and a plus sign, so the text is limited
    // to decimal characters before it gets there.
    const bool decimal = !text.empty() &&
                         text.find_first_not_of("0123456789.eE+-") == std::string::npos &&
                         text[0] != '+';
    char* end = nullptr;
    const double parsed = decimal ? std::strtod(text.c_str(), &end) : 0;
    // An end still at the start means no number was read, as with "-" or "e5".
    if (!decimal || end == text.c_str()) return {first, std::errc::invalid_argument};
    value = parsed;
    // end points into the local copy, so its offset is carried over to the caller's range, where
    // speech_rate() compares it with its own last.
    return {first + (end - text.c_str()), std::errc()};
#endif
}

}  // namespace

double ExtraSettings::speech_rate() const {
    const auto value = Get(ini::kSpeechRate);
    if (!value) return ini::kDefaultSpeechRate;
    double rate = 0;
    const char* first = value->data();
    const char* last = first + value->size();
    const auto [end, error] = ParseDouble(first, last, rate);
    // The whole value has to be a number: "1.5x" stops at the x and gives the default. A rate out
    // of range is not clamped, so "3" gives 1.2 rather than 2.0, while 0.5 and 2.0 themselves
    // pass. The negated comparisons also turn away NaN, for which every ordered comparison is
    // false.
    if (error != std::errc() || end != last || !(rate >= ini::kMinSpeechRate) ||
        !(rate <= ini::kMaxSpeechRate))
        return ini::kDefaultSpeechRate;
    return rate;
}

ExtraSettings ExtraSettings::ForNewLearner(std::string_view full_name) {
    // Keys not set here, such as the voice and the speech rate, get no line and so read as their
    // defaults.
    ExtraSettings settings;
    settings.Set(ini::kName, full_name);
    settings.SetOnOff(ini::kSpeech, true);
    settings.SetOnOff(ini::kSaySentence, true);
    settings.SetOnOff(ini::kPuzzlePdf, true);
    settings.SetOnOff(ini::kHistory, true);
    return settings;
}

std::optional<std::string> SettingsLearnerName(platform::Pc& pc, std::string_view data_directory,
                                               std::string_view user_name) {
    if (data_directory.empty() || user_name.empty() || IsDefaultUser(user_name))
        return std::nullopt;
    const ExtraSettings settings =
        ReadExtraSettings(pc, ExtraSettingsFileName(data_directory, user_name));
    std::optional<std::string> name = settings.Get(ini::kName);
    // A name line left empty counts as no name, so ShownLearnerName falls back on the user name.
    if (!name || machine::TrimBlanks(*name).empty()) return std::nullopt;
    return name;
}

std::string ShownLearnerName(platform::Pc& pc, std::string_view data_directory,
                             std::string_view user_name) {
    return SettingsLearnerName(pc, data_directory, user_name).value_or(Capitalised(user_name));
}

std::string ExtraSettingsFileName(std::string_view data_directory, std::string_view user_name) {
    return LearnerFile(data_directory, user_name, ext::kExtraSettings);
}

ExtraSettings ReadExtraSettings(platform::Pc& pc, const std::string& dos_name) {
    std::optional<platform::TextReader> reader = pc.disk().OpenRead(dos_name);
    if (!reader) return {};
    std::string text;
    std::string line;
    // Line ends are put back after each line so that Parse can split the joined text again.
    while (reader->ReadLine(line, kMaxLineBytes)) {
        text += line;
        text += "\r\n";
    }
    return ExtraSettings::Parse(text);
}

}  // namespace shared
