// The sentence file <list>.SEN: any bytes are read as words with their sentences or counted as
// skipped; each word read is found again, and the lines read, written again, read the same.
#include "shared/sentence_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const shared::SentenceFile file = shared::ParseSentenceFile(bytes);
    lexi_fuzz::Check(file.skipped >= 0, "a count of lines");
    std::string rewritten;
    for (const shared::SentenceLine& line : file.lines) {
        lexi_fuzz::Check(shared::FindSentence(file, line.word) != nullptr, "a word read is found");
        rewritten += shared::FormatSentenceLine(line.word, line.sentence);
    }
    const shared::SentenceFile again = shared::ParseSentenceFile(rewritten);
    lexi_fuzz::Check(again.skipped == 0 && again.lines.size() == file.lines.size(),
                     "written again, every line reads back");
    for (size_t i = 0; i < again.lines.size() && i < file.lines.size(); ++i)
        lexi_fuzz::Check(again.lines[i].word == file.lines[i].word &&
                             again.lines[i].sentence == file.lines[i].sentence,
                         "and reads the same");
    return 0;
}
