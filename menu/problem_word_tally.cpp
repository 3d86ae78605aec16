// Tallying a learner's problem words file: how often and when each word was missed.
#include "menu/problem_word_tally.h"

#include <algorithm>
#include <map>

#include "menu/folder.h"
#include "menu/learners.h"
#include "shared/learner.h"
#include "shared/problem_words_file.h"

namespace menu {

ProblemWordTally TallyProblemWords(const std::string& bytes, const std::string& file_name) {
    ProblemWordTally tally;
    struct Count {
        int times = 0;
        std::string last_date;
        int last_block = 0;
        size_t first_seen = 0;
    };
    std::map<std::string, Count> counts;
    const shared::ProblemWordsFile file = shared::ParseProblemWords(bytes);
    for (size_t i = 0; i < file.words.size(); ++i) {
        const shared::ProblemWord& word = file.words[i];
        // The first sight of a word makes a Count of zeros, which is how the next line knows to
        // note its place in the file.
        Count& count = counts[word.word];
        if (count.times == 0) count.first_seen = i;
        ++count.times;
        // Overwritten at each miss, so what remains comes from the word's last line in file order;
        // no dates are compared.
        count.last_date = word.date_text;
        count.last_block = word.block;
    }
    // A map stays in the order of its keys, so the counts are copied out to be sorted by times.
    std::vector<std::pair<std::string, Count>> sorted(counts.begin(), counts.end());
    // A word missed 3 times comes before one missed twice; at 2 each, last blocks 7 and 4 put the
    // 7 first. No two words share first_seen, so no tie is left over and the result is the same
    // each run.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.second.times != b.second.times) return a.second.times > b.second.times;
        if (a.second.last_block != b.second.last_block)
            return a.second.last_block > b.second.last_block;
        return a.second.first_seen < b.second.first_seen;
    });
    for (const auto& [word, count] : sorted)
        tally.words.push_back({word, count.times, count.last_date});
    tally.skipped = file.skipped;
    if (tally.skipped > 0)
        tally.problem = file_name + " is damaged: " + std::to_string(tally.skipped) +
                        (tally.skipped == 1 ? " line belongs" : " lines belong") +
                        " to no set; the rest is shown.";
    return tally;
}

ProblemWordTally ReadProblemWords(platform::Pc& pc, const std::string& data_directory,
                                  const std::string& user_name) {
    const std::string name = shared::ProblemWordsFileName(data_directory, user_name);
    const std::string shown = ShownFileName(user_name, shared::ext::kProblemWords);
    const FileResult<std::string> bytes = ReadWholeFile(pc, name);
    if (!bytes) {
        ProblemWordTally tally;
        // A file that is not there gives an empty tally without a problem, as for a learner who
        // has missed nothing; only a file that is found but cannot be read is reported.
        if (pc.disk().Resolve(name))
            tally.problem = shown + " cannot be read: " + bytes.message() + ".";
        return tally;
    }
    return TallyProblemWords(*bytes, shown);
}

}  // namespace menu
