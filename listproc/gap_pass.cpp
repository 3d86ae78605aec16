// The order-keeping sort's passes, one pair at a time and several at a time.
//
// Why other orders of the pairs swap exactly as one pair after another: the slots c, c + gap,
// c + 2 gap ... form a chain, and a pass touches each chain through its own pairs only. Pair r
// reads slot r, which pair r - gap of its chain wrote, and slot r + gap, which only pair r + gap
// of its chain writes later. So the chains may be taken in any order, or side by side, as long
// as each goes down its pairs in turn; and while the gap is at least the number of pairs in a
// block of consecutive pairs, the block holds no two pairs of one chain. The last swap of the
// pass is the highest pair that swapped.
#include "listproc/gap_pass.h"

#include <algorithm>
#include <cassert>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace listproc::gap_pass {
namespace {

// Branch-free: in the early passes a swap is a coin toss that no branch predictor guesses.
int OneAtATimeFrom(Entry* slot, int gap, int limit, int first) {
    int last = 0;
    for (int r = first; r <= limit; ++r) {
        const Entry a = slot[r - 1];
        const Entry b = slot[r - 1 + gap];
        const bool out_of_order = KeyOf(a) > KeyOf(b);
        slot[r - 1] = out_of_order ? b : a;
        slot[r - 1 + gap] = out_of_order ? a : b;
        last = out_of_order ? r : last;
    }
    return last;
}

// One chain of slots c, c + gap, c + 2 gap ... after another. The chains share no slot, so the
// order in which they are taken changes no swap, and the entry that bubbles along a chain stays
// in a register instead of going through memory at every step: what the small gaps, whose
// pairs cannot be taken a block at a time, run on.
int ChainByChain(Entry* slot, int gap, int limit) {
    int last = 0;
    for (int chain = 1; chain <= std::min(gap, limit); ++chain) {
        Entry carried = slot[chain - 1];
        int chain_last = 0;
        int r = chain;
        for (; r <= limit; r += gap) {
            const Entry b = slot[r - 1 + gap];
            // KeyOf(carried) > KeyOf(b) with nothing on the path of `carried` but the
            // comparison: `b` with all its slot bits set lies above every entry of its key and
            // below every entry of a greater one.
            const bool out_of_order = carried > (b | static_cast<Entry>(kMaxEntries - 1));
            slot[r - 1] = out_of_order ? b : carried;
            carried = out_of_order ? carried : b;
            chain_last = out_of_order ? r : chain_last;
        }
        // The slot after the chain's last pair.
        slot[r - 1] = carried;
        last = std::max(last, chain_last);
    }
    return last;
}

// The last swap of a whole pass from that of its blocks and of the pairs left after them.
[[maybe_unused]] int LastOf(int blocks_last, int tail_last) {  // used by the x86 passes only
    return tail_last != 0 ? tail_last : blocks_last;
}

#if defined(__x86_64__)
// The highest pair of the block at r that swapped, where bit k of `swapped` stands for pair
// r + k; any value when none did.
int BlockLast(int r, unsigned swapped) {
    return r + 31 - __builtin_clz(swapped | 1);
}

// Eight pairs at a time with AVX2, for processors without AVX-512. The keys are below 2^16 once
// shifted down, so the signed comparison orders them.
__attribute__((target("avx2"))) int EightAtATime(Entry* slot, int gap, int limit) {
    assert(gap >= 8);
    int last = 0;
    int r = 1;
    for (; r + 7 <= limit; r += 8) {
        auto* at_a = reinterpret_cast<__m256i*>(slot + r - 1);
        auto* at_b = reinterpret_cast<__m256i*>(slot + r - 1 + gap);
        const __m256i a = _mm256_loadu_si256(at_a);
        const __m256i b = _mm256_loadu_si256(at_b);
        const __m256i out_of_order =
            _mm256_cmpgt_epi32(_mm256_srli_epi32(a, kSlotBits), _mm256_srli_epi32(b, kSlotBits));
        _mm256_storeu_si256(at_a, _mm256_blendv_epi8(a, b, out_of_order));
        _mm256_storeu_si256(at_b, _mm256_blendv_epi8(b, a, out_of_order));
        const unsigned swapped = _mm256_movemask_ps(_mm256_castsi256_ps(out_of_order));
        last = swapped != 0 ? BlockLast(r, swapped) : last;
    }
    return LastOf(last, OneAtATimeFrom(slot, gap, limit, r));
}

// The vector operations of the chains below for one register width: sixteen lanes of 512 bits,
// eight of 256 or four of 128 (AVX-512 with its VL extension for the narrower ones).
template <int kLanes>
struct ChainLanes;

template <>
struct ChainLanes<16> {
    using Vector = __m512i;
    using Mask = __mmask16;
    __attribute__((target("avx512f"))) static Vector Load(Mask m, const Entry* p) {
        return _mm512_maskz_loadu_epi32(m, p);
    }
    __attribute__((target("avx512f"))) static void Store(Entry* p, Mask m, Vector v) {
        _mm512_mask_storeu_epi32(p, m, v);
    }
    // The lanes of `m` where the key of `a` is the greater: `b` with all its slot bits set
    // lies above every entry of its key and below every entry of a greater one.
    __attribute__((target("avx512f"))) static Mask Greater(Mask m, Vector a, Vector b) {
        const Vector slot_bits = _mm512_set1_epi32(static_cast<int>(kMaxEntries - 1));
        return _mm512_mask_cmpgt_epu32_mask(m, a, _mm512_or_si512(b, slot_bits));
    }
    // `b` in the lanes of `m`, `a` in the others.
    __attribute__((target("avx512f"))) static Vector Blend(Mask m, Vector a, Vector b) {
        return _mm512_mask_blend_epi32(m, a, b);
    }
};

template <>
struct ChainLanes<8> {
    using Vector = __m256i;
    using Mask = __mmask8;
    __attribute__((target("avx512f,avx512vl"))) static Vector Load(Mask m, const Entry* p) {
        return _mm256_maskz_loadu_epi32(m, p);
    }
    __attribute__((target("avx512f,avx512vl"))) static void Store(Entry* p, Mask m, Vector v) {
        _mm256_mask_storeu_epi32(p, m, v);
    }
    __attribute__((target("avx512f,avx512vl"))) static Mask Greater(Mask m, Vector a, Vector b) {
        const Vector slot_bits = _mm256_set1_epi32(static_cast<int>(kMaxEntries - 1));
        return _mm256_mask_cmpgt_epu32_mask(m, a, _mm256_or_si256(b, slot_bits));
    }
    __attribute__((target("avx512f,avx512vl"))) static Vector Blend(Mask m, Vector a, Vector b) {
        return _mm256_mask_blend_epi32(m, a, b);
    }
};

template <>
struct ChainLanes<4> {
    using Vector = __m128i;
    using Mask = __mmask8;
    __attribute__((target("avx512f,avx512vl"))) static Vector Load(Mask m, const Entry* p) {
        return _mm_maskz_loadu_epi32(m, p);
    }
    __attribute__((target("avx512f,avx512vl"))) static void Store(Entry* p, Mask m, Vector v) {
        _mm_mask_storeu_epi32(p, m, v);
    }
    __attribute__((target("avx512f,avx512vl"))) static Mask Greater(Mask m, Vector a, Vector b) {
        const Vector slot_bits = _mm_set1_epi32(static_cast<int>(kMaxEntries - 1));
        return _mm_mask_cmpgt_epu32_mask(m, a, _mm_or_si128(b, slot_bits));
    }
    __attribute__((target("avx512f,avx512vl"))) static Vector Blend(Mask m, Vector a, Vector b) {
        return _mm_mask_blend_epi32(m, a, b);
    }
};

// The first `count` of the lanes (all for as many or more, none for 0 or less).
template <int kLanes>
unsigned FirstLanes(int count) {
    if (count >= kLanes) return (1u << kLanes) - 1;
    return count <= 0 ? 0 : (1u << count) - 1;
}

// kLanes chains at a time, one lane each: the chains from slots first + k for k = 0 ..
// kLanes - 1 go down the pass side by side, a pair of each at every step, and the entries that
// bubble along them stay in one register. With a gap of at least kLanes no step touches the
// memory that the step before wrote, so nothing waits on it, where blocks of consecutive pairs
// at a small gap wait at every block for the stores of the block before.
template <int kLanes>
__attribute__((target("avx512f,avx512vl"))) int ChainsSideBySide(Entry* slot, int gap, int limit) {
    using L = ChainLanes<kLanes>;
    using Mask = typename L::Mask;
    assert(gap >= kLanes);
    int last = 0;
    for (int first = 1; first <= std::min(gap, limit); first += kLanes) {
        const unsigned chains = FirstLanes<kLanes>(std::min(gap - first + 1, limit - first + 1));
        typename L::Vector carried = L::Load(static_cast<Mask>(chains), slot + first - 1);
        int chains_last = 0;
        for (int r = first; r <= limit; r += gap) {
            // The chains whose pair at this step is within the pass.
            const auto lanes = static_cast<Mask>(chains & FirstLanes<kLanes>(limit - r + 1));
            Entry* const at_a = slot + r - 1;
            Entry* const at_b = at_a + gap;
            const typename L::Vector b = L::Load(lanes, at_b);
            const Mask out_of_order = L::Greater(lanes, carried, b);
            L::Store(at_a, lanes, L::Blend(out_of_order, carried, b));
            carried = L::Blend(out_of_order, b, carried);
            // Where the chain ends, for a lane that has no further step.
            L::Store(at_b, lanes, carried);
            const unsigned swapped = out_of_order;
            chains_last = swapped != 0 ? BlockLast(r, swapped) : chains_last;
        }
        last = std::max(last, chains_last);
    }
    return last;
}

struct Support {
    bool avx2 = false;
    bool avx512 = false;
};

Support CpuSupport() {
    static const Support support{
        __builtin_cpu_supports("avx2") != 0,
        __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512vl") != 0};
    return support;
}
#endif

}  // namespace

int OneAtATime(Entry* slot, int gap, int limit) {
    return OneAtATimeFrom(slot, gap, limit, 1);
}

int Widest(Entry* slot, int gap, int limit) {
#if defined(__x86_64__)
    const Support support = CpuSupport();
    if (support.avx512) {
        if (gap >= 16) return ChainsSideBySide<16>(slot, gap, limit);
        if (gap >= 8) return ChainsSideBySide<8>(slot, gap, limit);
        if (gap >= 4) return ChainsSideBySide<4>(slot, gap, limit);
    }
    if (gap >= 8 && support.avx2) return EightAtATime(slot, gap, limit);
#endif
    return ChainByChain(slot, gap, limit);
}

std::vector<Width> AvailableWidths() {
    std::vector<Width> widths = {{"one at a time", 1, OneAtATime},
                                 {"chain by chain", 1, ChainByChain}};
#if defined(__x86_64__)
    if (CpuSupport().avx2) widths.push_back({"eight at a time (AVX2)", 8, EightAtATime});
    if (CpuSupport().avx512) {
        widths.push_back({"sixteen chains at a time (AVX-512)", 16, ChainsSideBySide<16>});
        widths.push_back({"eight chains at a time (AVX-512)", 8, ChainsSideBySide<8>});
        widths.push_back({"four chains at a time (AVX-512)", 4, ChainsSideBySide<4>});
    }
#endif
    return widths;
}

}  // namespace listproc::gap_pass
