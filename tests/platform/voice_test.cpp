// The voice's timeline and its clips: what is said when, what a stop cuts, and that prepared
// texts are not synthesised again when they are said.
#include "platform/voice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Upper end for reading back the whole timeline; it has to lie beyond every time these tests speak
// at.
constexpr double kForever = 1e9;
constexpr double kSecondsPerCharacter = 0.1;

// A clip of 0.1 s per character, counting what it was asked to say.
struct CountingEngine final : SpeechEngine {
    explicit CountingEngine(std::shared_ptr<std::atomic<int>> calls) : calls(std::move(calls)) {}
    SpeechClip Synthesize(std::string_view text, const SpeechStyle& style) override {
        ++*calls;
        SpeechClip clip;
        const double stretch = style.duration_stretch;
        // The sample count alone fixes how long a text takes on the timeline: "cat" is 3 x 0.1 =
        // 0.3 s unstretched and 0.6 s at a stretch of 2.
        clip.samples.assign(
            static_cast<size_t>(text.size() * kSecondsPerCharacter * stretch * clip.sample_rate_hz),
            1000);
        return clip;
    }
    // Shared with the test, because the engine itself is made by the voice's factory; atomic,
    // because prepared texts may be synthesised on another thread.
    std::shared_ptr<std::atomic<int>> calls;
};

struct Rig {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    // The factory copies `calls` while this member is initialised, so `calls` has to be declared
    // first.
    Voice voice{[c = calls] { return std::make_unique<CountingEngine>(c); }};
};

TEST(Voice, SaysQueueOneAfterAnother) {
    Rig rig;
    EXPECT_DOUBLE_EQ(rig.voice.Say(1.0, "cat"), 1.3);
    // Asked for at 1.1 while "cat" runs until 1.3, so "dog" takes 1.3 to 1.6.
    EXPECT_DOUBLE_EQ(rig.voice.Say(1.1, "dog"), 1.6) << "waits for the first to end";
    EXPECT_DOUBLE_EQ(rig.voice.Say(5.0, "ox"), 5.2) << "after a silence, at once";
    // A time inside a segment gives that segment's end, here that of "ox"; a time already silent
    // comes back unchanged.
    EXPECT_DOUBLE_EQ(rig.voice.SilentFrom(5.1), 5.2);
    EXPECT_DOUBLE_EQ(rig.voice.SilentFrom(6.0), 6.0);
    ASSERT_EQ(rig.voice.SegmentsBetween(0, kForever).size(), 3u);
    // Only "dog" overlaps this span, as "cat" ended at 1.3.
    EXPECT_EQ(rig.voice.SegmentsBetween(1.35, 1.4).size(), 1u);
}

TEST(Voice, TextsWithNothingToSayAreNotSaid) {
    for (const char* text : {"", " ", "  \t ", "\r\n"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        Rig rig;
        EXPECT_DOUBLE_EQ(rig.voice.Say(2.0, text), 2.0);
        EXPECT_TRUE(rig.voice.SegmentsBetween(0, kForever).empty());
        EXPECT_EQ(*rig.calls, 0);
    }
}

TEST(Voice, StopCutsWhatIsSayingAndDropsWhatWaits) {
    Rig rig;
    rig.voice.Say(0, "elephant");  // 0.8 s
    rig.voice.Say(0, "cat");
    // "elephant" is cut from 0.8 s to 0.5 s; "cat" would have begun at 0.8, so it goes entirely.
    rig.voice.Stop(0.5);
    const auto left = rig.voice.SegmentsBetween(0, kForever);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_DOUBLE_EQ(left[0].duration_s, 0.5);
    EXPECT_DOUBLE_EQ(rig.voice.SilentFrom(0.5), 0.5);
    EXPECT_DOUBLE_EQ(rig.voice.Say(0.6, "ox"), 0.8) << "the voice speaks again at once";
}

TEST(Voice, PreparedTextsAreSynthesisedOnceAndInTheBackground) {
    Rig rig;
    rig.voice.Prepare({"cat", "dog", "cat", " ", "emu"});
    double t = 0;
    // Each text starts where the last one ended. "emu" was prepared last but is said first, so its
    // clip may not be ready yet, and it must still be synthesised only once.
    for (const char* text : {"emu", "cat", "dog", "cat"}) t = rig.voice.Say(t, text);
    EXPECT_EQ(*rig.calls, 3) << "each text once, the blank never";
    rig.voice.Prepare({"cat"});
    rig.voice.Say(t, "cat");
    EXPECT_EQ(*rig.calls, 3) << "a clip already made is kept";
}

TEST(Voice, ANewStyleMakesNewClips) {
    Rig rig;
    EXPECT_DOUBLE_EQ(rig.voice.Say(0, "cat"), 0.3);
    // The text is unchanged but the style is not, so the 0.3 s clip must not be used again: the
    // new one runs from 1 to 1.6 and counts as a second call.
    rig.voice.SetStyle({VoiceName::Rms, 2.0});
    EXPECT_DOUBLE_EQ(rig.voice.Say(1, "cat"), 1.6);
    EXPECT_EQ(*rig.calls, 2);
}

TEST(Voice, FixedLengthEngineGivesEveryTextTheSameSilentLength) {
    Voice voice([] { return MakeFixedLengthEngine(0.75); });
    EXPECT_DOUBLE_EQ(voice.Say(0, "a"), 0.75);
    EXPECT_DOUBLE_EQ(voice.Say(0, "a much longer text than that"), 1.5);
    for (const SpeechSegment& s : voice.SegmentsBetween(0, kForever))
        for (int16_t sample : s.clip->samples) ASSERT_EQ(sample, 0);
}

TEST(Voice, DestroyedWhilePreparingEndsCleanly) {
    auto voice = std::make_unique<Voice>([] { return MakeFixedLengthEngine(0.1); });
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.push_back("word " + std::to_string(i));
    voice->Prepare(many);
    // Destroyed straight after 200 texts were queued, when some may still be waiting. There is
    // nothing to compare: the test passes if the destructor returns.
    voice.reset();
}

// Hands its clip over in two halves, the second only when the test lets it.
struct HalvingEngine final : SpeechEngine {
    SpeechClip Synthesize(std::string_view, const SpeechStyle&) override { return {}; }
    void SynthesizeInto(std::string_view, const SpeechStyle&, ClipSink& sink) override {
        const std::vector<int16_t> half(8000, 500);  // 0.5 s
        // The full length, 16000 samples or 1 s, is announced before any sample exists, which lets
        // the end time be known early.
        sink.Begin(16000, 2 * half.size());
        sink.Samples(half.data(), half.size());
        std::unique_lock lock(*mutex);
        // Testing the flag as well as waiting means a release that comes before this point is not
        // missed.
        go->wait(lock, [&] { return *let_go; });
        sink.Samples(half.data(), half.size());
    }
    std::shared_ptr<std::mutex> mutex;
    std::shared_ptr<std::condition_variable> go;
    std::shared_ptr<bool> let_go;
};

TEST(Voice, ATextSaidOnTheSpotIsOnTheTimelineBeforeItsClipIsWhole) {
    auto mutex = std::make_shared<std::mutex>();
    auto go = std::make_shared<std::condition_variable>();
    auto let_go = std::make_shared<bool>(false);
    Voice voice([=] {
        auto engine = std::make_unique<HalvingEngine>();
        engine->mutex = mutex;
        engine->go = go;
        engine->let_go = let_go;
        return engine;
    });
    // Returns while the engine is still held before its second half: 2.0 plus the announced 1 s.
    EXPECT_DOUBLE_EQ(voice.Say(2.0, "elephant"), 3.0) << "its whole length, known at once";
    const auto segments = voice.SegmentsBetween(0, kForever);
    ASSERT_EQ(segments.size(), 1u);
    const std::shared_ptr<const SpeechClip> clip = segments[0].clip;
    EXPECT_EQ(clip->MadeSamples(), 8000u) << "the front may play while the rest is made";
    {
        // The flag changes under the engine's mutex; otherwise the notification could fall between
        // its check and its sleep and be lost.
        std::lock_guard lock(*mutex);
        *let_go = true;
    }
    go->notify_all();
    EXPECT_DOUBLE_EQ(voice.Say(3.0, "elephant"), 4.0) << "the same clip, not made again";
    // The second half arrives from another thread, so poll for about two seconds at least before
    // the check below decides. `samples` already has its full size here, and MadeSamples tells how
    // much of it is filled.
    for (int i = 0; i < 2000 && clip->MadeSamples() < clip->samples.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(clip->MadeSamples(), 16000u);
}

}  // namespace
}  // namespace platform
