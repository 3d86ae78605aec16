// Benchmark (not a test): where a processor run on a large text spends its time, phase by phase
// (parsing, the sort, the purge, the restore or shuffle), in-process on the headless PC, so that
// program start and the word list file do not blur the figures. Prints the median of the runs.
//
//   build/bench/listproc_phases TEXT [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "listproc/ordering.h"
#include "listproc/parsing.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's figures in run order. With an even count it
// gives the upper of the two middle values: of 4 runs, the third smallest. The list must not be
// empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: listproc_phases TEXT [RUNS]\n");
        return 1;
    }
    // Made absolute because a bare file name has an empty parent path, and the folder is mapped as
    // drive C below.
    const std::filesystem::path text = std::filesystem::absolute(argv[1]);
    // At least one run, even when RUNS is 0 or not a number, so that Median has a value to return.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const char* phases[] = {"parse", "sort", "purge", "restore"};
    for (const auto order : {listproc::WordOrder::Input, listproc::WordOrder::Alphabetical,
                             listproc::WordOrder::Shuffled}) {
        std::vector<std::vector<double>> ms(4);
        int words = 0, kept = 0;
        for (int run = 0; run < runs; ++run) {
            // Each run starts from a new PC and state, because the steps change the state they
            // work on. This set-up stays outside the timed part.
            platform::PlatformOptions options;
            options.headless = true;
            platform::HeadlessHost host(options);
            platform::Pc pc(host, platform::Clock(platform::CivilTime{2026, 1, 5, 10, 0, 0}));
            pc.disk().MapDrive('C', text.parent_path());
            listproc::RunState state(pc, listproc::RunSettings{});
            state.order = order;
            // Slot numbers go into int16_t entries below, so the capacity stops at 32767, the
            // largest they hold.
            state.word_capacity =
                static_cast<int>(std::min<int64_t>(state.store.EstimateCapacity(), 32767));
            state.words.reserve(static_cast<size_t>(state.word_capacity));
            // Only the input order run gets an index, numbered from 1 and filled to capacity
            // because the word count is unknown before parsing.
            if (order == listproc::WordOrder::Input)
                for (int slot = 1; slot <= state.word_capacity; ++slot)
                    state.order_index.push_back(static_cast<int16_t>(slot));
            state.input = pc.disk().OpenRead(text.filename().string());
            if (!state.input) {
                std::fprintf(stderr, "listproc_phases: cannot read %s\n", argv[1]);
                return 1;
            }
            // Same order as the names in phases; each step works on what the one before left in
            // state.
            const std::function<void()> steps[] = {
                [&] {
                    listproc::ParseInput(state, 10, 15, state.input->size());
                    // Cuts the index to one entry per parsed word; it is empty for the other
                    // orders. This counts towards the parse time.
                    if (!state.order_index.empty()) state.order_index.resize(state.words.size());
                },
                [&] { listproc::SortWords(state); },
                [&] { listproc::PurgeDuplicates(state); },
                [&] {
                    // Alphabetical order does neither, so its last figure is only the cost of an
                    // empty step.
                    if (order == listproc::WordOrder::Input) listproc::RestoreInputOrder(state);
                    if (order == listproc::WordOrder::Shuffled) listproc::ShuffleWords(state);
                },
            };
            for (int p = 0; p < 4; ++p) {
                const auto start = Clock::now();
                steps[p]();
                ms[p].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                // Taken before the purge can drop words; kept is read after the last step.
                if (p == 0) words = state.word_count();
            }
            kept = state.word_count();
        }
        const char* name = order == listproc::WordOrder::Input          ? "input order"
                           : order == listproc::WordOrder::Alphabetical ? "alphabetical"
                                                                        : "shuffled";
        std::printf("%-13s %d words, %d kept:", name, words, kept);
        // Each phase has its own median, so the four may come from different runs.
        for (int p = 0; p < 4; ++p) std::printf("  %s %.2f ms", phases[p], Median(ms[p]));
        std::printf("\n");
    }
    return 0;
}
