// A headless Pc on a virtual clock, for the routines that reach the machine.
#pragma once

#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"

namespace machine::testing {

struct HeadlessPc {
    platform::HeadlessHost host{platform::PlatformOptions{}};
    platform::Pc pc{host, platform::Clock(platform::CivilTime{2024, 3, 5, 10, 0, 0})};
};

}  // namespace machine::testing
