// The voice's engine in the browser edition. The browser speaks the words itself and hands no
// samples back, so the engine makes a silent clip as long as the browser's English voice
// takes to say the text at that pace: the program then waits for a word as it does on the
// desktop, and the timeline tells the backend when the voice was cut short.
#pragma once

#include <memory>
#include <string_view>

#include "platform/voice.h"

namespace platform {

// How long the browser's voice takes for `text` at a duration stretch of 1.
double EstimatedSpeechSeconds(std::string_view text);

std::unique_ptr<SpeechEngine> MakeWebSpeechEngine();

}  // namespace platform
