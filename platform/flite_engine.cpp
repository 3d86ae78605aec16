// The voice's speech engine: Flite (Carnegie Mellon's small synthesiser) with its two US English
// voices compiled in, so that nothing is loaded from disk at run time. The only file that knows
// Flite.
//
// Flite reads plain ASCII: letters of code page 437 with accents are said as their base letters,
// and every other byte it could not say becomes a blank. Flite opens and closes each clip with
// a pause of about a fifth of a second; the opening one is cut so that a word starts as soon as
// it is asked for, and the closing one is shortened to a breath between words said in a row.
#include <flite/flite.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/voice.h"

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
}

namespace platform {
namespace {

// Below this a sample is the engine's silence, not speech (about -40 dB of full scale).
constexpr int kSilenceLevel = 328;
constexpr double kLeadInSeconds = 0.002;
constexpr double kTailSeconds = 0.120;

// Code page 437 bytes 128-165 and 225 as the letters a reader without accents would say.
constexpr std::string_view kAccentedBase[] = {
    "C", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 128-143
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "",  "",  "",  "",  "f",  // 144-159
    "a", "i",  "o",  "u", "n", "N"};                                                   // 160-165
constexpr unsigned char kFirstAccented = 128;
constexpr unsigned char kSharpS = 225;

std::string SpeakableAscii(std::string_view cp437) {
    std::string ascii;
    ascii.reserve(cp437.size());
    for (char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte < 127) {
            ascii += c;
        } else if (byte >= kFirstAccented && byte < kFirstAccented + std::size(kAccentedBase) &&
                   !kAccentedBase[byte - kFirstAccented].empty()) {
            ascii += kAccentedBase[byte - kFirstAccented];
        } else if (byte == kSharpS) {
            ascii += "ss";
        } else {
            ascii += ' ';
        }
    }
    return ascii;
}

// Flite's voices and its feature settings are the whole process's.
std::mutex& FliteMutex() {
    static std::mutex mutex;
    return mutex;
}

cst_voice* FliteVoice(VoiceName name) {
    static cst_voice* slt = nullptr;
    static cst_voice* rms = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        flite_init();
        slt = register_cmu_us_slt(nullptr);
        rms = register_cmu_us_rms(nullptr);
    });
    return name == VoiceName::Rms ? rms : slt;
}

class FliteEngine final : public SpeechEngine {
  public:
    SpeechClip Synthesize(std::string_view text, const SpeechStyle& style) override {
        SpeechClip clip;
        const std::string ascii = SpeakableAscii(text);
        if (!Voice::HasSpeech(ascii)) return clip;
        std::lock_guard lock(FliteMutex());
        cst_voice* voice = FliteVoice(style.voice);
        if (!voice) return clip;
        feat_set_float(voice->features, "duration_stretch",
                       static_cast<float>(style.duration_stretch));
        cst_wave* wave = flite_text_to_wave(ascii.c_str(), voice);
        if (!wave) return clip;
        clip.sample_rate_hz = wave->sample_rate;
        const int count = cst_wave_num_samples(wave);
        const int16_t* samples = wave->samples;
        int first = 0;
        while (first < count && std::abs(samples[first]) < kSilenceLevel) ++first;
        int last = count;
        while (last > first && std::abs(samples[last - 1]) < kSilenceLevel) --last;
        if (first < last) {
            const int from =
                std::max(0, first - static_cast<int>(kLeadInSeconds * clip.sample_rate_hz));
            const int to =
                std::min(count, last + static_cast<int>(kTailSeconds * clip.sample_rate_hz));
            clip.samples.assign(samples + from, samples + to);
        }
        delete_wave(wave);
        return clip;
    }
};

}  // namespace

std::unique_ptr<SpeechEngine> MakeFliteEngine() {
    return std::make_unique<FliteEngine>();
}

}  // namespace platform
