// The processor's run from the launch check to FinishRun, with the word store's size open to
// tests (the program itself always uses kWordStoreBytes).
#pragma once

#include <string>
#include <vector>

#include "listproc/run_state.h"
#include "platform/pc.h"

namespace listproc {

int RunProcessor(platform::Pc& pc, const std::vector<std::string>& arguments,
                 const RunSettings& settings);

}  // namespace listproc
