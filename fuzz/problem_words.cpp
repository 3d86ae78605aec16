// The problem words file <user>.ERR: any bytes are read as blocks of words or counted as
// skipped, and the blocks read, written again as the tutor writes them, read the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "shared/problem_words_file.h"

// Parses arbitrary bytes as a problem words file, writes the words found back block by block and
// parses that text again. Both readings must agree in the number of words and in each one's word,
// date and time. Block numbers are not compared between the two.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const shared::ProblemWordsFile file = shared::ParseProblemWords(bytes);
    lexi_fuzz::Check(file.skipped >= 0, "a count of lines");

    std::string rewritten;
    // The inner loop moves i on; word i always matches its own block, so each pass takes at least
    // one word and the loop ends.
    for (size_t i = 0; i < file.words.size();) {
        const shared::ProblemWord& first = file.words[i];
        lexi_fuzz::Check(first.block >= 1, "blocks count from 1");
        lexi_fuzz::Check(i == 0 || first.block >= file.words[i - 1].block,
                         "blocks come in file order");
        std::vector<std::string> words;
        for (; i < file.words.size() && file.words[i].block == first.block; ++i)
            words.push_back(file.words[i].word);
        // The first word's date and time stand for the whole block. Words in blocks 1, 1, 2 make
        // two calls, with two words and then one.
        rewritten += shared::FormatProblemWordsBlock(first.date_text, first.time_text, words);
    }
    const shared::ProblemWordsFile again = shared::ParseProblemWords(rewritten);
    lexi_fuzz::Check(again.words.size() == file.words.size(),
                     "written again, every word reads back");
    for (size_t i = 0; i < again.words.size() && i < file.words.size(); ++i) {
        lexi_fuzz::Check(again.words[i].word == file.words[i].word &&
                             again.words[i].date_text == file.words[i].date_text &&
                             again.words[i].time_text == file.words[i].time_text,
                         "and reads the same");
    }
    return 0;
}
