// The console input's records as the interactive console's events, as the
// core's key wait takes them: over an input buffer whose records are all
// queued before the first read, and over one whose records arrive at given
// moments, on a clock the waits move on. Last, the console's wait for a
// deadline.
#include "platform/windows/console_events.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/console/terminal_events.hpp"
#include "driven_clock.hpp"
#include "platform/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using testing::DrivenClock;
using windows::InputRecord;

// Gives the records as they arrive, each at its moment on a clock that only
// the waits move on: a peek finds the next record once it has arrived, or
// none by its deadline; a take waits for it. After the last record the input
// fails.
class TimedRecords final : public windows::InputRecords {
 public:
  struct Arrival {
    InputRecord record;
    int at_ms = 0;
  };
  TimedRecords(std::vector<Arrival> arrivals, testing::DrivenClock& clock)
      : arrivals_(arrivals.begin(), arrivals.end()), clock_(clock) {}

  std::optional<InputRecord> take() override {
    if (arrivals_.empty()) {
      return std::nullopt;
    }
    const Arrival next = arrivals_.front();
    arrivals_.pop_front();
    clock_.move_to(testing::DrivenClock::at(next.at_ms));
    return next.record;
  }
  std::optional<InputRecord> peek(TimePoint deadline) override {
    // Once the deadline has come, only what is there now is found.
    const TimePoint end = std::max(deadline, clock_.now());
    if (arrivals_.empty() || testing::DrivenClock::at(arrivals_.front().at_ms) > end) {
      clock_.move_to(deadline);
      return std::nullopt;
    }
    clock_.move_to(testing::DrivenClock::at(arrivals_.front().at_ms));
    return arrivals_.front().record;
  }

 private:
  std::deque<Arrival> arrivals_;
  testing::DrivenClock& clock_;
};

const InputRecord kSize{InputRecord::Kind::kWindowSize, {}, 1};
const InputRecord kFocus{InputRecord::Kind::kOther, {}, 1};

InputRecord letter(char c, unsigned repeats = 1) {
  return {InputRecord::Kind::kKey,
          {true, static_cast<std::uint16_t>(c - 'a' + 'A'), static_cast<wchar_t>(c), 0},
          repeats};
}
InputRecord released(char c) {
  InputRecord record = letter(c);
  record.key.key_down = false;
  return record;
}
InputRecord enter() {
  return {InputRecord::Kind::kKey, {true, 0x0D, L'\r', 0}, 1};
}

std::vector<InputRecord> burst(int size_events) {
  return std::vector<InputRecord>(static_cast<std::size_t>(size_events), kSize);
}
std::vector<InputRecord> operator+(std::vector<InputRecord> a, const std::vector<InputRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The console's events as a terminal's.
class ConsolePort final : public TerminalPort {
 public:
  explicit ConsolePort(windows::ConsoleEvents& events) : events_(events) {}
  OsError draw(const ScreenOps& /*ops*/) override { return 0; }
  [[nodiscard]] int width() override { return 80; }
  void enter_reading() override {}
  void leave_reading() override {}
  InputEvent next_event(Deadline deadline) override { return events_.next(deadline); }
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

 private:
  windows::ConsoleEvents& events_;
};

// The events read until the end of the input, written one letter each: R a
// resize, the character of a key, E Enter; with `timed`, each followed by
// "@" and the time it was given at.
std::string events_of(const std::vector<TimedRecords::Arrival>& arrivals, bool timed) {
  testing::DrivenClock clock;
  TimedRecords records(arrivals, clock);
  windows::ConsoleEvents console(records, testing::wide_cp852());
  ConsolePort port(console);
  TerminalEvents events(port, clock);
  std::string seen;
  for (InputEvent event = events.next(); event.kind != InputEvent::Kind::kEnd;
       event = events.next()) {
    if (timed && !seen.empty()) {
      seen += ' ';
    }
    if (event.kind == InputEvent::Kind::kResized) {
      seen += 'R';
    } else if (event.key.kind == Key::Kind::kEnter) {
      seen += 'E';
    } else {
      seen += static_cast<char>(event.key.cp852);
    }
    if (timed) {
      seen += '@';
      seen += std::to_string(clock.ms());
    }
  }
  EXPECT_EQ(events.next().kind, InputEvent::Kind::kEnd) << "the end is for good";
  return seen;
}

// The records all queued before the first read, as when a drag of the
// window's edge outruns the program.
std::string events_of(const std::vector<InputRecord>& records) {
  std::vector<TimedRecords::Arrival> arrivals;
  for (const InputRecord& record : records) {
    arrivals.push_back({record, 0});
  }
  return events_of(arrivals, false);
}

struct EventsCase {
  const char* name;
  std::vector<InputRecord> records;
  std::string events;
};

std::ostream& operator<<(std::ostream& out, const EventsCase& c) {
  return out << c.name;
}

class WindowsConsoleEvents : public ::testing::TestWithParam<EventsCase> {};

TEST_P(WindowsConsoleEvents, AreTheKeysAndOneResizePerBurst) {
  EXPECT_EQ(events_of(GetParam().records), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsConsoleEvents,
    ::testing::Values(
        EventsCase{"ABurstBeforeAKeyIsOneResize", burst(25) + std::vector{letter('a')}, "Ra"},
        EventsCase{"OneSizeEventIsOneResize", burst(1) + std::vector{letter('a')}, "Ra"},
        EventsCase{"AKeyEndsTheBurst",
                   std::vector{letter('a')} + burst(3) + std::vector{letter('b')} + burst(4) +
                       std::vector{enter()},
                   "aRbRE"},
        EventsCase{"AFocusEventWithinTheBurstIsDropped",
                   burst(2) + std::vector{kFocus} + burst(2) + std::vector{letter('a')}, "Ra"},
        EventsCase{"AReleaseWithinTheBurstIsNoKey",
                   burst(2) + std::vector{released('a')} + burst(2), "R"},
        EventsCase{"ABurstAtTheEndOfTheInput", std::vector{letter('a')} + burst(6), "aR"},
        EventsCase{"AHeldKeyRepeatsBeforeTheBurst",
                   std::vector{letter('x', 3)} + burst(5) + std::vector{enter()}, "xxxRE"},
        EventsCase{"NoRecordsIsTheEnd", {}, ""}),
    [](const ::testing::TestParamInfo<EventsCase>& info) { return std::string(info.param.name); });

using Arrivals = std::vector<TimedRecords::Arrival>;

struct TimedCase {
  const char* name;
  Arrivals arrivals;
  std::string events;  // each with the time it was given at
};

std::ostream& operator<<(std::ostream& out, const TimedCase& c) {
  return out << c.name;
}

class WindowsConsoleEventsTimed : public ::testing::TestWithParam<TimedCase> {};

TEST_P(WindowsConsoleEventsTimed, EndABurstWhenTheSizeStaysFortyMs) {
  EXPECT_EQ(events_of(GetParam().arrivals, true), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsConsoleEventsTimed,
    ::testing::Values(TimedCase{"SizeEventsThirtyMsApartAreOneResize",
                                {{kSize, 0}, {kSize, 30}, {kSize, 60}, {letter('a'), 500}},
                                "R@100 a@500"},
                      TimedCase{"SizeEventsFiftyMsApartAreTwo",
                                {{kSize, 0}, {kSize, 50}, {letter('a'), 500}},
                                "R@40 R@90 a@500"},
                      TimedCase{"AFocusEventDoesNotEndTheBurst",
                                {{kSize, 0}, {kFocus, 30}, {letter('a'), 500}},
                                "R@40 a@500"},
                      TimedCase{"AKeyWithinThePauseEndsIt",
                                {{kSize, 0}, {letter('a'), 20}, {enter(), 30}},
                                "R@20 a@20 E@30"}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

// A wait whose deadline has come takes a record that is there, and otherwise
// ends at once instead of waiting for the next one.
TEST(WindowsConsoleEventsDeadline, ThatHasComeOnlyLooks) {
  testing::DrivenClock clock;
  TimedRecords records({{letter('a'), 0}, {letter('b'), 500}}, clock);
  windows::ConsoleEvents console(records, testing::wide_cp852());
  EXPECT_EQ(console.next(clock.now()).key.cp852, 'a');
  EXPECT_EQ(console.next(clock.now()).kind, InputEvent::Kind::kTimedOut);
  EXPECT_EQ(clock.ms(), 0);
  EXPECT_EQ(console.next(DrivenClock::at(100)).kind, InputEvent::Kind::kTimedOut);
  EXPECT_EQ(clock.ms(), 100);
  EXPECT_EQ(console.next(std::nullopt).key.cp852, 'b');
}

struct WaitCase {
  std::chrono::nanoseconds left;  // from now to the deadline
  std::uint32_t milliseconds;
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) {
  return out << c.left.count() << " ns";
}

class WindowsConsoleWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WindowsConsoleWait, ReachesTheDeadlineAndEndsOnce) {
  const TimePoint now = DrivenClock::at(1000);
  EXPECT_EQ(windows::wait_milliseconds(now + GetParam().left, now), GetParam().milliseconds);
}

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsConsoleWait,
    ::testing::Values(WaitCase{nanoseconds(0), 0}, WaitCase{milliseconds(-5), 0},
                      WaitCase{nanoseconds(1), 1}, WaitCase{milliseconds(40), 40},
                      WaitCase{milliseconds(40) + nanoseconds(1), 41},
                      WaitCase{hours(24 * 100), windows::kWaitWithoutEnd - 1}));

}  // namespace
}  // namespace ragozo
