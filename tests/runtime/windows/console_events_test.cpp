// The console input's records as the interactive console's events, over an
// input buffer whose records are all queued before the first read, as when
// a drag of the window's edge outruns the program: the console's events as
// the core's key wait takes them.
#include "runtime/windows/console_events.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/terminal_events.hpp"
#include "runtime/windows/windows_test_support.hpp"

namespace ragozo {
namespace {

using windows::InputRecord;

// Gives the queued records; a peek finds the next one at once, or none when
// the queue is empty, as when the wait for one times out.
class QueuedRecords final : public windows::InputRecords {
 public:
  explicit QueuedRecords(std::vector<InputRecord> records)
      : records_(records.begin(), records.end()) {}

  std::optional<InputRecord> take() override {
    if (records_.empty()) {
      return std::nullopt;
    }
    const InputRecord record = records_.front();
    records_.pop_front();
    return record;
  }
  std::optional<InputRecord> peek(int milliseconds) override {
    EXPECT_GE(milliseconds, 0);
    EXPECT_LE(milliseconds, kResizePauseMs) << "only the pause after a resize has a timeout";
    if (records_.empty()) {
      return std::nullopt;
    }
    return records_.front();
  }

 private:
  std::deque<InputRecord> records_;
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
  InputEvent next_event(int timeout_ms) override { return events_.next(timeout_ms); }
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

 private:
  windows::ConsoleEvents& events_;
};

// The events read until the end of the input, written one letter each: R a
// resize, the character of a key, E Enter.
std::string events_of(const std::vector<InputRecord>& records) {
  QueuedRecords queued(records);
  windows::ConsoleEvents console(queued, testing::wide_cp852());
  ConsolePort port(console);
  TerminalEvents events(port);
  std::string seen;
  for (InputEvent event = events.next(); event.kind != InputEvent::Kind::kEnd;
       event = events.next()) {
    if (event.kind == InputEvent::Kind::kResized) {
      seen += 'R';
    } else if (event.key.kind == Key::Kind::kEnter) {
      seen += 'E';
    } else {
      seen += static_cast<char>(event.key.cp852);
    }
  }
  EXPECT_EQ(events.next().kind, InputEvent::Kind::kEnd) << "the end is for good";
  return seen;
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

}  // namespace
}  // namespace ragozo
