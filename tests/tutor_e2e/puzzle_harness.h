// Whole-program runs for the word search puzzle and the help screen: the drill harness's
// learner and runs, plus the record fields they change and a reader for the puzzle page.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tutor_e2e/drill_harness.h"

namespace puzzle_e2e {

using namespace drill_e2e;

namespace cfg {
constexpr int kPuzzleMode = 84;
constexpr int kMaxWordLength = 88;
constexpr int kPalette = 92;
constexpr int kBackground = 94;
constexpr int kLastPuzzleFile = 369;
constexpr int kWordSearchCharacter = 415;
}  // namespace cfg

inline int16_t IntAt(const std::string& record, int offset) {
    return static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                                (static_cast<uint8_t>(record[offset + 1]) << 8));
}
inline void PutInt(std::string& record, int offset, int16_t value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Start-up of a plain-mode learner up to the selection screen of set 1.
inline std::string ToSelection() {
    return R"k(UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 1 ENTER )k"
           R"k(UNTIL "ENTER=Accept" WAIT 10 )k";
}

class PuzzleTest : public DrillTest {
  protected:
    // The learner of the drill harness with the puzzle mode; the record as written is kept.
    void PrepareLearner(const Learner& learner, const std::vector<std::string>& words,
                        int puzzle_mode) {
        Prepare(learner, words);
        record_before_ = ReadFile(CfgFile());
        PutInt(record_before_, cfg::kPuzzleMode, static_cast<int16_t>(puzzle_mode));
        WriteFile(CfgFile(), record_before_);
    }
    void ChangeRecord(int offset, int16_t value) {
        PutInt(record_before_, offset, value);
        WriteFile(CfgFile(), record_before_);
    }
    fs::path CfgFile() const {
        std::string cfg = learner_.name.substr(0, 8);
        for (char& c : cfg) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return File(cfg + ".CFG");
    }

    std::string record_before_;
};

// The page of a puzzle file, checked line by line against the layout as it is read.
struct Page {
    std::vector<std::string> lines;
    std::vector<std::string> grid;  // line a of the grid, letters only
    std::vector<std::string> words;
    std::string first_instruction, second_instruction;
};

inline std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the file ends with a CR LF";
    return lines;
}

// Centred on the 80-column page; the rule is pinned by the literal page of the page unit test.
inline std::string Indented(const std::string& text) {
    return std::string(std::max(0, (80 - static_cast<int>(text.size())) / 2), ' ') + text;
}

// Reads the page and checks its layout on the way: `title` and an N x N grid.
inline Page ReadPage(const std::string& bytes, const std::string& title, int n) {
    Page page;
    page.lines = SplitCrLf(bytes);
    const auto& lines = page.lines;
    EXPECT_GE(lines.size(), static_cast<size_t>(n + 9));
    if (lines.size() < static_cast<size_t>(n + 9)) return page;
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], Indented(title));
    EXPECT_EQ(lines[2], "");
    const std::string indent((80 - 2 * n) / 2, ' ');
    for (int a = 1; a <= n; ++a) {
        const std::string& line = lines[2 + a];
        std::string letters;
        for (int b = 1; b <= n; ++b) {
            const size_t at = indent.size() + 2 * (b - 1);
            if (at + 1 < line.size()) letters += line[at];
        }
        std::string expected = indent;
        for (char c : letters) expected += std::string(1, c) + " ";
        EXPECT_EQ(line, expected) << "grid line " << a;
        EXPECT_EQ(letters.size(), static_cast<size_t>(n));
        EXPECT_TRUE(std::all_of(letters.begin(), letters.end(), [](char c) {
            return c >= 'A' && c <= 'Z';
        })) << letters;
        page.grid.push_back(letters);
    }
    EXPECT_EQ(lines[3 + n], "");
    const std::string& first = lines[4 + n];
    const std::string& second = lines[5 + n];
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(first.find_first_not_of(' '), second.find_first_not_of(' '));
    page.first_instruction = first.substr(std::min(first.size(), first.find_first_not_of(' ')));
    page.second_instruction = second.substr(std::min(second.size(), second.find_first_not_of(' ')));
    EXPECT_EQ(first, Indented(page.first_instruction));
    EXPECT_EQ(lines[6 + n], "");
    EXPECT_EQ(lines.back(), "\f");
    for (size_t i = 7 + n; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string rebuilt;
        for (size_t column = 0; column < line.size(); column += 20) {
            std::string word = line.substr(column, 20);
            word.erase(word.find_last_not_of(' ') + 1);
            EXPECT_FALSE(word.empty()) << line;
            if (!rebuilt.empty()) rebuilt.resize(column, ' ');
            rebuilt += word;
            page.words.push_back(word);
        }
        EXPECT_EQ(line, rebuilt);
        if (i + 2 < lines.size()) {
            EXPECT_GT(line.size(), 60u) << "only the last line is short";
        }
    }
    return page;
}

// Direction numbers as the page shows them: 1 down-left, 2 up-left, 3 down-right, 4 up-right,
// 5 right to left, 6 down a column, 7 up a column, 8 left to right along a line.
struct Step {
    int da, db;
};
inline constexpr Step kSteps[9] = {{0, 0},  {+1, -1}, {-1, -1}, {+1, +1}, {-1, +1},
                                   {0, -1}, {+1, 0},  {-1, 0},  {0, +1}};

// The direction numbers of every place where `word` reads in the page's grid.
inline std::vector<int> Occurrences(const std::vector<std::string>& grid, const std::string& word) {
    std::vector<int> found;
    const int n = static_cast<int>(grid.size());
    for (int d = 1; d <= 8; ++d)
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                bool all = true;
                for (int k = 0; k < static_cast<int>(word.size()) && all; ++k) {
                    const int ak = a + k * kSteps[d].da, bk = b + k * kSteps[d].db;
                    all = ak >= 0 && ak < n && bk >= 0 && bk < n && grid[ak][bk] == word[k];
                }
                if (all) found.push_back(d);
            }
    return found;
}

inline std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace puzzle_e2e
