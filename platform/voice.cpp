// The voice's timeline and its clips. A clip is made once per text and style and kept while the
// program may say it again (a word is said at each attempt, on the flash and on request).
#include "platform/voice.h"

#include <algorithm>
#include <cstdio>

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

}  // namespace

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
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread(&Voice::WorkerLoop, this);
    }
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
    SpeechStyle style;
    {
        std::unique_lock lock(mutex_);
        // The worker may be on this very text: its clip is nearer than a synthesis of our own.
        changed_.wait(lock, [&] { return !(synthesising_ && in_synthesis_ == text); });
        if (auto found = clips_.find(text); found != clips_.end()) return found->second;
        // Not wanted in the background any more: it is wanted now.
        auto queued = std::find(to_prepare_.begin(), to_prepare_.end(), text);
        if (queued != to_prepare_.end()) to_prepare_.erase(queued);
        style = style_;
    }
    return Synthesize(text, style);
}

Voice::ClipPointer Voice::Synthesize(const std::string& text, const SpeechStyle& style) {
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = cache_generation_;
    }
    ClipPointer clip;
    {
        std::lock_guard engine_lock(engine_mutex_);
        if (!engine_ && factory_) engine_ = factory_();
        clip = std::make_shared<const SpeechClip>(engine_ ? engine_->Synthesize(text, style)
                                                          : SpeechClip{});
    }
    std::lock_guard lock(mutex_);
    if (generation == cache_generation_) {
        if (clips_.size() >= kMaxCachedClips) clips_.clear();
        clips_[text] = clip;
    }
    return clip;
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
