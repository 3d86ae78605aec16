// Benchmark (not a test): how long the tutor's grid builder takes to hide a 20-word set in an
// 18 x 18 grid and fill it, on the headless PC, including the screen grid it redraws before
// every word and the try counter it writes after every try. Reads the words from a file (one a
// line) and prints builds per second and the mean time per build.
//
//   bench/wordsrch_bench [WORDS.TXT] [BUILDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

int main(int argc, char** argv) {
    const std::string words_file = argc > 1 ? argv[1] : "bench/wordsrch_words.txt";
    const int builds = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::vector<std::string> words;
    std::ifstream in(words_file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) words.push_back(line);
    if (words.size() != 20 || builds < 1) {
        std::fprintf(stderr, "wordsrch_bench: need 20 words in %s and a positive count\n",
                     words_file.c_str());
        return 1;
    }

    platform::PlatformOptions options;
    options.headless = true;
    options.clock_start = platform::CivilTime{2026, 1, 5, 10, 0, 0};
    platform::HeadlessHost host(options);
    platform::Pc pc(host, platform::Clock(*options.clock_start));
    tutor::Tutor tutor(pc);
    pc.display().SetMode(platform::ScreenMode::Graphics);
    tutor.config.SetText(shared::cfg::kWordSearchCharacter, 1,
                         std::string(1, static_cast<char>(249)));
    const int puzzle_mode = 2;  // all eight directions, as the tutor's default offer

    using Clock = std::chrono::steady_clock;
    int hidden_total = 0;
    const auto start = Clock::now();
    for (int i = 0; i < builds; ++i) {
        std::vector<std::string> copy = words;
        tutor::wordsrch::PuzzleGrid grid(tutor::wordsrch::GridSize(20), ' ');
        tutor::wordsrch::ClearGrid(tutor, grid);
        tutor::wordsrch::SortByLength(tutor, copy, 20);
        const auto result = tutor::wordsrch::BuildGrid(tutor, grid, copy, 20, puzzle_mode);
        tutor::wordsrch::FillGrid(tutor, grid);
        hidden_total += result.hidden;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "lexi000 grid builder: %d builds of 20 words in 18x18, %.3f s, %.1f us per build, "
        "%.2f words hidden on average\n",
        builds, seconds, 1e6 * seconds / builds, static_cast<double>(hidden_total) / builds);
    return 0;
}
