// A learner's extra settings: the file <data directory><first 8 of the user name>.INI, plain text,
// one key=value a line, CR LF. They switch on what the menu program adds to the two programs (the
// voice, PDFs, history). A missing file or key, or a value out of range, means the default, and
// with every default the programs behave as they always have. Lines this version does not know
// are kept as they are, so a file written by a newer menu survives an older one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace shared {

namespace ini {
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kSpeech = "speech";
inline constexpr std::string_view kVoice = "voice";
inline constexpr std::string_view kSpeechRate = "speech_rate";
inline constexpr std::string_view kSaySentence = "say_sentence";
inline constexpr std::string_view kSpellOut = "spell_out";
inline constexpr std::string_view kPuzzlePdf = "puzzle_pdf";
inline constexpr std::string_view kLowercase = "lowercase";
inline constexpr std::string_view kLargePrint = "large_print";
inline constexpr std::string_view kHistory = "history";

inline constexpr double kDefaultSpeechRate = 1.2;
inline constexpr double kMinSpeechRate = 0.5;
inline constexpr double kMaxSpeechRate = 2.0;
}  // namespace ini

enum class Voice { Slt, Rms };

class ExtraSettings {
  public:
    // Lines end at CR LF, LF or CR; blanks around keys and values are not part of them.
    static ExtraSettings Parse(std::string_view text);
    // Every line, known or not, in its order, each ended by CR LF.
    std::string Serialize() const;

    // The value as written, when the key has a line (keys compare without regard to case).
    std::optional<std::string> Get(std::string_view key) const;
    // Replaces the key's line where it stands, or adds one at the end.
    void Set(std::string_view key, std::string_view value);
    void SetOnOff(std::string_view key, bool on) { Set(key, on ? "on" : "off"); }
    // Drops every line of the key.
    void Remove(std::string_view key);

    // Typed reads with the defaults of the table; an unusable value gives the default.
    std::string name(std::string_view user_name) const;
    bool speech() const { return OnOff(ini::kSpeech); }
    Voice voice() const;
    double speech_rate() const;
    bool say_sentence() const { return OnOff(ini::kSaySentence); }
    bool spell_out() const { return OnOff(ini::kSpellOut); }
    bool puzzle_pdf() const { return OnOff(ini::kPuzzlePdf); }
    bool lowercase() const { return OnOff(ini::kLowercase); }
    bool large_print() const { return OnOff(ini::kLargePrint); }
    bool history() const { return OnOff(ini::kHistory); }

    // What the menu program gives a learner it makes.
    static ExtraSettings ForNewLearner(std::string_view full_name);

  private:
    bool OnOff(std::string_view key) const;  // "on" is on; anything else, or no line, is off
    std::vector<std::string> lines_;
};

// <data directory><first 8 of the user name>.INI
std::string ExtraSettingsFileName(std::string_view data_directory, std::string_view user_name);

// The learner's name as the tutor and the processor show it: the name of their extra settings,
// as the menu writes it ("Ann Lee"), when there is one; else the user name with its first letter
// a capital and the rest small ("Ann lee"), as the programs always showed it. The files keep the
// user name's own rule.
std::string ShownLearnerName(platform::Pc& pc, std::string_view data_directory,
                             std::string_view user_name);
// The name of the learner's extra settings alone; nullopt when there is none (or no learner).
std::optional<std::string> SettingsLearnerName(platform::Pc& pc, std::string_view data_directory,
                                               std::string_view user_name);

// A missing or unreadable file reads as no settings, that is every default.
ExtraSettings ReadExtraSettings(platform::Pc& pc, const std::string& dos_name);

}  // namespace shared
