// The string sort's quicksort, for any element, so that a sort of something that stands for the
// strings makes the comparisons and moves that it would make on the strings themselves.
#pragma once

#include <tuple>
#include <utility>
#include <vector>

namespace machine {

// Sorts `count` elements from `first`; `ahead(a, b)` tells whether a sorts before b. Not stable.
template <class T, class Ahead>
void QuickSort(T* first, int count, Ahead ahead) {
    if (first == nullptr || count < 1) return;
    std::vector<std::pair<int, int>> pending;
    int lo = 0, hi = count - 1;
    for (;;) {
        int p = (lo + hi) / 2, i = lo, j = hi;
        do {
            const T& pivot = first[p];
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

}  // namespace machine
