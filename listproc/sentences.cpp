// Finding each word's sentence while the text is parsed, and writing the sentence file.
#include "listproc/sentences.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "listproc/run_state.h"
#include "machine/machine.h"
#include "shared/sentence_file.h"

namespace listproc {
namespace {

constexpr size_t kMaxLength = shared::kMaxSentenceLength;
// One character more than a sentence keeps, so that the cut can tell a whole last word.
constexpr size_t kKeptLength = kMaxLength + 1;

constexpr std::array<std::string_view, 16> kTitles = {"mr",  "mrs", "ms",   "dr",  "st",  "jr",
                                                      "sr",  "mt",  "prof", "rev", "gen", "capt",
                                                      "col", "lt",  "sgt",  "sen"};

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}
bool IsEndMark(char c) {
    return c == '.' || c == '!' || c == '?';
}
bool IsCloser(char c) {
    return c == '"' || c == '\'' || c == ')' || c == ']';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Does the full stop at `dot` follow a title or a single letter, and so not end the sentence?
bool EndsAbbreviation(std::string_view line, size_t dot) {
    size_t start = dot;
    while (start > 0 && IsAsciiLetter(line[start - 1])) --start;
    const size_t length = dot - start;
    if (length == 0) return false;
    if (length == 1) return true;
    std::string token(line.substr(start, length));
    for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::find(kTitles.begin(), kTitles.end(), token) != kTitles.end();
}

std::string CutToLength(std::string text) {
    if (text.size() > kMaxLength) {
        size_t cut = kMaxLength;
        if (text[kMaxLength] != ' ') {
            const size_t blank = text.rfind(' ', kMaxLength);
            if (blank != std::string::npos && blank > 0) cut = blank;
        }
        text.resize(cut);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

void SentenceCollector::BeginLine(std::string_view line, bool line_ends) {
    closes_.clear();
    next_close_ = 0;
    if (std::all_of(line.begin(), line.end(), IsBlank)) {
        Break();
        return;
    }
    // A run of characters without a blank, as if added one by one: the blank before it where
    // one was pending, and no more than the kept length.
    auto append = [this](std::string_view run) {
        if (run.empty()) return;
        if (blank_pending_ && !open_text_.empty() && open_text_.size() < kKeptLength)
            open_text_ += ' ';
        blank_pending_ = false;
        if (open_text_.size() < kKeptLength)
            open_text_.append(run.substr(0, kKeptLength - open_text_.size()));
    };
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            blank_pending_ = true;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !IsBlank(line[end]) && !IsEndMark(line[end])) ++end;
        const bool marked = end < line.size() && IsEndMark(line[end]);
        if (marked) ++end;
        append(line.substr(i, end - i));
        i = end;
        if (!marked) continue;
        const size_t mark = end - 1;
        while (i < line.size() && IsCloser(line[i])) ++i;
        append(line.substr(end, i - end));
        const bool at_break = i == line.size() || IsBlank(line[i]);
        if (at_break && !(line[mark] == '.' && EndsAbbreviation(line, mark))) {
            // A copy, so that the open text keeps the room it has grown to.
            closes_.push_back({i, open_text_});
            open_text_.clear();
            blank_pending_ = false;
        }
    }
    if (line_ends) blank_pending_ = true;
}

void SentenceCollector::WordAt(size_t position, uint32_t number) {
    while (next_close_ < closes_.size() && closes_[next_close_].position <= position)
        CloseSentence(std::move(closes_[next_close_++].text), /*real=*/true);
    open_words_.push_back(number);
}

void SentenceCollector::EndLine() {
    while (next_close_ < closes_.size())
        CloseSentence(std::move(closes_[next_close_++].text), /*real=*/true);
    closes_.clear();
    next_close_ = 0;
}

void SentenceCollector::Break() {
    EndLine();
    CloseSentence(std::move(open_text_), /*real=*/false);
    open_text_.clear();
    blank_pending_ = false;
}

void SentenceCollector::Finish() {
    Break();
}

void SentenceCollector::CloseSentence(std::string text, bool real) {
    if (open_words_.empty()) return;
    text = CutToLength(std::move(text));
    if (!text.empty()) {
        std::vector<uint32_t>& found_in = real ? in_sentence_ : in_heading_;
        if (found_in.size() < vocabulary_.size()) found_in.resize(vocabulary_.size(), kNone);
        const auto id = static_cast<uint32_t>(texts_.size());
        bool used = false;
        for (const uint32_t number : open_words_) {
            if (found_in[number] != kNone) continue;
            found_in[number] = id;
            used = true;
        }
        if (used) texts_.push_back(std::move(text));
    }
    open_words_.clear();
}

std::string_view SentenceCollector::SentenceOf(const std::string& word) const {
    const std::optional<uint32_t> number = vocabulary_.Find(word);
    if (!number) return {};
    for (const std::vector<uint32_t>* found_in : {&in_sentence_, &in_heading_})
        if (*number < found_in->size() && (*found_in)[*number] != kNone)
            return texts_[(*found_in)[*number]];
    return {};
}

void WriteSentenceFile(RunState& state) {
    const std::string& list_name = state.block.output_file;
    const std::string name = shared::SentenceFileName(list_name);
    platform::Disk& disk = state.pc.disk();
    const auto list_path = disk.Resolve(list_name);
    const auto path = disk.ResolveForCreate(name);
    if (machine::UpperCase(name) == machine::UpperCase(list_name) ||
        (list_path && path && *list_path == *path))
        return;
    std::string bytes;
    for (const std::string& word : state.words)
        if (const std::string_view sentence = state.sentences.SentenceOf(word); !sentence.empty())
            shared::AppendSentenceLine(bytes, word, sentence);
    if (!disk.ReplaceWhole(name, bytes))
        state.pc.display().Print("Sentence File, " + name + " Could Not Be Written!", true);
}

}  // namespace listproc
