// Benchmark (not a test): how long the worksheets take to make their two heaviest documents in
// memory: a 20-word word search (grid built by the grid builder, then the PDF with its answer
// key) and a progress report from 200 score records (the records parsed from .DAT bytes, then
// the PDF). The first document of a run also pays for the font set-up once; it is reported
// apart, and the figures are the median of the runs after it.
//
//   bench/worksheets_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/score_records.h"
#include "shared/word_search_grid.h"
#include "worksheets/documents.h"
#include "worksheets/paper.h"
#include "worksheets/progress_from_records.h"
#include "worksheets/word_search_from_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kWords = {"ELEPHANT", "GIRAFFE", "ZEBRA",  "MONKEY", "LION",
                                         "TIGER",    "HIPPO",   "RHINO",  "CAMEL",  "PANDA",
                                         "OTTER",    "BADGER",  "FERRET", "WOMBAT", "KOALA",
                                         "LEMUR",    "JACKAL",  "BISON",  "MOOSE",  "HYENA"};

size_t WordSearchDocument(uint64_t seed) {
    namespace ws = shared::wordsearch;
    ws::SeededObserver observer(seed);
    const ws::PlacementRules rules = ws::RulesForLevel(3, '.');
    const ws::WordSearch built = ws::MakeWordSearch(kWords, ws::GridSize(20), rules, observer);
    const worksheets::WordSearch puzzle =
        worksheets::WordSearchFromGrid(built.grid, built.build.placed, rules.allowed);
    const auto pdf =
        worksheets::WordSearchPdf(worksheets::PaperDimensions(worksheets::PaperSize::A4),
                                  {"Ann", "ANIMALS.LST", 3, "23 December 2026"}, puzzle, {});
    return pdf ? pdf->size() : 0;
}

std::string ScoreFile() {
    std::string bytes;
    for (int i = 0; i < 200; ++i) {
        shared::ScoreRecord record;
        record.user_name = "Ann";
        record.word_list_name = "ANIMALS.LST";
        record.min_length = 3;
        record.max_length = 8;
        record.set_number = 1 + i % 40;
        record.time_text = "10:42 A.M.";
        const int day = 1 + i % 28, month = 1 + (i / 28) % 12;
        record.date_text = (month < 10 ? "0" : "") + std::to_string(month) + "-" +
                           (day < 10 ? "0" : "") + std::to_string(day) + "-2026";
        record.percent = 40 + (i * 7) % 61;
        record.grade_letters = "B";
        record.words_per_set = 10;
        bytes += shared::FormatScoreRecord(record);
    }
    return bytes;
}

size_t ReportDocument(const std::string& dat) {
    worksheets::LearnerProgress progress;
    progress.learner = "Ann";
    progress.word_list = "ANIMALS.LST";
    worksheets::AddScoreRecords(progress, shared::ParseScoreRecords(dat));
    progress.missed = {{"because", 9}, {"friend", 7}, {"said", 5}, {"their", 4}, {"where", 2}};
    const auto pdf =
        worksheets::ProgressReportPdf(worksheets::PaperDimensions(worksheets::PaperSize::A4),
                                      {"Ann", "ANIMALS.LST", 0, "23 December 2026"}, progress);
    return pdf ? pdf->size() : 0;
}

template <typename Work>
void Time(const char* name, int runs, Work work) {
    const auto first_start = Clock::now();
    const size_t bytes = work(0);
    const double first_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - first_start).count();
    std::vector<double> ms;
    for (int i = 1; i <= runs; ++i) {
        const auto start = Clock::now();
        if (work(static_cast<uint64_t>(i)) == 0) std::fprintf(stderr, "%s: no document\n", name);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %6.2f ms  (fastest %6.2f, slowest %6.2f; first %6.2f)  %zu bytes\n",
                name, ms[ms.size() / 2], ms.front(), ms.back(), first_ms, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::string dat = ScoreFile();
    Time("word search, 20 words + key", runs,
         [](uint64_t seed) { return WordSearchDocument(seed); });
    Time("report, 200 records", runs, [&](uint64_t) { return ReportDocument(dat); });
    return 0;
}
