// The key wait's resize pause over a terminal whose events arrive at given
// moments, on a clock that only the terminal's waits move on: the times at
// which the key wait gives its events pin the pause.
#include "core/console/terminal_events.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <sstream>
#include <string>

#include "driven_clock.hpp"

namespace ragozo {
namespace {

using testing::DrivenClock;

struct Arrival {
  char what;  // R a resize, C a resume, or the key's character
  int at_ms;
};

// A timeline written as "what@ms" words: "R@0 a@40".
std::deque<Arrival> timeline(const std::string& text) {
  std::deque<Arrival> arrivals;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    arrivals.push_back({word.at(0), std::stoi(word.substr(2))});
  }
  return arrivals;
}

InputEvent event_of(char c) {
  switch (c) {
    case 'R':
      return {InputEvent::Kind::kResized, {}};
    case 'C':
      return {InputEvent::Kind::kResumed, {}};
    default:
      return {InputEvent::Kind::kKey, {Key::Kind::kCharacter, static_cast<unsigned char>(c)}};
  }
}

char letter_of(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kResized:
      return 'R';
    case InputEvent::Kind::kResumed:
      return 'C';
    case InputEvent::Kind::kTimedOut:
      return 'T';
    case InputEvent::Kind::kEnd:
      return 'E';
    case InputEvent::Kind::kKey:
      return static_cast<char>(event.key.cp852);
  }
  return '?';
}

// Each wait ends when the next event arrives, moving the clock on to it, or
// at its deadline if that comes first. After the last event the input has
// ended.
class TimedTerminal final : public TerminalPort {
 public:
  TimedTerminal(std::deque<Arrival> arrivals, DrivenClock& clock)
      : arrivals_(std::move(arrivals)), clock_(clock) {}
  OsError draw(const ScreenOps& /*ops*/) override { return 0; }
  [[nodiscard]] int width() override { return 80; }
  void enter_reading() override {}
  void leave_reading() override {}
  InputEvent next_event(Deadline deadline) override {
    if (arrivals_.empty()) {
      return {};
    }
    const Arrival next = arrivals_.front();
    // Once the deadline has come, only what is there now is taken.
    if (deadline && DrivenClock::at(next.at_ms) > std::max(*deadline, clock_.now())) {
      clock_.move_to(*deadline);
      return {InputEvent::Kind::kTimedOut, {}};
    }
    arrivals_.pop_front();
    clock_.move_to(DrivenClock::at(next.at_ms));
    return event_of(next.what);
  }
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

 private:
  std::deque<Arrival> arrivals_;
  DrivenClock& clock_;
};

// n resizes, `apart_ms` apart from the start.
std::string drag(int n, int apart_ms) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "R@" + std::to_string(i * apart_ms) + " ";
  }
  return text;
}

struct PauseCase {
  const char* name;
  std::string arriving;  // the terminal's events and when they arrive
  std::string taken;     // the events the key wait gives up to the end, and when
};

std::ostream& operator<<(std::ostream& out, const PauseCase& c) {
  return out << c.name;
}

class TerminalEventsPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(TerminalEventsPause, ReportsABurstOfResizesOnceWhenItPauses) {
  DrivenClock clock;
  TimedTerminal terminal(timeline(GetParam().arriving), clock);
  TerminalEvents events(terminal, clock);
  std::string taken;
  for (InputEvent event = events.next(); event.kind != InputEvent::Kind::kEnd;
       event = events.next()) {
    if (!taken.empty()) {
      taken += ' ';
    }
    taken += letter_of(event);
    taken += '@';
    taken += std::to_string(clock.ms());
  }
  EXPECT_EQ(taken, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalEventsPause,
    ::testing::Values(
        PauseCase{"KeysAreTakenAsTheyCome", "a@0 b@10", "a@0 b@10"},
        PauseCase{"ResizesThirtyMsApartAreOneBurst", "R@0 R@30 R@60 R@90 a@500", "R@130 a@500"},
        PauseCase{"AQuietFortyMsEndsTheBurst", "R@0 R@50 a@500", "R@40 R@90 a@500"},
        PauseCase{"ADragOfFortyStepsIsOneResize", drag(40, 5) + "a@1000", "R@235 a@1000"},
        PauseCase{"AKeyEndsTheBurstAndComesNext", "R@0 R@10 a@20 R@30 b@100",
                  "R@20 a@20 R@70 b@100"},
        PauseCase{"AResumeEndsTheBurstAndComesNext", "R@0 C@10 a@20", "R@10 C@10 a@20"},
        PauseCase{"TheEndEndsTheBurst", "R@0 R@10", "R@10"}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragozo
