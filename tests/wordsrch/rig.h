// An in-process tutor on a headless PC, in graphics mode, for the puzzle's unit tests, and a
// reader that finds where a word lies in a grid.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor::wordsrch::testing {

inline platform::PlatformOptions HeadlessOptions(const std::string& keys) {
    platform::PlatformOptions options;
    options.headless = true;
    options.keys = keys;
    options.clock_start = platform::CivilTime{2026, 1, 5, 10, 0, 0};
    return options;
}

struct Rig {
    // `keys`: a key script, typed as the code under test reads the keyboard.
    explicit Rig(char empty = kBulletCharacter, const std::string& keys = "")
        : options(HeadlessOptions(keys)),
          host(options),
          pc(host, platform::Clock(*options.clock_start)),
          tutor(pc) {
        pc.display().SetMode(platform::ScreenMode::Graphics);
        tutor.config.SetText(shared::cfg::kWordSearchCharacter, 1, std::string(1, empty));
    }
    std::string Row(int row) const {
        const auto lines = pc.display().ScreenText();
        return lines[row - 1];
    }

    platform::PlatformOptions options;
    platform::HeadlessHost host;
    platform::Pc pc;
    Tutor tutor;
};

struct Found {
    int a = 0, b = 0, d = 0;  // start cell and direction number
};

// Every place and direction where `word` can be read in the grid.
inline std::vector<Found> FindWord(const PuzzleGrid& grid, const std::string& word) {
    std::vector<Found> found;
    const int n = grid.size();
    const int length = static_cast<int>(word.size());
    for (int d = 1; d <= 8; ++d) {
        const Direction& dir = DirectionNumber(d);
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                bool all = true;
                for (int k = 0; k < length && all; ++k) {
                    const int ak = a + k * dir.step_a, bk = b + k * dir.step_b;
                    all = ak >= 1 && ak <= n && bk >= 1 && bk <= n && grid.at(ak, bk) == word[k];
                }
                if (all) found.push_back({a, b, d});
            }
        }
    }
    return found;
}

// Directions 6 (down a column) and 8 (along a line, left to right) are puzzle mode 1's.
inline bool IsStraightDirection(int d) {
    return d == 6 || d == 8;
}

}  // namespace tutor::wordsrch::testing
