// The distinct words of a run, each numbered in the order first met. A text of thousands of
// words has only a few thousand distinct ones: parsing looks each word up here once, and the
// sentences and the sort then work on the numbers instead of hashing and comparing the words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listproc {

class Vocabulary {
  public:
    // The word's number, a new one when the word is new.
    uint32_t Number(std::string_view word);
    // The word's number; none for a word never numbered.
    std::optional<uint32_t> Find(std::string_view word) const;
    // For each number, the place of its word among all the words numbered, in the byte order
    // of the word list (bytes compared as unsigned values, a shorter word first on a common
    // start): comparing two places gives what comparing the two words gives.
    std::vector<uint32_t> Places() const;
    const std::string& Word(uint32_t number) const { return words_[number]; }
    size_t size() const { return words_.size(); }

  private:
    // The table slot that holds the word, or the empty one where it would go.
    size_t SlotOf(std::string_view word, uint64_t hash) const;
    void Grow();

    std::vector<std::string> words_;
    std::vector<uint64_t> hashes_;  // of each number's word
    // Open addressing, at most half full: each slot a number, or kEmpty.
    static constexpr uint32_t kEmpty = UINT32_MAX;
    std::vector<uint32_t> table_;
};

}  // namespace listproc
