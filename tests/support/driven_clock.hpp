// A clock for the tests of the waits: its time stands still until a fake's
// wait moves it on, to the moment something arrives or to the deadline the
// wait was given. Times are milliseconds from its start.
#pragma once

#include <algorithm>
#include <chrono>

#include "core/port/deadline.hpp"

namespace ragozo::testing {

class DrivenClock final : public Clock {
 public:
  [[nodiscard]] TimePoint now() const override { return now_; }
  // Moves the time on to `time`; it never goes back.
  void move_to(TimePoint time) { now_ = std::max(now_, time); }

  // The time `ms` milliseconds after the start.
  [[nodiscard]] static TimePoint at(int ms) { return TimePoint{} + std::chrono::milliseconds(ms); }
  // The milliseconds from the start to `time`, or to now.
  [[nodiscard]] static long long ms_of(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time - TimePoint{}).count();
  }
  [[nodiscard]] long long ms() const { return ms_of(now_); }

 private:
  TimePoint now_{};
};

}  // namespace ragozo::testing
