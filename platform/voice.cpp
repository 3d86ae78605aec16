// The voice's timeline and its clips. A clip is made once per text and style and kept while the
// program may say it again (a word is said at each attempt, on the flash and on request).
#include "platform/voice.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/modules.h"
#include "platform/timeline.h"

namespace platform {
namespace {

// Past speech is kept this long for an audio device that renders a little behind the clock, then
// dropped even when no device asks for it (headless runs).
constexpr double kKeepPastSeconds = 10;
// A set's words with their sentences and letters make a few dozen clips; far more means texts
// that will not come back, so the cache starts afresh rather than growing without end.
constexpr size_t kMaxCachedClips = 256;

class FixedLengthEngine final : public SpeechEngine {
  public:
    explicit FixedLengthEngine(double seconds) : seconds_(std::max(seconds, 0.0)) {}
    SpeechClip Synthesize(std::string_view, const SpeechStyle&) override {
        SpeechClip clip;
        clip.samples.assign(static_cast<size_t>(seconds_ * clip.sample_rate_hz + 0.5), 0);
        return clip;
    }

  private:
    double seconds_;
};

// Makes a clip that the audio device may play while its samples still come in. The clip is
// published once its length is known, and its samples counted as made as they arrive.
class GrowingClip final : public ClipSink {
  public:
    explicit GrowingClip(std::function<void(std::shared_ptr<const SpeechClip>)> publish)
        : publish_(std::move(publish)) {}

    void Begin(int sample_rate_hz, size_t sample_count) override {
        auto clip = std::make_shared<SpeechClip>();
        clip->sample_rate_hz = sample_rate_hz;
        clip->samples.assign(sample_count, 0);
        clip->made = std::make_shared<std::atomic<size_t>>(0);
        clip_ = clip;
        head_start_ =
            std::min(sample_count, static_cast<size_t>(kHeadStartSeconds * sample_rate_hz));
    }
    void Samples(const int16_t* samples, size_t count) override {
        if (!clip_) return;
        // The vector never grows, so the device may read the front while the back is written.
        const size_t room = std::min(count, clip_->samples.size() - made_);
        std::copy(samples, samples + room, clip_->samples.begin() + static_cast<ptrdiff_t>(made_));
        made_ += room;
        clip_->made->store(made_, std::memory_order_release);
        if (!published_ && made_ >= head_start_) {
            published_ = true;
            publish_(clip_);
        }
    }
    // The clip, every sample final (an empty one when the engine had nothing to say).
    std::shared_ptr<const SpeechClip> Finish() {
        if (!clip_) {
            auto empty = std::make_shared<const SpeechClip>();
            publish_(empty);
            return empty;
        }
        clip_->made->store(clip_->samples.size(), std::memory_order_release);
        if (!published_) publish_(clip_);
        return clip_;
    }

  private:
    // Made before the clip is handed to the device: more than two of its buffers, so that the
    // word never waits for the engine once it has begun (the engine then makes the rest far
    // faster than it plays).
    static constexpr double kHeadStartSeconds = 0.025;
    size_t head_start_ = 0;
    bool published_ = false;
    std::function<void(std::shared_ptr<const SpeechClip>)> publish_;
    std::shared_ptr<SpeechClip> clip_;
    size_t made_ = 0;
};

}  // namespace

void SpeechEngine::SynthesizeInto(std::string_view text, const SpeechStyle& style, ClipSink& sink) {
    const SpeechClip clip = Synthesize(text, style);
    if (clip.samples.empty()) return;
    sink.Begin(clip.sample_rate_hz, clip.samples.size());
    sink.Samples(clip.samples.data(), clip.samples.size());
}

std::unique_ptr<SpeechEngine> LoadFliteEngine() {
    std::string error;
    auto* make = reinterpret_cast<SpeechEngine* (*)()>(
        FindModuleFunction("lexi-flite.so", "LexiMakeFliteEngine", error));
    if (!make) {
        std::fprintf(stderr, "voice: %s\n", error.c_str());
        return nullptr;
    }
    return std::unique_ptr<SpeechEngine>(make());
}

std::unique_ptr<SpeechEngine> MakeFixedLengthEngine(double seconds) {
    return std::make_unique<FixedLengthEngine>(seconds);
}

Voice::Voice(EngineFactory factory) : factory_(std::move(factory)) {}

Voice::~Voice() {
    StopWorker();
}

bool Voice::HasSpeech(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

void Voice::SetEngineFactory(EngineFactory factory) {
    StopWorker();
    {
        std::lock_guard engine_lock(engine_mutex_);
        factory_ = std::move(factory);
        engine_.reset();
    }
    std::lock_guard lock(mutex_);
    clips_.clear();
    ++cache_generation_;
}

void Voice::SetStyle(const SpeechStyle& style) {
    std::lock_guard lock(mutex_);
    if (style == style_) return;
    style_ = style;
    clips_.clear();
    to_prepare_.clear();
    ++cache_generation_;
}

void Voice::Prepare(const std::vector<std::string>& texts) {
    std::lock_guard lock(mutex_);
    to_prepare_.clear();
    for (const std::string& text : texts)
        if (HasSpeech(text) && !clips_.count(text) &&
            std::find(to_prepare_.begin(), to_prepare_.end(), text) == to_prepare_.end())
            to_prepare_.push_back(text);
    if (to_prepare_.empty()) return;
    StartWorker();
    changed_.notify_all();
}

double Voice::Say(double now, std::string_view text) {
    if (!HasSpeech(text)) return now;
    ClipPointer clip = ClipFor(std::string(text));
    std::lock_guard lock(mutex_);
    DropSegmentsEndedBefore(segments_, now - kKeepPastSeconds);
    const double start = segments_.empty() ? now : std::max(now, SegmentEnd(segments_.back()));
    segments_.push_back({start, clip->seconds(), clip});
    return SegmentEnd(segments_.back());
}

void Voice::Stop(double now) {
    std::lock_guard lock(mutex_);
    CutSegmentsAt(segments_, now);
}

double Voice::SilentFrom(double now) const {
    std::lock_guard lock(mutex_);
    return segments_.empty() ? now : std::max(now, SegmentEnd(segments_.back()));
}

std::vector<SpeechSegment> Voice::SegmentsBetween(double from_s, double to_s) const {
    std::lock_guard lock(mutex_);
    return SegmentsOverlapping(segments_, from_s, to_s);
}

void Voice::Forget(double before_s) {
    std::lock_guard lock(mutex_);
    DropSegmentsEndedBefore(segments_, before_s);
}

Voice::ClipPointer Voice::ClipFor(const std::string& text) {
    std::unique_lock lock(mutex_);
    if (auto found = clips_.find(text); found != clips_.end()) return found->second;
    // Wanted now: first in the worker's line, and played as soon as its length is known, while
    // the worker makes the rest of it.
    auto queued = std::find(to_prepare_.begin(), to_prepare_.end(), text);
    if (queued != to_prepare_.end()) to_prepare_.erase(queued);
    if (!(synthesising_ && in_synthesis_ == text)) to_prepare_.push_front(text);
    if (!StartWorker()) {
        const SpeechStyle style = style_;
        lock.unlock();
        return Synthesize(text, style);
    }
    changed_.notify_all();
    changed_.wait(lock, [&] {
        return clips_.count(text) || stopping_ ||
               (!(synthesising_ && in_synthesis_ == text) &&
                std::find(to_prepare_.begin(), to_prepare_.end(), text) == to_prepare_.end());
    });
    if (auto found = clips_.find(text); found != clips_.end()) return found->second;
    // The worker made it for a style or an engine that has gone since: made here, in this one.
    const SpeechStyle style = style_;
    lock.unlock();
    return Synthesize(text, style);
}

Voice::ClipPointer Voice::Synthesize(const std::string& text, const SpeechStyle& style) {
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = cache_generation_;
    }
    // Published under the voice's lock, and only while the cache is still of this style.
    GrowingClip growing([&](ClipPointer clip) {
        std::lock_guard lock(mutex_);
        if (generation != cache_generation_) return;
        if (clips_.size() >= kMaxCachedClips) clips_.clear();
        clips_[text] = std::move(clip);
        changed_.notify_all();
    });
    std::lock_guard engine_lock(engine_mutex_);
    if (!engine_ && factory_) engine_ = factory_();
    if (engine_) engine_->SynthesizeInto(text, style, growing);
    return growing.Finish();
}

bool Voice::StartWorker() {
    if (worker_.joinable()) return true;
    stopping_ = false;
    try {
        worker_ = std::thread(&Voice::WorkerLoop, this);
    } catch (const std::system_error&) {
        // No threads here (the browser edition): each text is synthesised when it is said.
        to_prepare_.clear();
        return false;
    }
    return true;
}

void Voice::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !to_prepare_.empty(); });
        if (stopping_) return;
        std::string text = std::move(to_prepare_.front());
        to_prepare_.pop_front();
        if (clips_.count(text)) continue;
        const SpeechStyle style = style_;
        in_synthesis_ = text;
        synthesising_ = true;
        lock.unlock();
        Synthesize(text, style);
        lock.lock();
        synthesising_ = false;
        changed_.notify_all();
    }
}

void Voice::StopWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        to_prepare_.clear();
        changed_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

}  // namespace platform
