// The end of a wait. Every wait of the program ends at a point in time, which
// each layer passes down whole to the system's wait: no layer counts down a
// timeout of its own, so a wait whose end has come only looks at what is
// there. The time comes from a clock the waits are given, which tests drive.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace ragozo {

using WaitClock = std::chrono::steady_clock;
using TimePoint = WaitClock::time_point;
// The end of a wait; none for a wait without end.
using Deadline = std::optional<TimePoint>;

// Tells the time to the waits.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual TimePoint now() const = 0;
};

namespace detail {

class SteadyClock final : public Clock {
 public:
  [[nodiscard]] TimePoint now() const override { return WaitClock::now(); }
};

}  // namespace detail

// The clock of the program's waits: the steady clock.
inline const Clock& real_clock() {
  static const detail::SteadyClock clock;
  return clock;
}

// The time from `now` to the deadline in whole units, rounded up so that a
// wait of that long reaches it; zero once the deadline has come.
template <typename Duration>
[[nodiscard]] Duration time_until(TimePoint deadline, TimePoint now) {
  return std::max(std::chrono::ceil<Duration>(deadline - now), Duration::zero());
}

}  // namespace ragozo
