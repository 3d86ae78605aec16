// Benchmark (not a test): reading a learner's word history of many lines and working out every
// word's progress and the words due, as the menu program does when a learner's menu opens, and
// the letters most often wrong, as its problem words screen and the progress report add.
// Makes a history of N lines (default 100,000: years of daily practice) in memory and prints the
// median time of the read and of the whole work over several rounds.
//
//   bench/history_bench [LINES] [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/mastery.h"
#include "shared/word_history.h"
#include "shared/wrong_letters.h"

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    if (lines < 1 || rounds < 1) {
        std::fprintf(stderr, "history_bench: LINES and ROUNDS must be positive\n");
        return 1;
    }
    // 800 words practised in sets of 10 on successive days, one miss in seven.
    std::vector<shared::WordAttempt> attempts;
    for (int i = 0; i < lines; ++i) {
        shared::WordAttempt a;
        const int day = i / 40;
        a.date = std::string(day % 12 < 9 ? "0" : "") + std::to_string(day % 12 + 1) + "-" +
                 (day % 28 < 9 ? "0" : "") + std::to_string(day % 28 + 1) + "-" +
                 std::to_string(2020 + day / 336);
        a.time = "10:00:00";
        a.word_list = "DOLCH2.LST";
        a.set = i % 80 / 10 + 1;
        a.mode = i % 2 ? shared::DrillMode::Test : shared::DrillMode::Tutor;
        a.word = "word" + std::to_string(i % 800);
        a.right_first_time = i % 7 != 0;
        if (!a.right_first_time) a.wrong_answers = {"wrod"};
        attempts.push_back(a);
    }
    const std::string text = shared::FormatHistoryBlock(attempts, true);

    std::vector<double> read_ms, all_ms, letters_ms;
    size_t due = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const shared::WordHistory history = shared::ParseHistory(text);
        const auto read = std::chrono::steady_clock::now();
        const auto progress = shared::WordProgressOf(history);
        due = shared::DueWords(progress, shared::DayNumber("01-01-2030"), 20).size();
        const auto done = std::chrono::steady_clock::now();
        const size_t letters = shared::LettersMostOftenWrong(history, 5).size();
        letters_ms.push_back(Milliseconds(std::chrono::steady_clock::now() - done));
        if (letters == 0) std::fprintf(stderr, "history_bench: no letters wrong\n");
        read_ms.push_back(Milliseconds(read - start));
        all_ms.push_back(Milliseconds(done - start));
    }
    std::sort(read_ms.begin(), read_ms.end());
    std::sort(all_ms.begin(), all_ms.end());
    std::sort(letters_ms.begin(), letters_ms.end());
    std::printf(
        "history of %d lines (%zu bytes): read %.1f ms, read + progress + due %.1f ms "
        "(median of %d; goal: under 50 ms); %zu due; letters most often wrong %.1f ms more\n",
        lines, text.size(), read_ms[read_ms.size() / 2], all_ms[all_ms.size() / 2], rounds, due,
        letters_ms[letters_ms.size() / 2]);
    return 0;
}
