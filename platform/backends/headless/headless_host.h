// The headless backend: no window and no sound device. A virtual clock that advances only as the
// program polls, waits or plays; keys typed from a script as a person would type them; screen
// text, screenshots and a sound log written when asked; and a loud end (status 3) of the whole
// session when a program waits for keys that will never come. The script, the dumps and the sound
// log go on across the programs of a session; the end dumps come once, at its end.
//
// Checklist: keys (script), time (virtual), display (dumps only, rendered on demand), sound (log
// only), clipboard (--clipboard FILE, then each PASTE), end dumps at the session's end. Lacks:
// audio output, a window.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/backends/headless/key_script.h"
#include "platform/host.h"
#include "platform/options.h"

namespace platform {

class HeadlessHost : public Host {
  public:
    // Virtual time that a poll, a clock read and an idle pass each let go by. SNAP and UNTIL are
    // looked at only when the program reads the keyboard or idles, not between pieces of work.
    static constexpr double kPollSeconds = 1e-6;
    static constexpr double kIdleSeconds = 0.005;
    // A scripted key becomes available this long after the program took the previous one.
    static constexpr double kKeyDelaySeconds = 0.05;
    // With nothing left to type, the run ends after this much polling.
    static constexpr double kStuckSeconds = 60;
    static constexpr int kStuckStatus = 3;

    explicit HeadlessHost(const PlatformOptions& options);
    ~HeadlessHost() override;

    // Empty when the script was understood.
    const std::string& script_error() const { return script_error_; }

    void Poll(Pc& pc, PollKind kind) override;
    void Idle(Pc& pc) override;
    void Wait(Pc& pc, double seconds) override;
    void OnSound(Pc& pc, const std::string& log_line) override;
    void SessionEnded(Pc& pc, int status) override;

  private:
    void Step(Pc& pc, bool polling);
    void WriteDumps(Pc& pc, const std::string& label, const std::string& png_suffix);
    bool ScreenShows(Pc& pc, const std::string& text);

    PlatformOptions options_;
    std::vector<KeyToken> script_;
    std::string script_error_;
    size_t next_token_ = 0;
    double key_ready_at_ = 0;  // Elapsed() from which the next key may be typed
    double stuck_since_ = -1;  // when the script ran out or an UNTIL began waiting
    bool key_in_buffer_ = false;
    bool clipboard_given_ = false;
    uint64_t until_checked_generation_ = ~0ull;
    int snap_count_ = 0;
    bool in_step_ = false;
    std::FILE* sound_log_ = nullptr;
};

}  // namespace platform
