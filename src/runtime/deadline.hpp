// The end of a wait that may be made of several shorter waits.
#pragma once

#include <algorithm>
#include <chrono>

namespace ragozo {

class Deadline {
 public:
  // None for a negative timeout.
  explicit Deadline(int timeout_ms)
      : none_(timeout_ms < 0),
        end_(Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0))) {}

  // The milliseconds left, rounded up: -1 without a deadline, 0 once it has
  // passed.
  [[nodiscard]] int left_ms() const {
    if (none_) {
      return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool none_;
  Clock::time_point end_;
};

}  // namespace ragozo
