// The null backend: for a run that reads files and draws but never waits for keys or time, such
// as batch printing. Nothing is shown, played or waited for.
//
// Checklist: keys (none; a program that asks gets nothing), time (the clock the options give),
// display and sound (dropped). Lacks: everything a person would see or hear.
#pragma once

#include <string>

#include "platform/host.h"

namespace platform {

class NullHost : public Host {
  public:
    void Poll(Pc&, PollKind) override {}
    void Idle(Pc&) override {}
    void Wait(Pc&, double) override {}
    void OnSound(Pc&, const std::string&) override {}
    void SessionEnded(Pc&, int) override {}
};

}  // namespace platform
