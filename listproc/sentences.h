// The sentences of the processor's input text, for the sentence file beside the word list: each
// word of the list gets the first sentence of the text that it occurs in, so that the tutor's
// voice can say the word in it.
//
// The rules:
// - A sentence ends at ".", "!" or "?" (with any closing quotes or brackets right after it) that a
//   blank or the line's end follows, or at a blank line, a comment line or the end of the text.
// - A full stop after one of the titles Mr, Mrs, Ms, Dr, St, Jr, Sr, Mt, Prof, Rev, Gen, Capt,
//   Col, Lt, Sgt or Sen (any letter case), or after a single letter (initials, "e.g."), does not
//   end a sentence: "Mr. Smith went home." is one sentence.
// - Text that ends without ".", "!" or "?" (a heading, a line of a list, a poem's stanza) is a
//   heading: a word takes its first real sentence, and only a word found in no real sentence
//   takes the first heading it occurs in.
// - Blanks, TABs, other control bytes and line ends are folded into single blanks; a sentence
//   longer than 160 characters is cut at the last blank within them (a first word longer than
//   that is cut at 160).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listproc/vocabulary.h"

namespace listproc {

struct RunState;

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

    static constexpr uint32_t kNone = UINT32_MAX;

    void CloseSentence(std::string text, bool real);

    const Vocabulary& vocabulary_;
    std::string open_text_;
    bool blank_pending_ = false;
    std::vector<uint32_t> open_words_;  // the numbers of the words kept in the open sentence
    std::vector<Close> closes_;         // of the line being cut
    size_t next_close_ = 0;
    std::vector<std::string> texts_;
    // By word number: the text of the word's first sentence and of its first heading, or kNone.
    std::vector<uint32_t> in_sentence_;
    std::vector<uint32_t> in_heading_;
};

// <output base name>.SEN beside the word list just written, one line per word of the list that
// has a sentence, in the list's order. The word list is the run's result and the sentence file
// only its helper: a sentence file that cannot be written leaves a line on the screen, and none
// at all is written where its name would be the word list's own.
void WriteSentenceFile(RunState& state);

}  // namespace listproc
