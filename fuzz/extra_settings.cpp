// The learner's extra settings <user>.INI: any text is read, every line kept, and what is written
// back reads as the same settings; the typed settings stay within their ranges.
#include "shared/extra_settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    shared::ExtraSettings settings = shared::ExtraSettings::Parse(text);
    const std::string written = settings.Serialize();
    lexi_fuzz::Check(shared::ExtraSettings::Parse(written).Serialize() == written,
                     "what is written back reads as the same lines");
    const double rate = settings.speech_rate();
    lexi_fuzz::Check(rate >= shared::ini::kMinSpeechRate && rate <= shared::ini::kMaxSpeechRate,
                     "the speech rate stays in its range");
    (void)settings.voice();
    (void)settings.name("Ann");
    // A change made by the menu program keeps every other line.
    settings.SetOnOff(shared::ini::kSpeech, true);
    lexi_fuzz::Check(settings.speech(), "a setting set reads back");
    lexi_fuzz::Check(shared::ExtraSettings::Parse(settings.Serialize()).speech(),
                     "and after writing");
    return 0;
}
