// The real speech engine: a few texts through Flite, judged by each clip's length and level, not
// its bytes (which change with the package's version).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/voice.h"

namespace platform {
namespace {

struct Level {
    double peak = 0;  // of full scale
    double rms = 0;
};

Level LevelOf(const SpeechClip& clip) {
    Level level;
    double sum = 0;
    for (int16_t s : clip.samples) {
        level.peak = std::max(level.peak, std::abs(s) / 32768.0);
        sum += (s / 32768.0) * (s / 32768.0);
    }
    if (!clip.samples.empty())
        level.rms = std::sqrt(sum / static_cast<double>(clip.samples.size()));
    return level;
}

// -60 dB of full scale: a word's quietest first sounds are above it, Flite's pauses under it.
constexpr double kSoundRms = 33;

double RmsOver(const SpeechClip& clip, double from_s, double seconds) {
    const auto from = static_cast<size_t>(from_s * clip.sample_rate_hz);
    const auto to =
        std::min(clip.samples.size(), from + static_cast<size_t>(seconds * clip.sample_rate_hz));
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Where the first 5 ms above -60 dB begin.
double FirstSoundSeconds(const SpeechClip& clip) {
    for (double t = 0; t < clip.seconds(); t += 0.001)
        if (RmsOver(clip, t, 0.005) >= kSoundRms) return t;
    return clip.seconds();
}

TEST(FliteEngine, SaysWordsAtAPlainLevelAndLength) {
    auto engine = MakeFliteEngine();
    struct Case {
        std::string text;
        double min_s, max_s;
        const char* note;
    } cases[] = {
        {"cat", 0.2, 1.2, "a short word"},
        {"a", 0.1, 1.0, "a single letter is said by its name"},
        {"elephant", 0.4, 1.8, "a longer word"},
        {"cat. The cat sat on the mat. cat.", 1.2, 4.5, "the sentence form"},
        {"123", 0.5, 3.0, "digits are said as a number"},
        {std::string(36, 'q'), 0.3, 12.0, "a 36-letter word says what it can"},
        {"caf\x82", 0.2, 1.5, "a code page 437 letter with an accent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const SpeechClip clip = engine->Synthesize(c.text, SpeechStyle{});
        EXPECT_GT(clip.sample_rate_hz, 0);
        EXPECT_GE(clip.seconds(), c.min_s);
        EXPECT_LE(clip.seconds(), c.max_s);
        const Level level = LevelOf(clip);
        EXPECT_GT(level.peak, 0.1) << "audible";
        EXPECT_LT(level.peak, 0.999) << "not clipped";
        EXPECT_GT(level.rms, 0.02);
        // Flite's opening pause is cut: speech starts at once.
        EXPECT_LT(FirstSoundSeconds(clip), 0.03);
    }
}

// A word's first sound, whole: the clip starts in the quiet just before it (nothing of it cut),
// and at once (no pause kept before it). The quiet starts that a cut at the first loud sample
// took off: "th" and "f", 30 to 90 ms under -40 dB in the woman's voice.
TEST(FliteEngine, AWordsQuietFirstSoundIsWhole) {
    auto engine = MakeFliteEngine();
    for (const VoiceName voice : {VoiceName::Slt, VoiceName::Rms}) {
        for (const char* word :
             {"three", "thank", "think", "these", "five", "fish", "funny", "first"}) {
            SCOPED_TRACE(std::string(word) + (voice == VoiceName::Slt ? " slt" : " rms"));
            const SpeechClip clip = engine->Synthesize(word, {voice, 1.2});
            ASSERT_GT(clip.samples.size(), 1000u);
            EXPECT_LT(RmsOver(clip, 0, 0.002), kSoundRms) << "the clip starts before the sound";
            EXPECT_LT(FirstSoundSeconds(clip), 0.03) << "and just before it";
        }
    }
}

TEST(FliteEngine, VoiceAndRateChangeTheClip) {
    auto engine = MakeFliteEngine();
    const SpeechClip normal = engine->Synthesize("elephant", {VoiceName::Slt, 1.0});
    const SpeechClip slow = engine->Synthesize("elephant", {VoiceName::Slt, 2.0});
    const SpeechClip male = engine->Synthesize("elephant", {VoiceName::Rms, 1.0});
    EXPECT_GT(slow.seconds(), normal.seconds() * 1.5);
    EXPECT_NE(male.samples, normal.samples);
    EXPECT_GT(LevelOf(male).peak, 0.1);
}

TEST(FliteEngine, NothingToSayGivesNoSound) {
    auto engine = MakeFliteEngine();
    for (const std::string& text : {std::string(), std::string("  "),
                                    std::string("\x01\x02\xb0\xdb", 4), std::string("\0\0", 2)}) {
        SCOPED_TRACE(text.size());
        EXPECT_TRUE(engine->Synthesize(text, SpeechStyle{}).samples.empty());
    }
}

}  // namespace
}  // namespace platform
