// The browser's voice, as lengths on the voice's timeline.
#include "platform/backends/web/web_voice.h"

#include <cctype>
#include <cmath>

namespace platform {
namespace {

// English speech synthesis at its normal rate says about 14 characters of running text a second
// (some 160 words a minute), after a short start before the first sound.
constexpr double kStartSeconds = 0.25;
constexpr double kSecondsPerCharacter = 1.0 / 14;
// The clip's samples only carry its length: a thousand a second is plenty for that.
constexpr int kClipRateHz = 1000;

class WebSpeechEngine final : public SpeechEngine {
  public:
    SpeechClip Synthesize(std::string_view text, const SpeechStyle& style) override {
        SpeechClip clip;
        clip.sample_rate_hz = kClipRateHz;
        const double seconds = EstimatedSpeechSeconds(text) * style.duration_stretch;
        clip.samples.assign(static_cast<size_t>(std::lround(seconds * kClipRateHz)), 0);
        return clip;
    }
};

}  // namespace

double EstimatedSpeechSeconds(std::string_view text) {
    size_t spoken = 0;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) ++spoken;
    if (spoken == 0) return 0;
    return kStartSeconds + static_cast<double>(spoken) * kSecondsPerCharacter;
}

std::unique_ptr<SpeechEngine> MakeWebSpeechEngine() {
    return std::make_unique<WebSpeechEngine>();
}

}  // namespace platform
