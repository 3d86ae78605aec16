// Everything one run of the word list processor works on, in one object that its routines share:
// the launch block, the user's configuration record, the word list with its order index, and the
// state of the screen's dot trail and progress bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "listproc/sentences.h"
#include "listproc/vocabulary.h"
#include "listproc/word_store.h"
#include "platform/disk.h"
#include "platform/pc.h"
#include "shared/config_record.h"
#include "shared/launch_block.h"
#include "shared/random.h"

namespace listproc {

// The processing option of the launch block.
enum class WordOrder { Input, Shuffled, Alphabetical };
WordOrder OrderFromOption(int16_t option);

// A foreground and background pair of the configuration record.
struct Colours {
    int foreground = 7;
    int background = 0;
};

// The row of dots that shows the order-keeping sort is alive.
struct DotTrail {
    bool on = false;
    int start_column = 1;
    int32_t next_dot_time_s = 0;  // whole seconds since midnight
};

struct ProgressDisplay {
    bool first_call = true;
    int scale_row = 0;
    int scale_column = 0;
    int bar_row = 0;
    int scale_attribute = 0;
    int bar_attribute = 0;
    int painted_percent = 0;  // the bar as last painted, so an unchanged bar is not redrawn
};

// NextWord's place in the line it is cutting up.
struct WordCutter {
    std::string line;
    size_t position = 0;  // 0-based index of the next character to look at
};

struct RunSettings {
    int64_t word_store_bytes = kWordStoreBytes;
};

struct RunState {
    RunState(platform::Pc& pc_in, const RunSettings& settings)
        : pc(pc_in), store(settings.word_store_bytes) {}

    platform::Pc& pc;
    // As the menu program gave it, and handed back to it unchanged.
    shared::LaunchBlock received_block;
    // The block the run works with: its file names in capitals.
    shared::LaunchBlock block;
    // The learner's name on the screen: the name of their extra settings when there is one, else
    // the user name as it was handed over.
    std::string shown_user;
    shared::ConfigRecord record;
    WordOrder order = WordOrder::Alphabetical;
    int words_per_set = 10;

    WordStore store;
    int word_capacity = 0;
    // Slot k of the word list is words[k - 1]; the word count is words.size().
    std::vector<std::string> words;
    // The distinct words, numbered; and, while the list is in the order parsed, the number of
    // each of its words (the sort empties it when it reorders the list).
    Vocabulary vocabulary;
    std::vector<uint32_t> word_numbers;
    // The sentence of each word parsed, for the sentence file beside the word list.
    SentenceCollector sentences{vocabulary};
    // Under input order only: the slot number each word was parsed into.
    std::vector<int16_t> order_index;

    WordCutter cutter;
    // Words taken from a line after its first; wider than the DOS program's 16 bits, which
    // overflowed (and stopped the program) on a long text.
    int64_t taken_words = 0;

    bool disk_full = false;
    DotTrail trail;
    ProgressDisplay progress;
    shared::Random random;

    // The files that may be open when a run ends early.
    std::optional<platform::TextReader> input;
    // The new word list, beside the old one until it is whole.
    std::optional<platform::FileReplacement> output;

    Colours BoxColours() const;
    Colours BarColours() const;
    Colours TextColours() const;
    Colours HeaderColours() const;
    int word_count() const { return static_cast<int>(words.size()); }
};

}  // namespace listproc
