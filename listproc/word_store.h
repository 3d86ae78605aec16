// The processor's word store: the memory that the parsed words live in. The DOS program kept its
// words in the BASIC string space of a 64 KB data segment; here the store is a byte budget of our
// choosing, so that the capacity shown to the user and the low-memory stop during parsing both
// keep their meaning while a whole book chapter fits.
#pragma once

#include <cstdint>
#include <string_view>

namespace listproc {

// 480,000 bytes give a capacity of 31,933 words: as many as the 16-bit word count and order
// index allow, with room to spare below 32,768.
inline constexpr int64_t kWordStoreBytes = 480000;
// The capacity estimate keeps this much of the store back and allows this much per word.
inline constexpr int64_t kStoreReserveBytes = 1000;
inline constexpr int64_t kEstimatedBytesPerWord = 15;
// Each stored word costs its text plus a string descriptor (length and address), as in the
// string space the estimate was made for.
inline constexpr int64_t kDescriptorBytes = 4;

class WordStore {
  public:
    explicit WordStore(int64_t size_bytes = kWordStoreBytes) : size_bytes_(size_bytes) {}

    int64_t free_bytes() const { return size_bytes_ - used_bytes_; }
    // (free bytes - 1000) / 15 in whole numbers; below 1 the run cannot go on.
    int64_t EstimateCapacity() const {
        return (free_bytes() - kStoreReserveBytes) / kEstimatedBytesPerWord;
    }
    void Take(std::string_view word) {
        used_bytes_ += static_cast<int64_t>(word.size()) + kDescriptorBytes;
    }

  private:
    int64_t size_bytes_ = kWordStoreBytes;
    int64_t used_bytes_ = 0;
};

}  // namespace listproc
