// What a backend does for the Pc. Data flows one way at a time (style of Dear ImGui backends):
// the backend pushes keys and time into the Pc when the program polls or waits, and takes out
// the screen and the sounds when it chooses to. The Pc never calls window or audio code itself.
//
// Checklist of a backend: deliver keys on Poll; pass time on Idle and Wait (real sleep or a
// virtual clock); present the display when it changed; play or log the sounds (OnSound); write
// the end dumps, let the last sound be heard and close the window on SessionEnded. One host
// serves one session: several programs, one after another, on one Pc.
#pragma once

#include <string>

namespace platform {

class Pc;

// What the program was doing when it polled: reading the keyboard, or reading the clock (or
// the speaker's queue) between pieces of work.
enum class PollKind { Keyboard, Clock };

class Host {
  public:
    virtual ~Host() = default;

    // The program read the keyboard or the clock. Must be cheap: parsing loops call it per word.
    virtual void Poll(Pc& pc, PollKind kind) = 0;
    // The program has nothing to do until a key comes or time passes: block briefly.
    virtual void Idle(Pc& pc) = 0;
    // The program waits `seconds` (a pause, a foreground sound): let that much time pass.
    virtual void Wait(Pc& pc, double seconds) = 0;
    // A sound statement was made; `log_line` is its sound-log form without the time.
    virtual void OnSound(Pc& pc, const std::string& log_line) = 0;
    // A program of the session ended with `status`; another may follow on the same Pc.
    virtual void ProgramEnded(Pc& /*pc*/, int /*status*/) {}
    // The session is over with `status`, the last program's (no further program runs in this
    // process): last dumps, the sound played out, the window closed. Must not wait for keys.
    virtual void SessionEnded(Pc& pc, int status) = 0;
};

}  // namespace platform
