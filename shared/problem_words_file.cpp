// The problem words block: its formatter and the reader of a whole file of them.
#include "shared/problem_words_file.h"

#include <algorithm>

#include "shared/learner.h"
#include "shared/text_lines.h"

namespace shared {
namespace {

constexpr size_t kRuleLength = 24;
constexpr const char* kLineEnd = "\r\n";
constexpr std::string_view kDateTimeGap = "  ";
constexpr size_t kDateLength = 10;
constexpr char kStoredBlank = '^';

bool IsRule(std::string_view line) {
    return line.size() == kRuleLength && line.find_first_not_of('=') == std::string_view::npos;
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "MM-DD-YYYY  <time text>": the date and the time, or false for any other line.
bool SplitDateLine(std::string_view line, std::string& date, std::string& time) {
    if (line.size() <= kDateLength + kDateTimeGap.size() || HasControlByte(line)) return false;
    const std::string_view d = line.substr(0, kDateLength);
    if (d[2] != '-' || d[5] != '-' || !IsDigits(d.substr(0, 2)) || !IsDigits(d.substr(3, 2)) ||
        !IsDigits(d.substr(6, 4)) || line.substr(kDateLength, kDateTimeGap.size()) != kDateTimeGap)
        return false;
    date = d;
    time = line.substr(kDateLength + kDateTimeGap.size());
    return true;
}

}  // namespace

std::string FormatProblemWordsBlock(std::string_view date_text, std::string_view time_text,
                                    const std::vector<std::string>& words) {
    const std::string rule(kRuleLength, '=');
    std::string block = rule + kLineEnd;
    block += std::string(date_text) + std::string(kDateTimeGap) + std::string(time_text) + kLineEnd;
    block += rule + kLineEnd;
    for (std::string word : words) {
        std::replace(word.begin(), word.end(), ' ', kStoredBlank);
        block += word + kLineEnd;
    }
    block += kLineEnd;
    return block;
}

ProblemWordsFile ParseProblemWords(std::string_view bytes) {
    // Where the reader stands in a block: between blocks, after the first rule, after the date
    // line, or among the words. Lines of a heading that breaks off count as skipped.
    enum class At { Between, AfterRule, AfterDate, Words };
    ProblemWordsFile file;
    At at = At::Between;
    int heading_lines = 0;
    int block = 0;
    std::string date, time;
    for (const std::string_view line : TextLines(bytes)) {
        if (IsRule(line) && at != At::AfterDate) {
            // A rule where a heading was under way starts that heading again.
            file.skipped += heading_lines;
            heading_lines = 1;
            at = At::AfterRule;
            continue;
        }
        switch (at) {
            case At::AfterRule:
                if (SplitDateLine(line, date, time)) {
                    ++heading_lines;
                    at = At::AfterDate;
                } else {
                    file.skipped += heading_lines + 1;
                    heading_lines = 0;
                    at = At::Between;
                }
                break;
            case At::AfterDate:
                if (IsRule(line)) {
                    ++block;
                    at = At::Words;
                } else {
                    file.skipped += heading_lines + 1;
                    at = At::Between;
                }
                heading_lines = 0;
                break;
            case At::Words:
                if (line.empty()) {
                    at = At::Between;
                } else if (HasControlByte(line)) {
                    ++file.skipped;
                } else {
                    std::string word(line);
                    std::replace(word.begin(), word.end(), kStoredBlank, ' ');
                    file.words.push_back({std::move(word), date, time, block});
                }
                break;
            case At::Between:
                if (!line.empty()) ++file.skipped;
                break;
        }
    }
    file.skipped += heading_lines;
    return file;
}

std::string ProblemWordsFileName(std::string_view data_directory, std::string_view user_name) {
    return LearnerFile(data_directory, user_name, ext::kProblemWords);
}

}  // namespace shared
