// The small in-place string operations and the string sort of both programs.
#include <algorithm>

#include "machine/machine.h"
#include "machine/quick_sort.h"

namespace machine {
namespace {

// Going through uint8_t gives letters above 127 values of 128 and up, so they sort after plain
// ASCII. Folding maps 'a' (97) to 65, which puts "_" (95) after the letters of either case.
uint8_t CollationByte(char c, Collation collation) {
    const auto byte = static_cast<uint8_t>(c);
    if (collation == Collation::FoldLetters && byte >= 'a' && byte <= 'z') return byte - 32;
    return byte;
}

bool IsBlankOrNul(char c) {
    return c == ' ' || c == '\0';
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
    // `last` is one past the end. When all is blank the first scan stops at `last`, and the result
    // is empty.
    size_t first = 0, last = text.size();
    while (first < last && IsBlankOrNul(text[first])) ++first;
    while (last > first && IsBlankOrNul(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

void ReverseText(std::string& text) {
    std::reverse(text.begin(), text.end());
}

void ReplaceChar(std::string& target, std::string_view old, std::string_view replacement) {
    if (target.empty() || old.empty() || replacement.empty()) return;
    std::replace(target.begin(), target.end(), old[0], replacement[0]);
}

int CompareStrings(std::string_view a, std::string_view b, Collation collation) {
    // string_view compares bytes as unsigned values, the shorter first on a common start.
    if (collation == Collation::Exact) return a.compare(b);
    const size_t common = std::min(a.size(), b.size());
    // The first differing byte decides. Without one, the shorter string sorts first, so "cat"
    // comes before "CATS" when letters are folded.
    for (size_t i = 0; i < common; ++i) {
        const int x = CollationByte(a[i], collation), y = CollationByte(b[i], collation);
        if (x != y) return x - y;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void SortStrings(std::string* first, int count, bool descending, Collation collation) {
    // Equal strings give false in both directions, the strict order that the scans of QuickSort
    // stop on.
    QuickSort(first, count, [&](const std::string& a, const std::string& b) {
        const int order = CompareStrings(a, b, collation);
        return descending ? order > 0 : order < 0;
    });
}

void MoveItemToEnd(std::string* element, int count) {
    if (element == nullptr) return;
    // Touches element[count], so count + 1 elements must exist. With count 2, A B C becomes B C A.
    for (int k = 0; k < count; ++k) std::swap(element[k], element[k + 1]);
}

}  // namespace machine
