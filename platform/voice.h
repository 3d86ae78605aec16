// The PC's voice: a speech device that stands beside the speaker, for programs that say words
// aloud. The PC of the day had none; this one speaks offline through a synthesis engine.
//
// It mirrors the speaker: each Say lays its clip on a timeline on the clock's Elapsed() time
// base, after whatever the voice is still saying, and returns when the clip ends, so that the Pc
// can make a foreground Say wait for it as it does for a foreground tune. The audio device (if
// any) renders whatever lies under its play position; nothing here depends on one being present.
//
// Synthesis sits behind SpeechEngine. Texts that will be said soon can be handed to Prepare, which
// synthesises them on a thread of the voice's own, so that the program never waits for synthesis
// where a person is waiting for the word. A text said before it was prepared goes first on that
// thread, and its clip is laid on the timeline as soon as its length is known: the device plays
// its front while the engine still makes the rest.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// The two voices the engine knows: Flite's US English female (slt) and male (rms) speakers.
enum class VoiceName { Slt, Rms };

struct SpeechStyle {
    VoiceName voice = VoiceName::Slt;
    // 1.0 is the engine's normal pace; larger is slower.
    double duration_stretch = 1.0;
    bool operator==(const SpeechStyle&) const = default;
};

// Mono signed 16-bit samples at the engine's own rate. A clip may be played while it is still
// being made: its length is known from the start, and `made` (when set) counts the samples from
// the front that are final; the rest are still zero.
struct SpeechClip {
    int sample_rate_hz = 16000;
    std::vector<int16_t> samples;
    std::shared_ptr<std::atomic<size_t>> made;
    double seconds() const {
        return sample_rate_hz > 0 ? static_cast<double>(samples.size()) / sample_rate_hz : 0;
    }
    size_t MadeSamples() const {
        return made ? std::min(made->load(std::memory_order_acquire), samples.size())
                    : samples.size();
    }
};

// Where an engine hands a clip as it makes it: first its rate and length, then its samples from
// the front, piece by piece.
class ClipSink {
  public:
    virtual ~ClipSink() = default;
    virtual void Begin(int sample_rate_hz, size_t sample_count) = 0;
    virtual void Samples(const int16_t* samples, size_t count) = 0;
};

// Turns text (code page 437) into a clip. Called from one thread at a time.
class SpeechEngine {
  public:
    virtual ~SpeechEngine() = default;
    virtual SpeechClip Synthesize(std::string_view text, const SpeechStyle& style) = 0;
    // The same clip, handed over as it is made, so that it can be played before it is whole.
    // Nothing reaches the sink for a text with nothing to say. The engine that cannot do better
    // hands over the whole clip at once.
    virtual void SynthesizeInto(std::string_view text, const SpeechStyle& style, ClipSink& sink);
};

// Flite, linked in with both voices: no data files at run time (flite_engine.cpp).
std::unique_ptr<SpeechEngine> MakeFliteEngine();
// The same engine from its module (platform/modules.h); null, after a message on standard error,
// when the module does not load, so that the voice stays silent.
std::unique_ptr<SpeechEngine> LoadFliteEngine();
// Every text becomes `seconds` of silence: for tests, whose timings must not change with the
// version of the speech package.
std::unique_ptr<SpeechEngine> MakeFixedLengthEngine(double seconds);

// One clip on the voice's timeline; a cut clip keeps its samples but has a shorter duration.
struct SpeechSegment {
    double start_s = 0;  // on Clock::Elapsed()
    double duration_s = 0;
    std::shared_ptr<const SpeechClip> clip;
};

class Voice {
  public:
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    // The engine is made on the first synthesis, so that a program that never speaks never
    // loads one.
    explicit Voice(EngineFactory factory = LoadFliteEngine);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Replaces the engine; clips made by the old one are forgotten.
    void SetEngineFactory(EngineFactory factory);
    // Clips made in another style are forgotten.
    void SetStyle(const SpeechStyle& style);
    const SpeechStyle& style() const { return style_; }

    // Synthesises `texts`, in their order, in the background, in place of any texts still
    // waiting from an earlier call (the clips already made are kept).
    void Prepare(const std::vector<std::string>& texts);
    // Queues `text` after what the voice is still saying and returns when its clip ends (`now`
    // for a text with nothing to say). Uses the prepared clip, or has it made at once.
    double Say(double now, std::string_view text);
    // Silences the voice at once and drops what was queued.
    void Stop(double now);
    // When the voice falls silent: `now` when it is silent already.
    double SilentFrom(double now) const;

    // For the audio device: the clips that overlap [from, to), oldest first. Thread-safe.
    std::vector<SpeechSegment> SegmentsBetween(double from_s, double to_s) const;
    // Clips ending before `before_s` are dropped. Thread-safe.
    void Forget(double before_s);

    // Whether a text holds anything to say.
    static bool HasSpeech(std::string_view text);

  private:
    using ClipPointer = std::shared_ptr<const SpeechClip>;

    ClipPointer ClipFor(const std::string& text);
    ClipPointer Synthesize(const std::string& text, const SpeechStyle& style);
    // With mutex_ held; false where no thread can be started (then nothing is left queued).
    bool StartWorker();
    void WorkerLoop();
    void StopWorker();

    // Guards the timeline, the clip cache and the worker's queue; never held while synthesising.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SpeechSegment> segments_;
    std::map<std::string, ClipPointer> clips_;
    std::deque<std::string> to_prepare_;
    std::string in_synthesis_;  // the text the worker is synthesising now, if any
    bool synthesising_ = false;
    uint64_t cache_generation_ = 0;  // bumped when the cache is emptied
    bool stopping_ = false;
    std::thread worker_;

    // Guards the engine: one synthesis at a time.
    std::mutex engine_mutex_;
    EngineFactory factory_;
    std::unique_ptr<SpeechEngine> engine_;
    SpeechStyle style_;
};

}  // namespace platform
