// The platform's modules as the binaries load them: the voice's engine from build/lib/lexivant,
// and a clear message for a module that is not there.
#include "platform/modules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/voice.h"

namespace platform {
namespace {

TEST(Modules, TheVoiceEngineLoadsAndSpeaks) {
    const std::unique_ptr<SpeechEngine> engine = LoadFliteEngine();
    ASSERT_TRUE(engine);
    const SpeechClip clip = engine->Synthesize("elephant", SpeechStyle{});
    EXPECT_GT(clip.seconds(), 0.3);
}

TEST(Modules, AMissingModuleOrFunctionSaysWhere) {
    std::string error;
    EXPECT_EQ(FindModuleFunction("lexi-none.so", "LexiMakeNothing", error), nullptr);
    EXPECT_NE(error.find("no lexi-none.so in "), std::string::npos) << error;
    EXPECT_NE(error.find("lib/lexivant"), std::string::npos) << error;

    EXPECT_EQ(FindModuleFunction("lexi-flite.so", "LexiMakeNothing", error), nullptr);
    EXPECT_NE(error.find("has no LexiMakeNothing"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
