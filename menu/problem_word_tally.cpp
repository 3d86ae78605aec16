// Reading a learner's problem words file: blocks of a line of 24 "=", the date and time, another
// line of "=", then one word a line up to an empty line.
//
// FIXME: the problem words reader of shared/ takes over the block reading once it is there.
#include "menu/problem_word_tally.h"

#include <algorithm>
#include <map>

#include "menu/folder.h"
#include "menu/learners.h"
#include "shared/learner_files.h"

namespace menu {
namespace {

const std::string kRule(24, '=');
constexpr size_t kDateLength = 10;

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

ProblemWordTally TallyProblemWords(const std::string& bytes, const std::string& file_name) {
    ProblemWordTally tally;
    struct Count {
        int times = 0;
        std::string last_date;
        size_t last_block = 0;
        size_t first_seen = 0;
    };
    std::map<std::string, Count> counts;
    const std::vector<std::string> lines = Lines(bytes);
    size_t block = 0;
    std::string date;
    bool in_words = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == kRule && i + 2 < lines.size() && lines[i + 2] == kRule) {
            ++block;
            date = lines[i + 1].substr(0, kDateLength);
            in_words = true;
            i += 2;
            continue;
        }
        if (line.empty()) {
            in_words = false;
            continue;
        }
        if (!in_words) {
            ++tally.skipped;
            continue;
        }
        std::string word = line;
        std::replace(word.begin(), word.end(), '^', ' ');
        Count& count = counts[word];
        if (count.times == 0) count.first_seen = i;
        ++count.times;
        count.last_date = date;
        count.last_block = block;
    }
    std::vector<std::pair<std::string, Count>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.second.times != b.second.times) return a.second.times > b.second.times;
        if (a.second.last_block != b.second.last_block) return a.second.last_block > b.second.last_block;
        return a.second.first_seen < b.second.first_seen;
    });
    for (const auto& [word, count] : sorted) tally.words.push_back({word, count.times, count.last_date});
    if (tally.skipped > 0)
        tally.problem = file_name + " is damaged: " + std::to_string(tally.skipped) +
                        " lines belong to no set; the rest is shown.";
    return tally;
}

ProblemWordTally ReadProblemWords(platform::Pc& pc, const std::string& data_directory,
                                  const std::string& user_name) {
    const std::string name = shared::LearnerFile(data_directory, user_name, "ERR");
    const std::string shown = ShownFileName(user_name, "ERR");
    const FileBytes bytes = ReadWholeFile(pc, name);
    if (!bytes.bytes) {
        ProblemWordTally tally;
        if (pc.disk().Resolve(name)) tally.problem = shown + " cannot be read: " + bytes.problem + ".";
        return tally;
    }
    return TallyProblemWords(*bytes.bytes, shown);
}

}  // namespace menu
