// Word parsing of the processor.
#include "listproc/parsing.h"

#include "listproc/screen.h"
#include "listproc/text_format.h"
#include "machine/machine.h"
#include "shared/word_list_words.h"

namespace listproc {
namespace {

bool IsListLength(std::string_view word) {
    const auto length = static_cast<int>(word.size());
    return length >= kMinWordLength && length <= kMaxWordLength;
}

void AppendWord(RunState& state, std::string_view word) {
    const uint32_t number = state.vocabulary.Number(word);
    state.sentences.WordAt(state.cutter.position - word.size(), number);
    state.store.Take(word);
    state.words.emplace_back(word);
    state.word_numbers.push_back(number);
}

// The next word of the cutter's line, lower-cased where it stands: the words are cut from the
// line without a copy of each, and a delimiter is never a letter, so lowering cannot move a cut.
std::string_view CutWord(WordCutter& cutter) {
    std::string& line = cutter.line;
    size_t i = cutter.position;
    while (i < line.size() && IsWordDelimiter(static_cast<unsigned char>(line[i]))) ++i;
    size_t end = i;
    for (; end < line.size(); ++end) {
        char& c = line[end];
        if (IsWordDelimiter(static_cast<unsigned char>(c))) break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    cutter.position = end;
    return std::string_view(line).substr(i, end - i);
}

}  // namespace

bool IsWordDelimiter(unsigned char c) {
    return shared::IsWordDelimiter(c);
}

std::string NextWord(WordCutter& cutter, std::string_view text) {
    if (!text.empty()) {
        cutter.line.assign(text);
        cutter.position = 0;
    }
    return std::string(CutWord(cutter));
}

bool IsCommentOrEmpty(std::string_view line) {
    return line.empty() || line.front() == '\'';
}

void ParseInput(RunState& state, int row, int column, int64_t total) {
    platform::Display& d = state.pc.display();
    // Each line is read straight into the cutter, which then cuts it in place.
    std::string& line = state.cutter.line;
    bool stopped = false;
    // An over-long line comes in pieces: only its first piece can make it a comment line, and
    // every later piece follows that choice, whatever character it begins with.
    bool piece_of_line = false;
    bool skip_line = false;
    while (!stopped &&
           state.input->ReadLine(line, machine::kMaxTextBytes, &shared::WordDelimiters())) {
        if (!piece_of_line) skip_line = IsCommentOrEmpty(line);
        piece_of_line = state.input->line_continues();
        state.cutter.position = 0;
        if (skip_line) {
            state.sentences.Break();
        } else if (!line.empty()) {
            // Before the words are cut, which lowers their letters in the line itself.
            state.sentences.BeginLine(line, !piece_of_line);
            std::string_view word = CutWord(state.cutter);
            while (!word.empty()) {
                if (IsListLength(word)) {
                    AppendWord(state, word);
                    if (state.word_count() >= state.word_capacity) {
                        stopped = true;
                        break;
                    }
                }
                CheckKeys(state);
                word = CutWord(state.cutter);
                ++state.taken_words;
                if (state.taken_words % kStoreCheckEvery == 0 &&
                    state.store.free_bytes() < kLowStoreBytes) {
                    d.NewLine();
                    d.Print("No Memory For Additional Words!" +
                            ShownNumber(state.store.free_bytes()) + "Bytes Remain.");
                    if (IsListLength(word)) AppendWord(state, word);
                    stopped = true;
                    break;
                }
            }
        }
        state.sentences.EndLine();
        ShowProgress(state, row, column, total, *state.input);
    }
    state.sentences.Finish();
    ShowProgress(state, row, column, total, *state.input);
    const bool unreadable = state.input->failed();
    state.input->Close();
    state.input.reset();
    if (unreadable)
        Abort(state, machine::UpperCase(shared::ShownInputName(state.block)) +
                         " Could Not Be Read to Its End! Aborting...");
    d.NewLine();
    d.Print(std::to_string(state.word_count()) + " Words Parsed", true);
}

}  // namespace listproc
