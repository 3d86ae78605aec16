// The browser backend: the page's turn between the program's steps, the canvas, the sound.
#include "platform/backends/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/headless/key_script.h"
#include "platform/backends/sdl/sharp_scaler.h"
#include "platform/backends/sdl/square_synth.h"
#include "platform/backends/web/web_page.h"
#include "platform/backends/web/web_voice.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/screen_picture.h"

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;
using RealClock = std::chrono::steady_clock;

// The page gets its turn at least this often while the program works, so that keys, the canvas
// and the sound keep up (a frame of a 60 Hz monitor).
constexpr Seconds kLongestWork{1.0 / 60};
// Between pieces of work that read the clock rather than the keyboard, a little longer.
constexpr Seconds kLongestClockWork{1.0 / 30};
// A waiting program sleeps in slices of this long: a key waits at most that long for it.
constexpr int kIdleSliceMs = 16;
// An animating program (one that drew since its last Idle) paces its steps with Idle.
constexpr int kAnimationIdleMs = 5;
// The colour adapter turns blinking text over every 16 vertical retraces at 60 Hz.
constexpr Seconds kBlinkHalfPeriod{16.0 / 60};
// The sound is rendered for what the clock has passed and played this much later: longer than
// the page's longest turn away from the program, so that one render follows the last unheard.
constexpr double kAudioLatencySeconds = 0.1;
// A render that would start this late is dropped: the sound starts again from the present.
constexpr double kAudioLateSeconds = 0.01;
constexpr double kKeepRenderedSeconds = 1;
// The paste key, as the keyboard gives Ctrl with the letter V.
constexpr char kCtrlV = 'v' - 'a' + 1;
// The screen text for tests is brought up to date at most this often while the program works.
constexpr Seconds kScreenTextInterval{0.1};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class WebHost final : public Host {
  public:
    explicit WebHost(const PlatformOptions& options) : options_(options) {
        if (options_.headless) scripted_ = std::make_unique<HeadlessHost>(options_);
    }

    void Poll(Pc& pc, PollKind kind) override {
        Attach(pc);
        if (scripted_) scripted_->Poll(pc, kind);
        const Seconds longest = kind == PollKind::Keyboard ? kLongestWork : kLongestClockWork;
        if (RealClock::now() - last_turn_ >= longest) Turn(pc, 0);
    }

    void Idle(Pc& pc) override {
        Attach(pc);
        if (scripted_) {
            scripted_->Idle(pc);
            if (RealClock::now() - last_turn_ >= kLongestWork) Turn(pc, 0);
            return;
        }
        const uint64_t generation = pc.display().generation();
        const bool animating = generation != idle_generation_;
        idle_generation_ = generation;
        PostScreenTextIfChanged(pc);
        if (pc.keyboard().HasKey()) {
            Present(pc);
            return;
        }
        Turn(pc, animating ? kAnimationIdleMs : kIdleSliceMs);
    }

    void Wait(Pc& pc, double seconds) override {
        Attach(pc);
        if (scripted_) {
            scripted_->Wait(pc, seconds);
            if (RealClock::now() - last_turn_ >= kLongestWork) Turn(pc, 0);
            return;
        }
        const auto deadline = RealClock::now() + std::chrono::duration_cast<RealClock::duration>(
                                                     Seconds(std::max(seconds, 0.0)));
        for (auto now = RealClock::now(); now < deadline; now = RealClock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            Turn(pc, static_cast<int>(std::clamp<int64_t>(left.count(), 0, kIdleSliceMs)));
        }
    }

    void OnSound(Pc& pc, const std::string& log_line) override {
        Attach(pc);
        if (scripted_) {
            scripted_->OnSound(pc, log_line);
            return;
        }
        constexpr std::string_view kSay = "say \"";
        if (log_line.rfind(kSay, 0) == 0 && log_line.size() > kSay.size()) {
            // A cut voice that has not been looked at yet must not run on into this text.
            StopSpeechIfCut(pc);
            const double stretch = std::max(pc.voice().style().duration_stretch, 0.1);
            web::Speak(log_line.substr(kSay.size(), log_line.size() - kSay.size() - 1),
                       1 / stretch);
            speaking_ = true;
            // Its end is known once the voice has laid it on its timeline.
            expected_silence_s_ = std::numeric_limits<double>::infinity();
        }
    }

    void ProgramEnded(Pc& pc, int status) override {
        if (scripted_) scripted_->ProgramEnded(pc, status);
        web::SaveDrive();
        drive_changed_ = false;
    }

    void SessionEnded(Pc& pc, int status) override {
        Attach(pc);
        if (scripted_) scripted_->SessionEnded(pc, status);
        Present(pc);
        web::PostScreenText(JoinLines(pc.display().ScreenText()));
        web::SaveDrive();
        web::PostEnd(status);
    }

  private:
    void Attach(Pc& pc) {
        if (attached_ == &pc) return;
        attached_ = &pc;
        // The browser's voice speaks the text itself; the voice's timeline holds its expected
        // length, so that the program waits for a word as it does on the desktop.
        if (!options_.speech_clip_seconds) pc.voice().SetEngineFactory(MakeWebSpeechEngine);
        // Every change the disk makes passes here first: the drive is saved at the page's next
        // turn, after the whole write.
        pc.disk().SetFaultHook([this](DiskStep) {
            drive_changed_ = true;
            return FaultAction::kGoOn;
        });
        picture_.Invalidate();
    }

    // Gives the page its turn for `sleep_ms` (0: just a turn), then takes what it gathered.
    void Turn(Pc& pc, int sleep_ms) {
        emscripten_sleep(sleep_ms);
        last_turn_ = RealClock::now();
        TakeEvents(pc);
        Present(pc);
        if (!scripted_) {
            PlaySound(pc);
            StopSpeechIfCut(pc);
        }
        if (drive_changed_) {
            drive_changed_ = false;
            web::SaveDrive();
        }
        if (last_turn_ - last_screen_text_ >= kScreenTextInterval) PostScreenTextIfChanged(pc);
    }

    void TakeEvents(Pc& pc) {
        for (const std::string& event : web::TakeEvents()) {
            if (event.empty()) continue;
            const std::string value = event.size() > 2 ? event.substr(2) : std::string();
            switch (event[0]) {
                case 'f':
                    web::ToggleFullscreen();
                    break;
                case 'r':
                    layout_w_ = -1;
                    break;
                case 'k':
                    if (!scripted_) PushNamedKey(pc, value);
                    break;
                case 't':
                    if (!scripted_)
                        for (char c : Utf8ToCp437(value)) pc.keyboard().Push(std::string(1, c));
                    break;
                case 'c':
                    if (!scripted_ && value.size() == 1 && value[0] >= 'a' && value[0] <= 'z')
                        pc.keyboard().Push(std::string(1, static_cast<char>(value[0] - 'a' + 1)));
                    break;
                case 'v':
                    if (!scripted_) {
                        pc.clipboard().Set(value);
                        pc.keyboard().Push(std::string(1, kCtrlV));
                    }
                    break;
                case 'p':
                    if (!scripted_) PushPointer(pc, PointerEvent::Kind::Click, value);
                    break;
                case 'u':
                    if (!scripted_) PushPointer(pc, PointerEvent::Kind::WheelUp, value);
                    break;
                case 'd':
                    if (!scripted_) PushPointer(pc, PointerEvent::Kind::WheelDown, value);
                    break;
                default:
                    break;
            }
        }
    }

    // The text cell under canvas pixel "X Y": 80 columns in text mode, the 40 columns of 8x8
    // cells in graphics mode, 25 rows in both; nothing on the black bars.
    void PushPointer(Pc& pc, PointerEvent::Kind kind, const std::string& where) {
        int x = 0, y = 0;
        if (std::sscanf(where.c_str(), "%d %d", &x, &y) != 2 || area_.empty()) return;
        const double fx = static_cast<double>(x - area_.x) / area_.w;
        const double fy = static_cast<double>(y - area_.y) / area_.h;
        if (fx < 0 || fx >= 1 || fy < 0 || fy >= 1) return;
        const int columns = pc.display().mode() == ScreenMode::Text ? 80 : 40;
        constexpr int kRows = 25;
        pc.pointer().Push(
            {kind, static_cast<int>(fx * columns) + 1, static_cast<int>(fy * kRows) + 1});
    }

    static void PushNamedKey(Pc& pc, const std::string& name) {
        std::vector<KeyToken> tokens;
        std::string error;
        if (!ParseKeyScript(name, tokens, error)) return;
        for (const KeyToken& token : tokens)
            if (token.kind == KeyToken::Kind::Key) pc.keyboard().Push(token.key);
    }

    void Present(Pc& pc) {
        if (!pc.title().empty() && pc.title() != shown_title_) {
            shown_title_ = pc.title();
            web::SetTitle(shown_title_);
        }
        int width = 0, height = 0;
        web::CanvasSize(width, height);
        if (width <= 0 || height <= 0) return;
        Display& display = pc.display();
        const bool blink_on =
            display.mode() != ScreenMode::Text ||
            static_cast<int64_t>(Seconds(RealClock::now().time_since_epoch()) / kBlinkHalfPeriod) %
                    2 ==
                0;
        const std::vector<PixelRect>& changed = picture_.Update(display, blink_on);
        const IndexedFrame& frame = picture_.frame();
        if (width != layout_w_ || height != layout_h_ || frame.width != frame_w_ ||
            frame.height != frame_h_) {
            layout_w_ = width;
            layout_h_ = height;
            frame_w_ = frame.width;
            frame_h_ = frame.height;
            area_ = PictureArea(width, height);
            scaler_.Layout(frame.width, frame.height, area_.w, area_.h);
            web::ClearCanvas();
            Draw(frame, {0, 0, frame.width, frame.height});
            return;
        }
        for (const PixelRect& rect : changed) Draw(frame, rect);
    }

    void Draw(const IndexedFrame& frame, const PixelRect& frame_rect) {
        if (area_.empty() || frame.pixels.empty()) return;
        const PixelRect rect = scaler_.AreaCovering(frame_rect);
        if (rect.empty()) return;
        const size_t count = static_cast<size_t>(rect.w) * rect.h;
        rgb_.resize(count);
        scaler_.Scale(frame, rect, rgb_.data(), rect.w, rect.x, rect.y);
        rgba_.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t c = rgb_[i];
            rgba_[i * 4] = static_cast<uint8_t>(c >> 16);
            rgba_[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
            rgba_[i * 4 + 2] = static_cast<uint8_t>(c);
            rgba_[i * 4 + 3] = 0xFF;
        }
        web::DrawPixels(rgba_.data(), area_.x + rect.x, area_.y + rect.y, rect.w, rect.h);
    }

    void PostScreenTextIfChanged(Pc& pc) {
        last_screen_text_ = RealClock::now();
        const uint64_t generation = pc.display().generation();
        if (generation == text_generation_) return;
        text_generation_ = generation;
        web::PostScreenText(JoinLines(pc.display().ScreenText()));
    }

    // Renders the speaker for the time the clock has passed since the last render.
    void PlaySound(Pc& pc) {
        const double audio_now = web::AudioTime();
        if (audio_now < 0) return;
        const double now = pc.clock().Elapsed();
        if (!audio_anchored_ ||
            rendered_until_s_ + audio_offset_s_ < audio_now + kAudioLateSeconds) {
            audio_offset_s_ = audio_now + kAudioLatencySeconds - now;
            rendered_until_s_ = std::max(rendered_until_s_, now - kAudioLatencySeconds);
            audio_anchored_ = true;
        }
        const double from = rendered_until_s_;
        const int count = static_cast<int>(std::floor((now - from) * SquareSynth::kSampleRateHz));
        if (count <= 0) return;
        const double to = from + static_cast<double>(count) / SquareSynth::kSampleRateHz;
        const std::vector<SoundSegment> segments = pc.speaker().SegmentsBetween(from, to);
        const bool sounding = std::any_of(segments.begin(), segments.end(),
                                          [](const SoundSegment& s) { return s.frequency_hz > 0; });
        // Silence is not sent, but the render after a sound still is, for its ramp down.
        if (sounding || sounded_) {
            samples_.resize(count);
            synth_.Render(segments, from, samples_.data(), count);
            floats_.resize(count);
            for (int i = 0; i < count; ++i) floats_[i] = samples_[i] / 32768.0f;
            web::PlaySamples(floats_.data(), count, SquareSynth::kSampleRateHz,
                             from + audio_offset_s_);
        }
        sounded_ = sounding;
        rendered_until_s_ = to;
        pc.speaker().Forget(to - kKeepRenderedSeconds);
    }

    // The program stopped the voice (a key cut the word short): so does the browser.
    void StopSpeechIfCut(Pc& pc) {
        if (!speaking_) return;
        const double now = pc.clock().Elapsed();
        const double silent_from = pc.voice().SilentFrom(now);
        if (silent_from > now) {
            expected_silence_s_ = silent_from;
            return;
        }
        if (now < expected_silence_s_) web::StopSpeaking();
        speaking_ = false;
        expected_silence_s_ = 0;
    }

    PlatformOptions options_;
    std::unique_ptr<HeadlessHost> scripted_;
    const Pc* attached_ = nullptr;
    RealClock::time_point last_turn_{};
    RealClock::time_point last_screen_text_{};
    uint64_t idle_generation_ = ~0ull;
    uint64_t text_generation_ = ~0ull;
    bool drive_changed_ = false;
    std::string shown_title_;

    ScreenPicture picture_;
    SharpScaler scaler_;
    PixelRect area_;
    int layout_w_ = -1, layout_h_ = -1, frame_w_ = -1, frame_h_ = -1;
    std::vector<uint32_t> rgb_;
    std::vector<uint8_t> rgba_;

    SquareSynth synth_;
    bool audio_anchored_ = false;
    bool sounded_ = false;
    double audio_offset_s_ = 0;
    double rendered_until_s_ = 0;
    std::vector<int16_t> samples_;
    std::vector<float> floats_;

    bool speaking_ = false;
    double expected_silence_s_ = 0;
};

}  // namespace

std::unique_ptr<Host> MakeWebHost(const PlatformOptions& options) {
    return std::make_unique<WebHost>(options);
}

}  // namespace platform
