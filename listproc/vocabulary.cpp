// Numbering the distinct words.
#include "listproc/vocabulary.h"

#include <algorithm>
#include <functional>

namespace listproc {
namespace {

// Gives each distinct word a dense number, its index in words_ and hashes_, and finds it again
// through a hash table of those numbers. Number grows the table before probing, so the search in
// SlotOf always meets an empty slot. Table sizes start at a power of two and double, because size
// - 1 serves as the bit mask.
constexpr size_t kFirstTableSize = 1024;

uint64_t Hash(std::string_view word) {
    return std::hash<std::string_view>{}(word);
}

}  // namespace

size_t Vocabulary::SlotOf(std::string_view word, uint64_t hash) const {
    const size_t mask = table_.size() - 1;
    size_t at = hash & mask;
    while (table_[at] != kEmpty && (hashes_[table_[at]] != hash || words_[table_[at]] != word))
        at = (at + 1) & mask;
    return at;
}

void Vocabulary::Grow() {
    table_.assign(table_.empty() ? kFirstTableSize : 2 * table_.size(), kEmpty);
    const size_t mask = table_.size() - 1;
    // The words are already distinct, so each needs only a free slot, found from its stored hash
    // without comparing text.
    for (uint32_t number = 0; number < words_.size(); ++number) {
        size_t at = hashes_[number] & mask;
        while (table_[at] != kEmpty) at = (at + 1) & mask;
        table_[at] = number;
    }
}

uint32_t Vocabulary::Number(std::string_view word) {
    // Must precede SlotOf, since growing moves the slots. With 1024 slots, the call made when 512
    // words are stored doubles the table.
    if (2 * (words_.size() + 1) > table_.size()) Grow();
    const uint64_t hash = Hash(word);
    const size_t at = SlotOf(word, hash);
    if (table_[at] == kEmpty) {
        table_[at] = static_cast<uint32_t>(words_.size());
        words_.emplace_back(word);
        hashes_.push_back(hash);
    }
    return table_[at];
}

std::optional<uint32_t> Vocabulary::Find(std::string_view word) const {
    // With no table the mask would wrap around and SlotOf would read out of range.
    if (table_.empty()) return std::nullopt;
    const uint32_t number = table_[SlotOf(word, Hash(word))];
    if (number == kEmpty) return std::nullopt;
    return number;
}

std::vector<uint32_t> Vocabulary::Places() const {
    std::vector<uint32_t> in_order(words_.size());
    for (uint32_t number = 0; number < words_.size(); ++number) in_order[number] = number;
    // std::string compares its bytes as unsigned values.
    std::sort(in_order.begin(), in_order.end(),
              [this](uint32_t a, uint32_t b) { return words_[a] < words_[b]; });
    std::vector<uint32_t> places(words_.size());
    // Inverts the sorted order: c, a, b numbered 0, 1, 2 sort as 1, 2, 0 and get places 2, 0, 1.
    for (uint32_t place = 0; place < in_order.size(); ++place) places[in_order[place]] = place;
    return places;
}

}  // namespace listproc
