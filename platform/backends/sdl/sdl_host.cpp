// The SDL2 backend: window, keyboard and sound for people, on the real clock.
//
// Checklist: keys (text input and key presses, sdl_keyboard), time (real; waits sleep in slices
// and keep taking keys), display (sdl_video; presented when it changed or blinking text turns
// over, never faster than the monitor), sound (sdl_audio; the sound log is the headless host's),
// close button (asks the program to leave by its own keys), F11 / Alt+Enter full screen, the
// pointer, the clipboard (its UTF-8 text with each Ctrl+V). Lacks: joystick, printer.
#include "platform/backends/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_keyboard.h"
#include "platform/backends/sdl/sdl_video.h"
#include "platform/pc.h"
#include "platform/screen_picture.h"

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;
using RealClock = std::chrono::steady_clock;

// A program that checks for a key between pieces of work calls Poll very often; SDL's event pump
// costs a system call, so it runs at most this often: a key typed during an animation step
// reaches the program at the step's next look at the keyboard.
constexpr Seconds kKeyPumpInterval{0.001};
constexpr Seconds kClockPumpInterval{0.008};
constexpr Seconds kPresentInterval{1.0 / 60};
// For this long after the program took a key, every change is shown at once: its answer to the
// key may come after a step or two of an animation.
constexpr Seconds kKeyAnswer{0.05};
// An animating program (one that drew since its last Idle) paces its steps with Idle: it
// blocks this long at most, as it always has, so that animations keep their speed.
constexpr Seconds kAnimationIdle{0.005};
// A waiting program sleeps until something it can see may have changed: a key, the next clock
// tick (every clock the programs read moves in ticks), the speaker's next note boundary (the
// tunes are fed by the queue's count), the next blink or deferred present; and at the latest
// after this long.
constexpr Seconds kLongestIdle{0.25};
constexpr std::chrono::seconds kHoldLastScreen{10};
constexpr Seconds kShortPause{0.02};
constexpr double kSecondsPerDay = 86400;
// Sound this recent at the end of a session is let play out.
constexpr Seconds kRecentSound{0.010};
// The colour adapter turns blinking text over every 16 vertical retraces, about 3.75 times a
// second at 60 Hz (a blink cycle of nearly 2 Hz).
constexpr Seconds kBlinkHalfPeriod{16.0 / 60};

std::string WindowTitle() {
    std::string title = program_invocation_short_name;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

class SdlHost final : public Host {
  public:
    explicit SdlHost(const PlatformOptions& options) : options_(options) {}
    ~SdlHost() override { Shut(); }

    bool Open() {
        // Ctrl+C in the terminal should end the process as usual, not type the close keys.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(0) != 0) return false;
        sdl_ = true;
        if (!video_.Open(WindowTitle(), options_.fullscreen)) return false;
        audio_ = std::make_unique<SdlAudio>();
        if (!audio_->is_open() && options_.verbose)
            std::fprintf(stderr, "%s: no sound device (%s); running without sound\n",
                         program_invocation_short_name, audio_->open_error().c_str());
        SDL_StartTextInput();
        return true;
    }

    void Poll(Pc& pc, PollKind kind) override {
        Attach(pc);
        const auto now = RealClock::now();
        const Seconds interval = kind == PollKind::Keyboard ? kKeyPumpInterval : kClockPumpInterval;
        if (now - last_pump_ < interval) return;
        Pump(pc, now);
        PresentIfDue(pc, now);
        if (audio_) audio_->PauseIfSilent();
    }

    void Idle(Pc& pc) override {
        Attach(pc);
        auto now = RealClock::now();
        PresentIfDue(pc, now);
        if (audio_) audio_->PauseIfSilent();
        const uint64_t generation = pc.display().generation();
        const bool animating = generation != idle_generation_;
        idle_generation_ = generation;
        // A key (or click) taken while the program paused is the program's at once.
        if (pc.keyboard().HasKey() || pc.pointer().HasEvent()) return;
        const Seconds sleep = animating ? kAnimationIdle : UntilSomethingMayChange(pc, now);
        WaitForEvents(pc, now + std::chrono::duration_cast<RealClock::duration>(sleep));
    }

    void Wait(Pc& pc, double seconds) override {
        Attach(pc);
        const auto deadline = RealClock::now() + std::chrono::duration_cast<RealClock::duration>(
                                                     Seconds(std::max(seconds, 0.0)));
        for (;;) {
            const auto now = RealClock::now();
            if (now - last_pump_ >= kClockPumpInterval) Pump(pc, now);
            PresentIfDue(pc, now);
            if (now >= deadline) return;
            // Only the blink or a deferred present can change the window while the program waits.
            const auto wake =
                std::min(deadline, now + std::chrono::duration_cast<RealClock::duration>(
                                             UntilPresentMayBeDue(pc, now)));
            // A short pause (an animation's step) just sleeps: the program cannot take a key
            // before it ends, and keys and window events keep in the window system's queue
            // until its next look, which saves a round of them at every step.
            if (deadline - now < kShortPause)
                std::this_thread::sleep_until(wake);
            else
                WaitForEvents(pc, wake);
        }
    }

    // The sound log belongs to headless runs; here the speaker is heard instead.
    void OnSound(Pc& pc, const std::string&) override {
        Attach(pc);
        if (audio_) audio_->Resume();
    }

    void SessionEnded(Pc& pc, int status) override {
        if (audio_ && attached_ == &pc) {
            const double now = pc.clock().Elapsed();
            const auto recent = pc.speaker().SegmentsBetween(
                now - SdlAudio::kLatencySeconds - kRecentSound.count(), now);
            if (std::any_of(recent.begin(), recent.end(),
                            [](const SoundSegment& s) { return s.frequency_hz > 0; }))
                audio_->Drain(now);
        }
        // A program that stops short (a refused start) leaves at once, as it did at the DOS
        // prompt, where its message then stayed on the screen; a window would take the message
        // away with it, so it stays until a key, the close button or a few seconds.
        if (status != 0 && !pc.close_requested()) HoldLastScreen(pc);
        Shut();
    }

  private:
    void HoldLastScreen(Pc& pc) {
        Attach(pc);
        pc.keyboard().Flush();
        const auto until = RealClock::now() + kHoldLastScreen;
        while (RealClock::now() < until && !pc.close_requested() && !pc.keyboard().HasKey()) {
            const auto now = RealClock::now();
            PresentIfDue(pc, now);
            WaitForEvents(pc, std::min(until, now + std::chrono::duration_cast<RealClock::duration>(
                                                        UntilPresentMayBeDue(pc, now))));
        }
    }

    // The audio plays the speaker of the Pc that the program runs on.
    void Attach(Pc& pc) {
        if (attached_ == &pc) return;
        attached_ = &pc;
        if (audio_) audio_->Attach(pc.speaker(), pc.voice(), pc.clock());
    }

    void Shut() {
        if (audio_) audio_->Close();
        audio_.reset();
        video_.Close();
        if (sdl_) SDL_Quit();
        sdl_ = false;
    }

    // Blocks until an event comes or `until`; takes every event that is waiting.
    void WaitForEvents(Pc& pc, RealClock::time_point until) {
        const Seconds remaining = until - RealClock::now();
        const int milliseconds = std::max(0, static_cast<int>(std::ceil(remaining.count() * 1000)));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, milliseconds)) {
            Handle(pc, event);
            while (SDL_PollEvent(&event)) Handle(pc, event);
        }
        last_pump_ = RealClock::now();
    }

    // How long a waiting program can sleep before anything it reads may have moved on.
    Seconds UntilSomethingMayChange(Pc& pc, RealClock::time_point now) {
        Seconds sleep = std::min(kLongestIdle, UntilPresentMayBeDue(pc, now));
        const CivilTime t = pc.clock().Now();
        const double day_s = t.hour * 3600.0 + t.minute * 60.0 + t.second;
        const double next_tick_s = (std::floor(day_s * kTicksPerSecond) + 1) / kTicksPerSecond;
        sleep = std::min(sleep, Seconds(std::min(next_tick_s, kSecondsPerDay) - day_s));
        const double elapsed = pc.clock().Elapsed();
        for (const SoundSegment& segment :
             pc.speaker().SegmentsBetween(elapsed, elapsed + kLongestIdle.count())) {
            for (const double boundary : {segment.start_s, segment.start_s + segment.duration_s})
                if (boundary > elapsed) sleep = std::min(sleep, Seconds(boundary - elapsed));
        }
        return std::max(sleep, Seconds::zero());
    }

    // Until the next turn of the blink (text mode), or until a change held back by the
    // monitor's rate may be shown.
    Seconds UntilPresentMayBeDue(Pc& pc, RealClock::time_point now) const {
        Seconds sleep = kLongestIdle;
        if (pc.display().mode() == ScreenMode::Text) {
            const double phases = Seconds(now.time_since_epoch()) / kBlinkHalfPeriod;
            sleep = std::min(sleep, (std::floor(phases) + 1 - phases) * kBlinkHalfPeriod);
        }
        if (pc.display().generation() != shown_generation_)
            sleep = std::min(sleep, std::max(Seconds(kPresentInterval - (now - last_present_)),
                                             Seconds::zero()));
        return sleep;
    }

    void Pump(Pc& pc, RealClock::time_point now) {
        last_pump_ = now;
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(pc, event);
    }

    void Handle(Pc& pc, const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                pc.RequestClose();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    pc.RequestClose();
                else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         event.window.event == SDL_WINDOWEVENT_SHOWN ||
                         event.window.event == SDL_WINDOWEVENT_RESTORED)
                    Redraw();
                break;
            case SDL_KEYDOWN: {
                key_since_present_ = true;
                const SDL_Keycode key = event.key.keysym.sym;
                const Uint16 modifiers = event.key.keysym.mod;
                if (IsFullscreenToggle(key, modifiers)) {
                    if (!event.key.repeat) video_.ToggleFullscreen();
                    Redraw();
                } else if (auto typed = KeyForPress(key, modifiers)) {
                    if (IsPasteKey(*typed)) TakeClipboard(pc);
                    pc.keyboard().Push(std::move(*typed));
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID)
                    PushPointer(pc, PointerEvent::Kind::Click, event.button.x, event.button.y);
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.y != 0) {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    PushPointer(pc,
                                event.wheel.y > 0 ? PointerEvent::Kind::WheelUp
                                                  : PointerEvent::Kind::WheelDown,
                                x, y);
                }
                break;
            case SDL_TEXTINPUT:
                key_since_present_ = true;
                for (std::string& key : KeysForText(event.text.text))
                    pc.keyboard().Push(std::move(key));
                break;
            default:
                break;
        }
    }

    // The host's clipboard goes with the paste key, as it was when the key was pressed; only
    // the menu program reads it.
    static void TakeClipboard(Pc& pc) {
        if (!SDL_HasClipboardText()) {
            pc.clipboard().Clear();
            return;
        }
        char* text = SDL_GetClipboardText();
        pc.clipboard().Set(text ? text : "");
        SDL_free(text);
    }

    // The text cell under a point of the window: 80 columns in text mode, the 40 columns of
    // 8x8 cells in graphics mode, 25 rows in both.
    void PushPointer(Pc& pc, PointerEvent::Kind kind, int x, int y) {
        const auto fraction = video_.PictureFraction(x, y);
        if (!fraction) return;
        const int columns = pc.display().mode() == ScreenMode::Text ? 80 : 40;
        constexpr int kRows = 25;
        key_since_present_ = true;
        pc.pointer().Push({kind, static_cast<int>(fraction->first * columns) + 1,
                           static_cast<int>(fraction->second * kRows) + 1});
    }

    void PresentIfDue(Pc& pc, RealClock::time_point now) {
        if (!pc.title().empty() && pc.title() != shown_title_) {
            shown_title_ = pc.title();
            video_.SetTitle(shown_title_);
        }
        Display& display = pc.display();
        const bool blink_on =
            display.mode() != ScreenMode::Text ||
            static_cast<int64_t>(Seconds(now.time_since_epoch()) / kBlinkHalfPeriod) % 2 == 0;
        const uint64_t generation = display.generation();
        if (!force_present_ && generation == shown_generation_ && blink_on == shown_blink_on_)
            return;
        // The answer to a key is shown at once; other changes at the monitor's rate.
        if (key_since_present_ && !pc.keyboard().HasKey()) {
            key_since_present_ = false;
            answer_until_ = now + std::chrono::duration_cast<RealClock::duration>(kKeyAnswer);
        }
        const bool answers_key = now < answer_until_;
        if (!force_present_ && !answers_key && now - last_present_ < kPresentInterval) return;
        shown_generation_ = generation;
        shown_blink_on_ = blink_on;
        force_present_ = false;
        // A blink phase with nothing blinking, or a write that changed nothing, draws nothing.
        const std::vector<PixelRect>& changed = picture_.Update(display, blink_on);
        if (video_.Present(picture_.frame(), changed)) last_present_ = now;
    }

    void Redraw() {
        video_.Invalidate();
        force_present_ = true;
    }

    PlatformOptions options_;
    SdlVideo video_;
    ScreenPicture picture_;
    std::unique_ptr<SdlAudio> audio_;
    bool sdl_ = false;
    const Pc* attached_ = nullptr;
    RealClock::time_point last_pump_{};
    RealClock::time_point last_present_{};
    bool force_present_ = true;
    uint64_t shown_generation_ = ~0ull;
    uint64_t idle_generation_ = ~0ull;
    bool key_since_present_ = false;
    RealClock::time_point answer_until_{};
    bool shown_blink_on_ = true;
    std::string shown_title_;
};

}  // namespace

std::unique_ptr<Host> MakeSdlHost(const PlatformOptions& options) {
    auto host = std::make_unique<SdlHost>(options);
    if (!host->Open()) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    return host;
}

}  // namespace platform
