// The small in-place string operations and the string sort of both programs.
#include <algorithm>
#include <utility>
#include <vector>

#include "machine/machine.h"

namespace machine {
namespace {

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
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = CollationByte(a[i], collation), y = CollationByte(b[i], collation);
        if (x != y) return x - y;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void SortStrings(std::string* first, int count, bool descending, Collation collation) {
    if (first == nullptr || count < 1) return;
    // "Sorts before" in the direction asked for.
    auto ahead = [&](const std::string& a, const std::string& b) {
        const int order = CompareStrings(a, b, collation);
        return descending ? order > 0 : order < 0;
    };
    std::vector<std::pair<int, int>> pending;
    int lo = 0, hi = count - 1;
    for (;;) {
        int p = (lo + hi) / 2, i = lo, j = hi;
        do {
            const std::string& pivot = first[p];
            // The bounds never bind for a consistent order (the pivot stops both scans); they
            // only keep the scans inside the range.
            while (i < hi && ahead(first[i], pivot)) ++i;
            while (j > lo && ahead(pivot, first[j])) --j;
            if (i < j) {
                // The pivot's element moves with the swap, so that p keeps naming it.
                if (i == p)
                    p = j;
                else if (j == p)
                    p = i;
                std::swap(first[i], first[j]);
            }
            if (i <= j) {
                ++i;
                --j;
            }
        } while (i <= j);
        if (i < hi) pending.emplace_back(i, hi);
        hi = j;
        if (lo < hi) continue;
        if (pending.empty()) return;
        std::tie(lo, hi) = pending.back();
        pending.pop_back();
    }
}

void MoveItemToEnd(std::string* element, int count) {
    if (element == nullptr) return;
    for (int k = 0; k < count; ++k) std::swap(element[k], element[k + 1]);
}

}  // namespace machine
