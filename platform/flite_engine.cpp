// The voice's speech engine: Flite (Carnegie Mellon's small synthesiser) with its two US English
// voices compiled in, so that nothing is loaded from disk at run time. The only file that knows
// Flite.
//
// Flite reads plain ASCII: letters of code page 437 with accents are said as their base letters,
// and every other byte it could not say becomes a blank. Flite opens and closes each clip with
// a pause of about a fifth of a second; the opening one is cut so that a word starts as soon as
// it is asked for, and the closing one is shortened to a breath between words said in a row.
// The cuts go by Flite's own timing of the pauses, not by the level of the samples: a word's
// first sound may be a quiet one (the "th" of "three", the "f" of "fish", 40 to 90 ms under
// -40 dB of full scale), and a cut at the first loud sample took it off.
//
// The samples are handed over as Flite makes them (its streaming callback), so that a word said
// on the spot starts playing a few milliseconds after it was asked for, not once it is whole.
#include <flite/flite.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/voice.h"

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
}

namespace platform {
namespace {

// Where a word's first sound starts: the first 5 ms whose level is above -60 dB of full scale,
// looked for from a little before the end of Flite's opening pause (the pause itself murmurs
// at -66 dB and below). Measured so, a quiet "th" or "f" is kept whole from its start, and the
// near-silent closure before a "k" or "t" is not kept as a delay before the word.
constexpr double kSoundRms = 33;
constexpr double kWindowSeconds = 0.005;
constexpr double kWindowStepSeconds = 0.001;
constexpr double kSearchBeforePauseEndSeconds = 0.020;
// Kept before that first sound, so that nothing of its rise is cut.
constexpr double kLeadInSeconds = 0.002;
// Kept after the start of Flite's closing pause: the last sound's decay, then a breath.
constexpr double kTailSeconds = 0.120;
// Samples a streaming callback of Flite's hands over at a time: 16 ms at its 16 kHz.
constexpr int kStreamSamples = 256;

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

// Where the opening pause ends and the closing one begins, in samples, by Flite's timing.
struct Pauses {
    int opening_end = 0, closing_start = 0;
};

Pauses PausesOf(const cst_utterance* utterance, int sample_rate_hz, int sample_count) {
    Pauses pauses{0, sample_count};
    // Flite's accessors take no const, though they change nothing.
    cst_relation* segments = utt_relation(const_cast<cst_utterance*>(utterance), "Segment");
    const cst_item* first = segments ? relation_head(segments) : nullptr;
    const cst_item* last = segments ? relation_tail(segments) : nullptr;
    if (!first || !last) return pauses;
    auto is_pause = [](const cst_item* item) {
        return std::string_view(item_feat_string(item, "name")) == "pau";
    };
    auto at = [&](double seconds) {
        return std::clamp(static_cast<int>(seconds * sample_rate_hz), 0, sample_count);
    };
    if (is_pause(first)) pauses.opening_end = at(item_feat_float(first, "end"));
    if (last != first && is_pause(last) && item_prev(last))
        pauses.closing_start = at(item_feat_float(item_prev(last), "end"));
    pauses.closing_start = std::max(pauses.closing_start, pauses.opening_end);
    return pauses;
}

// Flite's samples as they come, handed on from just before the word's first sound to a breath
// after its last. The first sound is found in the samples themselves, so the clip begins (and
// its length is known) once the samples up to it are made: a few milliseconds into synthesis.
class Stream {
  public:
    explicit Stream(ClipSink& sink) : sink_(sink) {}

    void Take(const cst_wave& wave, const cst_utterance* utterance, int start, int size,
              bool last) {
        if (!planned_) Plan(wave, utterance);
        const int end = std::min(start + size, to_);
        if (!begun_) {
            for (int i = std::max(start, looked_from_); i < end; ++i)
                looked_.push_back(wave.samples[i]);
            if (!FindFirstSound(last || end >= to_)) return;
            begun_ = true;
            if (to_ <= from_) return;
            sink_.Begin(wave.sample_rate, static_cast<size_t>(to_ - from_));
            const auto skipped = static_cast<size_t>(from_ - looked_from_);
            if (looked_.size() > skipped)
                sink_.Samples(looked_.data() + skipped, looked_.size() - skipped);
            return;
        }
        const int from = std::max(start, from_);
        if (end > from) sink_.Samples(wave.samples + from, static_cast<size_t>(end - from));
    }

  private:
    void Plan(const cst_wave& wave, const cst_utterance* utterance) {
        planned_ = true;
        rate_ = wave.sample_rate;
        const int count = wave.num_samples;
        const Pauses pauses = PausesOf(utterance, rate_, count);
        to_ = std::min(count, pauses.closing_start + Samples(kTailSeconds));
        search_from_ = std::max(0, pauses.opening_end - Samples(kSearchBeforePauseEndSeconds));
        looked_from_ = std::max(0, search_from_ - Samples(kLeadInSeconds));
        fallback_from_ = std::max(0, pauses.opening_end - Samples(kLeadInSeconds));
    }

    // Whether the start is known: the first loud enough window, or, once all is looked at
    // without one, just before the end of the opening pause.
    bool FindFirstSound(bool all_looked_at) {
        const int window = Samples(kWindowSeconds);
        const int step = std::max(1, Samples(kWindowStepSeconds));
        const int looked_to = looked_from_ + static_cast<int>(looked_.size());
        for (; search_from_ + next_window_ + window <= looked_to; next_window_ += step) {
            const auto at = static_cast<size_t>(search_from_ + next_window_ - looked_from_);
            double sum = 0;
            for (size_t i = at; i < at + static_cast<size_t>(window); ++i)
                sum += static_cast<double>(looked_[i]) * looked_[i];
            if (std::sqrt(sum / window) >= kSoundRms) {
                from_ =
                    std::max(looked_from_, search_from_ + next_window_ - Samples(kLeadInSeconds));
                return true;
            }
        }
        if (!all_looked_at) return false;
        from_ = std::clamp(fallback_from_, looked_from_, std::max(looked_from_, to_));
        return true;
    }

    int Samples(double seconds) const { return static_cast<int>(seconds * rate_); }

    ClipSink& sink_;
    bool planned_ = false, begun_ = false;
    int rate_ = 16000;
    int to_ = 0, from_ = 0, search_from_ = 0, looked_from_ = 0, fallback_from_ = 0;
    int next_window_ = 0;          // from search_from_
    std::vector<int16_t> looked_;  // the samples from looked_from_ while the start is sought
};

int StreamCallback(const cst_wave* wave, int start, int size, int last,
                   cst_audio_streaming_info* info) {
    static_cast<Stream*>(info->userdata)->Take(*wave, info->utt, start, size, last != 0);
    return CST_AUDIO_STREAM_CONT;
}

// Gathers a whole clip.
class WholeClip final : public ClipSink {
  public:
    void Begin(int sample_rate_hz, size_t sample_count) override {
        clip.sample_rate_hz = sample_rate_hz;
        clip.samples.reserve(sample_count);
    }
    void Samples(const int16_t* samples, size_t count) override {
        clip.samples.insert(clip.samples.end(), samples, samples + count);
    }
    SpeechClip clip;
};

class FliteEngine final : public SpeechEngine {
  public:
    SpeechClip Synthesize(std::string_view text, const SpeechStyle& style) override {
        WholeClip whole;
        SynthesizeInto(text, style, whole);
        return std::move(whole.clip);
    }

    void SynthesizeInto(std::string_view text, const SpeechStyle& style, ClipSink& sink) override {
        const std::string ascii = SpeakableAscii(text);
        if (!Voice::HasSpeech(ascii)) return;
        std::lock_guard lock(FliteMutex());
        cst_voice* voice = FliteVoice(style.voice);
        if (!voice) return;
        feat_set_float(voice->features, "duration_stretch",
                       static_cast<float>(style.duration_stretch));
        Stream stream(sink);
        cst_audio_streaming_info* info = new_audio_streaming_info();
        info->asc = StreamCallback;
        info->min_buffsize = kStreamSamples;
        info->userdata = &stream;
        // The feature owns the streaming information and deletes it when it is removed.
        feat_set(voice->features, "streaming_info", audio_streaming_info_val(info));
        if (cst_utterance* utterance = flite_synth_text(ascii.c_str(), voice))
            delete_utterance(utterance);
        feat_remove(voice->features, "streaming_info");
    }
};

}  // namespace

std::unique_ptr<SpeechEngine> MakeFliteEngine() {
    return std::make_unique<FliteEngine>();
}

}  // namespace platform
