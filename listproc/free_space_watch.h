// The free-space check before each line of the word list, without asking the host every time.
// Asking costs two system calls, and a list of a long text has hundreds of lines. Between two
// answers the bytes written since the last one are counted off it; the host is asked again as
// soon as they could have brought the disk near the limit, so that a nearly full disk is asked
// before every line, as it always was, and at least every kChecksPerAsk checks besides, since
// other programs write to the disk too.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace listproc {

class FreeSpaceWatch {
  public:
    // What the host takes for a line beyond its bytes: whole blocks of the file system and
    // their bookkeeping, and the writer's gathering of lines into blocks.
    static constexpr int64_t kMarginBytes = 64 * 1024;
    static constexpr int kChecksPerAsk = 32;

    // `ask` gives the free bytes as the host reports them now; `least` is the fewest free bytes
    // that let the next line be written.
    FreeSpaceWatch(std::function<int64_t()> ask, int64_t least)
        : ask_(std::move(ask)), least_(least) {}

    // Whether the host would report at least `least` free bytes now.
    bool Enough() {
        const bool surely = asked_ && checks_since_ask_ < kChecksPerAsk &&
                            reported_ - written_since_ >= least_ + kMarginBytes;
        if (surely) {
            ++checks_since_ask_;
            return true;
        }
        reported_ = ask_();
        asked_ = true;
        written_since_ = 0;
        checks_since_ask_ = 0;
        return reported_ >= least_;
    }

    void Wrote(int64_t bytes) { written_since_ += bytes; }

  private:
    std::function<int64_t()> ask_;
    int64_t least_ = 0;
    bool asked_ = false;
    int64_t reported_ = 0;
    int64_t written_since_ = 0;
    int checks_since_ask_ = 0;
};

}  // namespace listproc
