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
// Of an open sentence no more is held: far more than any sentence of a book, far less than a
// text with no full stop at all.
constexpr size_t kHeldLength = 4096;
constexpr std::string_view kCutMark = "...";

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

// Does text that begins with `c` start a sentence of its own?
bool StartsSentence(char c) {
    // The capitals of code page 437: C, A, A, E, AE, O and U with their marks, and N with its.
    constexpr std::string_view kCapitals = "\x80\x8e\x8f\x90\x92\x99\x9a\xa5";
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '"' || c == '\'' || c == '(' ||
           c == '[' || c == '`' || kCapitals.find(c) != std::string_view::npos;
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

bool IsClauseMark(char c) {
    return c == ',' || c == ';' || c == ':';
}

using Clause = SentenceClause;

// The clauses of a sentence: each ends with its mark, the next starts after the blank that
// follows it.
void ClausesOf(std::string_view text, std::vector<Clause>& clauses) {
    size_t start = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsClauseMark(text[i]) && text[i + 1] == ' ') {
            clauses.push_back({start, i + 1});
            start = i + 2;
        }
    }
    clauses.push_back({start, text.size()});
}

// text[from, to) as said: "..." before it when it starts after the sentence's start, and in
// place of a last clause mark when it stops before the sentence's end.
std::string Piece(std::string_view text, size_t from, size_t to) {
    std::string piece;
    if (from > 0) piece = kCutMark;
    std::string_view kept = text.substr(from, to - from);
    if (to < text.size()) {
        while (!kept.empty() && (kept.back() == ' ' || IsClauseMark(kept.back())))
            kept.remove_suffix(1);
    }
    piece += kept;
    if (to < text.size()) piece += kCutMark;
    return piece;
}

size_t PieceLength(std::string_view text, size_t from, size_t to) {
    return (from > 0 ? kCutMark.size() : 0) + (to - from) +
           (to < text.size() ? kCutMark.size() : 0);
}

// Of a sentence over 160 characters, the clauses around the word at [at, at + length) that fit,
// taken one at a time on either side, the side before first; a clause too long for that, cut
// at blanks with the word in the middle.
std::string CutAround(std::string_view text, const std::vector<Clause>& clauses, size_t at,
                      size_t length) {
    size_t first = 0;
    while (first + 1 < clauses.size() && clauses[first].end <= at) ++first;
    size_t last = first;
    if (PieceLength(text, clauses[first].start, clauses[last].end) <= kMaxLength) {
        for (bool grew = true; grew;) {
            grew = false;
            if (first > 0 &&
                PieceLength(text, clauses[first - 1].start, clauses[last].end) <= kMaxLength) {
                --first;
                grew = true;
            }
            if (last + 1 < clauses.size() &&
                PieceLength(text, clauses[first].start, clauses[last + 1].end) <= kMaxLength) {
                ++last;
                grew = true;
            }
        }
        return Piece(text, clauses[first].start, clauses[last].end);
    }
    // One clause, too long: a window of whole words about the word, room kept for both marks.
    const Clause clause = clauses[first];
    const size_t room = kMaxLength - 2 * kCutMark.size();
    // The word in the middle, or as near as the clause's ends allow.
    const size_t half = (room - length) / 2;
    size_t from = at > clause.start + half ? at - half : clause.start;
    if (clause.end > clause.start + room) from = std::min(from, clause.end - room);
    if (from > clause.start) {
        // Forward to the start of a word, never past the word itself.
        const size_t blank = text.find(' ', from - 1);
        from = blank != std::string_view::npos && blank < at ? blank + 1 : at;
    }
    size_t to = std::min(clause.end, from + room);
    if (to < clause.end) {
        // Back to the end of a word, never into the word itself.
        const size_t blank = text.rfind(' ', to);
        to = blank != std::string_view::npos && blank >= at + length ? blank : at + length;
    }
    return Piece(text, from, to);
}

}  // namespace

void SentenceCollector::BeginLine(std::string_view line, bool line_ends) {
    closes_.clear();
    next_close_ = 0;
    runs_.clear();
    next_run_ = 0;
    const size_t first =
        static_cast<size_t>(std::find_if_not(line.begin(), line.end(), IsBlank) - line.begin());
    if (first == line.size()) {
        Break();
        return;
    }
    if (end_pending_) {
        end_pending_ = false;
        if (StartsSentence(line[first])) CloseAt(0);
    }
    // A run of characters without a blank, as if added one by one: the blank before it where
    // one was pending, and no more than the held length.
    auto append = [this](size_t line_start, std::string_view run) {
        if (run.empty()) return;
        if (blank_pending_ && !open_text_.empty() && open_text_.size() < kHeldLength)
            open_text_ += ' ';
        blank_pending_ = false;
        const size_t start = open_text_.size();
        if (open_text_.size() < kHeldLength)
            open_text_.append(run.substr(0, kHeldLength - open_text_.size()));
        runs_.push_back({line_start, start, open_text_.size()});
    };
    size_t i = first;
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
        append(i, line.substr(i, end - i));
        i = end;
        if (!marked) continue;
        const size_t mark = end - 1;
        while (i < line.size() && IsCloser(line[i])) ++i;
        append(end, line.substr(end, i - end));
        const bool at_break = i == line.size() || IsBlank(line[i]);
        if (!at_break || (line[mark] == '.' && EndsAbbreviation(line, mark))) continue;
        if (i > end) {
            // After closing quotes: `"Can I come too?" she asked.` goes on.
            size_t next = i;
            while (next < line.size() && IsBlank(line[next])) ++next;
            if (next == line.size()) {
                end_pending_ = true;
                continue;
            }
            if (!StartsSentence(line[next])) continue;
        }
        CloseAt(i);
    }
    if (line_ends) blank_pending_ = true;
}

void SentenceCollector::CloseAt(size_t position) {
    // A copy, so that the open text keeps the room it has grown to.
    closes_.push_back({position, open_text_});
    open_text_.clear();
    blank_pending_ = false;
}

void SentenceCollector::WordAt(size_t position, uint32_t number) {
    while (next_close_ < closes_.size() && closes_[next_close_].position <= position)
        CloseSentence(std::move(closes_[next_close_++].text), /*real=*/true);
    while (next_run_ + 1 < runs_.size() && runs_[next_run_ + 1].line_start <= position) ++next_run_;
    size_t offset = kNoOffset;
    if (next_run_ < runs_.size() && runs_[next_run_].line_start <= position) {
        const Run& run = runs_[next_run_];
        const size_t at = run.text_start + (position - run.line_start);
        if (at + vocabulary_.Word(number).size() <= run.text_end) offset = at;
    }
    open_words_.push_back({number, offset});
}

void SentenceCollector::EndLine() {
    while (next_close_ < closes_.size())
        CloseSentence(std::move(closes_[next_close_++].text), /*real=*/true);
    closes_.clear();
    next_close_ = 0;
    runs_.clear();
    next_run_ = 0;
}

void SentenceCollector::Break() {
    EndLine();
    // Closing quotes at the end of the last line ended a real sentence.
    CloseSentence(std::move(open_text_), /*real=*/end_pending_);
    end_pending_ = false;
    open_text_.clear();
    blank_pending_ = false;
}

void SentenceCollector::Finish() {
    Break();
}

std::vector<SentenceCollector::Found>& SentenceCollector::FoundIn(bool real) {
    std::vector<Found>& found = real ? in_sentence_ : in_heading_;
    if (found.size() < vocabulary_.size()) found.resize(vocabulary_.size());
    return found;
}

void SentenceCollector::CloseSentence(std::string text, bool real) {
    if (open_words_.empty()) return;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::vector<Found>& found = FoundIn(real);
    if (text.size() <= kMaxLength) {
        uint32_t id = kNone;
        for (const OpenWord& word : open_words_) {
            Found& f = found[word.number];
            if (f.whole != kNone) continue;
            if (id == kNone) {
                id = static_cast<uint32_t>(texts_.size());
                texts_.push_back(text);
            }
            f.whole = id;
            f.cut = std::string();
        }
    } else {
        // Found once, when a word first needs its cut.
        clauses_.clear();
        for (const OpenWord& word : open_words_) {
            Found& f = found[word.number];
            if (f.whole != kNone || word.offset == kNoOffset) continue;
            if (f.cut_from_length != kNone && f.cut_from_length <= text.size()) continue;
            if (clauses_.empty()) ClausesOf(text, clauses_);
            f.cut = CutAround(text, clauses_, word.offset, vocabulary_.Word(word.number).size());
            f.cut_from_length = static_cast<uint32_t>(text.size());
        }
    }
    open_words_.clear();
}

std::string_view SentenceCollector::SentenceOf(const std::string& word) const {
    const std::optional<uint32_t> number = vocabulary_.Find(word);
    if (!number) return {};
    for (const std::vector<Found>* found : {&in_sentence_, &in_heading_}) {
        if (*number >= found->size()) continue;
        const Found& f = (*found)[*number];
        if (f.whole != kNone) return texts_[f.whole];
        if (f.cut_from_length != kNone) return f.cut;
    }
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
