// The sentences of the processor's input text, for the sentence file beside the word list: each
// word of the list gets a sentence of the text that it occurs in, so that the tutor's voice can
// say the word in it.
//
// The rules (the one place they are written down):
// - A sentence ends at ".", "!" or "?" that a blank or the line's end follows, or at a blank
//   line, a comment line or the end of the text. Closing quotes or brackets right after the mark
//   stay with it, and then the sentence ends only when what follows starts a new one (a capital
//   letter, a digit, an opening quote or bracket): `"Can I come too?" she asked.` is one
//   sentence, `"Come in!" Then she left.` two. (So a capital "I" or a name after the quote
//   starts a new one too: `"Yes!" Mum said.` is two.)
// - A full stop after one of the titles Mr, Mrs, Ms, Dr, St, Jr, Sr, Mt, Prof, Rev, Gen, Capt,
//   Col, Lt, Sgt or Sen (any letter case), or after a single letter (initials, "e.g."), does not
//   end a sentence: "Mr. Smith went home." is one sentence.
// - Text that ends without ".", "!" or "?" (a heading, a line of a list, a poem's stanza) is a
//   heading: a word takes a real sentence when it is in one, and a heading only when it is in
//   no real sentence.
// - Blanks, TABs, other control bytes and line ends are folded into single blanks.
// - Of the sentences (or else the headings) that hold a word, the word takes the first that is
//   at most 160 characters long. When every one is longer, it takes the shortest, cut to the
//   clauses around the word (at ",", ";" or ":" and a blank) that fit in 160 characters with
//   the marks of the cut: "..." where the piece stops before the sentence's end, and "..."
//   where it starts after the sentence's start. A clause that is itself too long is cut at
//   blanks around the word. The word is always in what is kept; of a sentence longer than
//   4,096 characters only that much is looked at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listproc/vocabulary.h"

namespace listproc {

struct RunState;

// A clause of a long sentence: [start, end) of its text, the end after its mark.
struct SentenceClause {
    size_t start = 0, end = 0;
};

class SentenceCollector {
  public:
    // `vocabulary` numbers the words that parsing keeps.
    explicit SentenceCollector(const Vocabulary& vocabulary) : vocabulary_(vocabulary) {}

    // A line of the text, before its words are cut; `line_ends` is false for a piece of an
    // over-long line that goes on in the next piece.
    void BeginLine(std::string_view line, bool line_ends);
    // The next word kept from the line, numbered `number`, begins at `position` (0-based): the
    // sentences that ended before it are closed first.
    void WordAt(size_t position, uint32_t number);
    // The rest of the line: the sentences that ended in it are closed.
    void EndLine();
    // A blank or comment line.
    void Break();
    // The end of the text (or of the part that parsing read).
    void Finish();

    // The sentence of a word of the list; empty when it has none.
    std::string_view SentenceOf(const std::string& word) const;

  private:
    struct Close {
        size_t position = 0;  // words from here on belong to the next sentence
        std::string text;
    };
    // A run of the line without blanks, where it went in the open text of its sentence.
    struct Run {
        size_t line_start = 0;
        size_t text_start = 0;
        size_t text_end = 0;  // short of the run's end when the open text was full
    };
    struct OpenWord {
        uint32_t number = 0;
        size_t offset = 0;  // in the open text; kNoOffset when it lies past what is held
    };
    // What a word has found, in real sentences or in headings.
    struct Found {
        uint32_t whole = kNone;            // the text of its first short enough one
        uint32_t cut_from_length = kNone;  // of the shortest longer one, which `cut` is from
        std::string cut;
    };

    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kNoOffset = SIZE_MAX;

    void CloseSentence(std::string text, bool real);
    void CloseAt(size_t position);
    std::vector<Found>& FoundIn(bool real);

    const Vocabulary& vocabulary_;
    std::string open_text_;
    bool blank_pending_ = false;
    // The open sentence ended with closing quotes at the end of a line: whether it goes on
    // depends on how the next line starts.
    bool end_pending_ = false;
    std::vector<OpenWord> open_words_;
    std::vector<Close> closes_;  // of the line being cut
    size_t next_close_ = 0;
    std::vector<Run> runs_;  // of the line being cut
    size_t next_run_ = 0;
    std::vector<std::string> texts_;
    std::vector<SentenceClause> clauses_;  // of the long sentence being closed
    // By word number.
    std::vector<Found> in_sentence_;
    std::vector<Found> in_heading_;
};

// <output base name>.SEN beside the word list just written, one line per word of the list that
// has a sentence, in the list's order. The word list is the run's result and the sentence file
// only its helper: a sentence file that cannot be written leaves a line on the screen, and none
// at all is written where its name would be the word list's own.
void WriteSentenceFile(RunState& state);

}  // namespace listproc
