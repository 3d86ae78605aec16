// The headless backend: virtual time, scripted keys, dumps on demand.
#include "platform/backends/headless/headless_host.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/png.h"

namespace platform {

// Plays a key script against a program on a virtual clock. Poll, Idle and Wait each advance the
// clock first and then call Step, which works through the parsed tokens and feeds keys, clicks and
// clipboard text to the Pc. One scripted key or click is outstanding at a time: key_in_buffer_
// holds the script back until the program has taken it, and key_ready_at_ is the earliest time for
// the next. Step also ends the session when a run has been stuck for kStuckSeconds of virtual
// time.
HeadlessHost::HeadlessHost(const PlatformOptions& options) : options_(options) {
    // A failed parse leaves the tokens before the bad one in the list; clearing it keeps half a
    // script from being typed.
    if (!ParseKeyScript(options_.keys, script_, script_error_)) script_.clear();
    key_ready_at_ = kKeyDelaySeconds;
    if (!options_.sound_log_path.empty()) {
        sound_log_ = std::fopen(options_.sound_log_path.c_str(), "w");
    }
}

HeadlessHost::~HeadlessHost() {
    if (sound_log_) std::fclose(sound_log_);
}

void HeadlessHost::Poll(Pc& pc, PollKind kind) {
    pc.clock().Advance(kPollSeconds);
    Step(pc, /*polling=*/kind == PollKind::Keyboard);
}

void HeadlessHost::Idle(Pc& pc) {
    // Jump straight to the next scripted key when it is due sooner than a whole idle pass.
    const double now = pc.clock().Elapsed();
    double step = kIdleSeconds;
    if (key_ready_at_ > now && key_ready_at_ - now < step) step = key_ready_at_ - now;
    // With a key due in 0.002 s the step is 0.002 instead of 0.005. The lower bound keeps the
    // clock moving when the remainder is smaller than a poll.
    pc.clock().Advance(std::max(step, kPollSeconds));
    Step(pc, /*polling=*/true);
}

void HeadlessHost::Wait(Pc& pc, double seconds) {
    pc.clock().Advance(seconds);
    Step(pc, /*polling=*/false);
}

void HeadlessHost::OnSound(Pc& pc, const std::string& log_line) {
    if (!sound_log_) return;
    std::fprintf(sound_log_, "%.3f %s\n", pc.clock().Elapsed(), log_line.c_str());
    std::fflush(sound_log_);
}

void HeadlessHost::SessionEnded(Pc& pc, int /*status*/) {
    WriteDumps(pc, "--- end", "");
    if (sound_log_) {
        std::fclose(sound_log_);
        // Null keeps the destructor from closing the file a second time and turns later OnSound
        // calls into no-ops.
        sound_log_ = nullptr;
    }
}

bool HeadlessHost::ScreenShows(Pc& pc, const std::string& text) {
    const uint64_t generation = pc.display().generation();
    // A screen already searched is not searched again, so false can also mean "unchanged since the
    // last miss". Step resets the remembered generation after a hit.
    if (generation == until_checked_generation_) return false;
    until_checked_generation_ = generation;
    for (const std::string& line : pc.display().ScreenText())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void HeadlessHost::Step(Pc& pc, bool polling) {
    // If a call into pc leads back to Poll, Idle or Wait, the inner Step does nothing, so no token
    // is handled twice. The Reset object clears the flag on every way out.
    if (in_step_) return;
    in_step_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{in_step_};

    // The run's clipboard is the Pc's from the first look on; a PASTE replaces it.
    if (options_.clipboard && !clipboard_given_) {
        pc.clipboard().Set(*options_.clipboard);
        clipboard_given_ = true;
    }
    const double now = pc.clock().Elapsed();
    // A key typed earlier still waits in the buffer: the next one comes only after it is taken.
    if (key_in_buffer_) {
        if (pc.keyboard().HasKey() || pc.pointer().HasEvent()) return;
        key_in_buffer_ = false;
        // The delay counts from the first Step that finds the key gone: noticed at 2.00 s, the
        // next may come at 2.05 s.
        key_ready_at_ = now + kKeyDelaySeconds;
    }
    // Snap, Wait and Until go on to the next token within the same Step; Click, Paste and Key
    // return after one. An early return leaves next_token_ in place, so the token is tried again
    // later.
    while (next_token_ < script_.size()) {
        const KeyToken& token = script_[next_token_];
        switch (token.kind) {
            case KeyToken::Kind::Snap:
                if (!polling) return;
                ++snap_count_;
                WriteDumps(pc, "--- snap " + std::to_string(snap_count_),
                           "-" + std::to_string(snap_count_));
                ++next_token_;
                stuck_since_ = -1;
                continue;
            case KeyToken::Kind::Wait:
                // The wait runs alongside the key delay, not after it: whichever ends later
                // counts.
                key_ready_at_ = std::max(key_ready_at_, now + token.wait_ticks / kTicksPerSecond);
                ++next_token_;
                stuck_since_ = -1;
                continue;
            case KeyToken::Kind::Until:
                if (!polling) return;
                if (!ScreenShows(pc, token.text)) {
                    // The first miss starts the timer and later misses keep it: first missed at 10
                    // s, the session ends at 70 s.
                    if (stuck_since_ < 0) stuck_since_ = now;
                    if (now - stuck_since_ >= kStuckSeconds) pc.EndSession(kStuckStatus);
                    return;
                }
                key_ready_at_ = std::max(key_ready_at_, now + kKeyDelaySeconds);
                // Lets an UNTIL that follows directly search this same screen; otherwise its
                // unchanged generation would count as a miss.
                until_checked_generation_ = ~0ull;
                ++next_token_;
                stuck_since_ = -1;
                continue;
            case KeyToken::Kind::Click:
                if (now < key_ready_at_) return;
                pc.pointer().Push({PointerEvent::Kind::Click, token.column, token.row});
                key_in_buffer_ = true;
                ++next_token_;
                stuck_since_ = -1;
                return;
            case KeyToken::Kind::Paste:
            case KeyToken::Kind::Key:
                if (now < key_ready_at_) return;
                // The clipboard is filled before Ctrl+V is pushed, so the program finds the text
                // when it takes the key.
                if (token.kind == KeyToken::Kind::Paste) pc.clipboard().Set(token.text);
                pc.keyboard().Push(token.key);
                key_in_buffer_ = true;
                ++next_token_;
                stuck_since_ = -1;
                return;
        }
    }
    if (!polling) return;
    if (stuck_since_ < 0) stuck_since_ = now;
    if (now - stuck_since_ >= kStuckSeconds) pc.EndSession(kStuckStatus);
}

void HeadlessHost::WriteDumps(Pc& pc, const std::string& label, const std::string& png_suffix) {
    if (!options_.screen_text_path.empty()) {
        if (std::FILE* f = std::fopen(options_.screen_text_path.c_str(), "a")) {
            std::fprintf(f, "%s\n", label.c_str());
            for (const std::string& line : pc.display().ScreenText())
                std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
    if (!options_.screenshot_path.empty()) {
        std::string path = options_.screenshot_path;
        if (!png_suffix.empty()) {
            const size_t dot = path.rfind(".png");
            // The npos test must come first: npos + 4 wraps round to 3 and would match a path of
            // three characters. "shot.png" has its dot at 4, and 4 + 4 is its length, so suffix
            // "-2" gives "shot-2.png".
            if (dot != std::string::npos && dot + 4 == path.size())
                path = path.substr(0, dot) + png_suffix + ".png";
            else
                path += png_suffix;
        }
        WritePng(pc.display().Render(), path);
    }
}

}  // namespace platform
