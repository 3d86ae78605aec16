// What a routine that can fail hands back, everywhere above the disk: the value, or why there is
// none, as a cause the caller can act on (an enum, as platform::DiskError is for the disk) and
// the sentence a person is shown. Failing is an ordinary value, never an exception; the one
// exception of the system is ProgramEnd (platform/pc.h), the documented way a program ends.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace shared {

template <typename Cause>
struct Failure {
    Cause cause;
    std::string message;  // a whole sentence for a person, e.g. "There is no learner named Bob."
};

template <typename T, typename Cause>
class Result {
  public:
    Result(T value) : value_(std::move(value)) {}                     // NOLINT
    Result(Failure<Cause> failure) : failure_(std::move(failure)) {}  // NOLINT
    Result(Cause cause, std::string message) : failure_({cause, std::move(message)}) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() {
        assert(value_ && "asked for the value of a failed result");
        return *value_;
    }
    const T& operator*() const {
        assert(value_ && "asked for the value of a failed result");
        return *value_;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    // The value, or `fallback` when there is none.
    T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    // Only of a failed result.
    Cause cause() const {
        assert(!value_ && "asked why a result that worked failed");
        return failure_.cause;
    }
    const std::string& message() const {
        assert(!value_ && "asked why a result that worked failed");
        return failure_.message;
    }
    const Failure<Cause>& failure() const { return failure_; }

  private:
    std::optional<T> value_;
    Failure<Cause> failure_{};
};

// A result with nothing to hand back but whether it worked.
struct Done {};
template <typename Cause>
using Status = Result<Done, Cause>;

}  // namespace shared
