// The key script of headless runs: any text is read as tokens or refused with a message that
// names the bad token, and a script that reads writes back as keys the keyboard can hold.
#include "platform/backends/headless/key_script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::vector<platform::KeyToken> tokens;
    std::string error;
    if (!platform::ParseKeyScript(script, tokens, error)) {
        lexi_fuzz::Check(!error.empty(), "a refused script says why");
        return 0;
    }
    lexi_fuzz::Check(error.empty(), "a script that reads has no error");
    for (const platform::KeyToken& token : tokens) {
        switch (token.kind) {
            case platform::KeyToken::Kind::Key:
                lexi_fuzz::Check(!token.key.empty(), "a key is something");
                break;
            case platform::KeyToken::Kind::Paste:
                lexi_fuzz::Check(token.key == "\x16", "a paste types Ctrl+V");
                break;
            case platform::KeyToken::Kind::Wait:
                lexi_fuzz::Check(token.wait_ticks >= 0, "no wait goes back in time");
                break;
            default:
                break;
        }
    }
    return 0;
}
