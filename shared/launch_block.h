// The launch block that the menu program hands to both programs as command-line options, and
// the check that refuses a start without it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/options.h"
#include "platform/pc.h"

namespace shared {

struct LaunchBlock {
    int16_t menu_flag = 0;
    std::string user_name;
    std::string program_directory;
    std::string data_directory;
    std::string input_file;   // processor
    std::string output_file;  // processor
    int16_t option = 0;       // processor
    // The menu program's own addition: a word list the tutor drills this once instead of the
    // record's, which stays as it is (a review of the words that are due, say).
    std::string word_list;
    // The menu program's own addition: the name the processor shows and writes for its input
    // when the menu hands it a copy of the text in code page 437 (a UTF-8 story, a text from
    // another folder), so that the list says where its words came from.
    std::string input_name;
};

// The input's name as the processor shows it: input_name when given, else the input file.
inline const std::string& ShownInputName(const LaunchBlock& block) {
    return block.input_name.empty() ? block.input_file : block.input_name;
}

// --menu-flag N --user NAME --program-dir PREFIX --data-dir PREFIX --input NAME --output NAME
// --option N --word-list NAME --input-name NAME. Unknown options or bad numbers give nullopt and a
// message in `error`.
std::optional<LaunchBlock> ParseLaunchBlock(const std::vector<std::string>& arguments,
                                            std::string& error);
// The launch block's options as --help lists them.
const std::vector<platform::OptionHelp>& LaunchBlockOptionHelp();
// The options that hand the same block on (to the menu program).
std::vector<std::string> LaunchBlockArguments(const LaunchBlock& block);

enum class Program { Tutor, Processor };

// The tutor runs on any menu flag but 0, the processor only on -1. A refused start clears the
// screen, shows "Cannot Be Run Stand Alone!" at row 12, column 1, puts the cursor at row 24,
// column 1, beeps and ends with status 1, having read and written nothing. A user name that
// would reach outside the data directory (a path separator, a drive colon, "..") is refused the
// same way with its own message.
void CheckLaunch(platform::Pc& pc, const LaunchBlock& block, Program program);

// The drive that a path prefix names ("C:" for "C:\DATA\"), for the free-space checks. A prefix
// without a drive ("DATA\") lies on the current drive and gives empty text: its first two
// characters name no drive, and reading them as one would report a full disk that is not.
std::string DriveOf(const std::string& path_prefix);

// The menu program's DOS name: the program directory followed by "LEXI".
std::string MenuProgramName(const LaunchBlock& block);

}  // namespace shared
