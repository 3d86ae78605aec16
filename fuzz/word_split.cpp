// Both programs cut the lines of a word list into words: the processor when it makes a list, the
// tutor when it drills one. Any line must give both the same words, the processor's lower-cased
// and the tutor's with a caret shown as a blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "listproc/parsing.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"
#include "tutor/tutor.h"

namespace {

struct Programs {
    platform::HeadlessHost host{platform::PlatformOptions{}};
    platform::Pc pc{host, platform::Clock(platform::CivilTime{2026, 1, 5, 10, 0, 0})};
    tutor::Tutor tutor{pc};
    listproc::WordCutter cutter;
};

// The tutor's word as the processor would store it.
std::string AsTheProcessorCutsIt(std::string word) {
    for (char& c : word) {
        if (c == ' ') c = '^';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Programs programs;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // One line at a time, as both read their files.
    for (size_t start = 0; start <= input.size();) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::vector<std::string> tutor_words, processor_words;
        for (std::string w = programs.tutor.NextWord(line); !w.empty();
             w = programs.tutor.NextWord(""))
            tutor_words.push_back(AsTheProcessorCutsIt(w));
        for (std::string w = listproc::NextWord(programs.cutter, line); !w.empty();
             w = listproc::NextWord(programs.cutter, ""))
            processor_words.push_back(w);
        lexi_fuzz::Check(tutor_words == processor_words,
                         "both programs cut a line into the same words");
        for (const std::string& w : processor_words)
            for (char c : w)
                lexi_fuzz::Check(!listproc::IsWordDelimiter(static_cast<unsigned char>(c)),
                                 "no word holds a delimiter");
    }
    return 0;
}
