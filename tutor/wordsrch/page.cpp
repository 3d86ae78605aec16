// The printable puzzle page and its file name. The page is plain text for an 80-column printer:
// a centred title, the grid, two centred instruction lines and the hidden words four to a line,
// ended by a form feed so that the next print starts on a fresh sheet.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor::wordsrch {
namespace {

constexpr int kPageWidth = 80;
constexpr int kBaseNameLength = 8;
constexpr int kSetDigits = 3;
constexpr int kWordsPerLine = 4;
constexpr int kWordColumnWidth = 20;
constexpr const char* kLineEnd = "\r\n";
constexpr char kFormFeed = 12;
constexpr const char* kFallbackBaseName = "PUZZLE";

std::string Centred(const std::string& text) {
    const int indent = std::max(0, (kPageWidth - static_cast<int>(text.size())) / 2);
    return std::string(indent, ' ') + text;
}

// Characters that would make the name reach another folder or drive, match other files or
// move the extension: the word list name comes from the record and may hold any of them.
bool BelongsInBaseName(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32) return false;
    return std::string_view("\\/:*?.\"<>|").find(c) == std::string_view::npos;
}

}  // namespace

std::string BaseFileName(std::string_view name) {
    // The disk takes "/" as a folder separator as well as "\", so both end a folder name.
    size_t cut = name.find_last_of("\\/");
    if (cut == std::string_view::npos) cut = name.rfind(':');
    if (cut == std::string_view::npos) return std::string(name);
    return std::string(name.substr(cut + 1));
}

std::string StripExtension(std::string_view name) {
    // The extension's dot is looked for after the last "..", so that a name that still starts
    // with a parent folder ("..\LISTS.W") is not cut at the folder's dots.
    const size_t double_dot = name.rfind("..");
    const size_t from = double_dot == std::string_view::npos ? 0 : double_dot + 2;
    const size_t dot = name.find('.', from);
    if (dot != std::string_view::npos) return std::string(name.substr(0, dot));
    return machine::TrimBlanks(name);
}

std::string PuzzleFileName(std::string_view word_list_name, int set_number) {
    const std::string stripped = StripExtension(BaseFileName(word_list_name));
    std::string base = machine::TrimBlanks(std::string_view(stripped).substr(0, kBaseNameLength));
    std::erase_if(base, [](char c) { return !BelongsInBaseName(c); });
    if (base.empty()) base = kFallbackBaseName;
    return base + "." + std::to_string(set_number).substr(0, kSetDigits);
}

InstructionLines MakeInstructionLines(int hidden, int grid_size, Directions directions) {
    const std::string n = std::to_string(grid_size);
    InstructionLines lines;
    lines.first = "Find the following " + std::to_string(hidden) + " words in the " + n + " X " +
                  n + " puzzle above which";
    std::string& second = lines.second;
    second = "are hidden vertically, horizontally";
    if (!directions.diagonal && !directions.backwards)
        second = "are hidden vertically and horizontally";
    if (directions.diagonal) second += directions.backwards ? ", diagonally" : ", and diagonally.";
    if (directions.backwards) {
        second += ", and backwards.";
    } else if (!directions.diagonal) {
        second += ".";
    }
    const size_t width = std::max(lines.first.size(), second.size());
    lines.first.resize(width, ' ');
    second.resize(width, ' ');
    return lines;
}

std::string PuzzlePage(const PuzzleGrid& grid, std::span<const std::string> hidden_words,
                       int set_number, std::string_view word_list_name, int puzzle_mode) {
    const int n = grid.size();
    std::string page;
    auto line = [&page](const std::string& text) { page += text + kLineEnd; };

    line("");
    line(Centred("Word Set " + std::to_string(set_number) +
                 " from Word List: " + std::string(word_list_name)));
    line("");
    const std::string grid_indent(std::max(0, (kPageWidth - 2 * n) / 2), ' ');
    for (int a = 1; a <= n; ++a) {
        std::string text = grid_indent;
        for (int b = 1; b <= n; ++b) {
            text += grid.at(a, b);
            text += ' ';
        }
        line(text);
    }
    line("");
    const InstructionLines instructions =
        MakeInstructionLines(static_cast<int>(hidden_words.size()), n, DirectionsFor(puzzle_mode));
    line(Centred(instructions.first));
    line(Centred(instructions.second));
    line("");

    std::vector<std::string> sorted(hidden_words.begin(), hidden_words.end());
    machine::SortStrings(sorted.data(), static_cast<int>(sorted.size()), false,
                         machine::Collation::FoldLetters);
    for (size_t i = 0; i < sorted.size(); i += kWordsPerLine) {
        std::string text;
        const size_t end = std::min(sorted.size(), i + kWordsPerLine);
        for (size_t j = i; j < end; ++j) {
            if (j > i) text.resize(std::max(text.size() + 1, (j - i) * kWordColumnWidth), ' ');
            text += sorted[j];
        }
        line(text);
    }
    line(std::string(1, kFormFeed));
    return page;
}

}  // namespace tutor::wordsrch
