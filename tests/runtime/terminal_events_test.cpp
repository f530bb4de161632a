// The key wait's resize pause over a terminal that reports each resize as it
// comes, with the timeouts the key wait asks for noted.
#include "runtime/terminal_events.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace ragozo {
namespace {

// What the terminal reports to each wait: an event, or nothing within the
// timeout (T). After the last, the input has ended.
class ScriptedTerminal final : public TerminalPort {
 public:
  explicit ScriptedTerminal(std::deque<InputEvent> events) : events_(std::move(events)) {}
  OsError draw(const ScreenOps& /*ops*/) override { return 0; }
  [[nodiscard]] int width() override { return 80; }
  void enter_reading() override {}
  void leave_reading() override {}
  InputEvent next_event(int timeout_ms) override {
    timeouts.push_back(timeout_ms);
    if (events_.empty()) {
      return {};
    }
    InputEvent event = events_.front();
    events_.pop_front();
    EXPECT_TRUE(event.kind != InputEvent::Kind::kTimedOut || timeout_ms >= 0)
        << "a wait without a timeout does not time out";
    return event;
  }
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

  std::vector<int> timeouts;

 private:
  std::deque<InputEvent> events_;
};

// One letter per event: R a resize, C a resume, T nothing within the time,
// E the end, or the key's character.
InputEvent event_of(char c) {
  switch (c) {
    case 'R':
      return {InputEvent::Kind::kResized, {}};
    case 'C':
      return {InputEvent::Kind::kResumed, {}};
    case 'T':
      return {InputEvent::Kind::kTimedOut, {}};
    case 'E':
      return {};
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

struct PauseCase {
  const char* name;
  std::string reported;  // what the terminal reports, wait by wait
  std::string taken;     // the events the key wait gives, up to the end
  std::vector<int> timeouts;
};

std::ostream& operator<<(std::ostream& out, const PauseCase& c) {
  return out << c.name;
}

class TerminalEventsPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(TerminalEventsPause, ReportsABurstOfResizesOnceWhenItPauses) {
  std::deque<InputEvent> reported;
  for (const char c : GetParam().reported) {
    reported.push_back(event_of(c));
  }
  ScriptedTerminal terminal(reported);
  TerminalEvents events(terminal);
  std::string taken;
  for (InputEvent event = events.next(); event.kind != InputEvent::Kind::kEnd;
       event = events.next()) {
    taken += letter_of(event);
  }
  EXPECT_EQ(taken, GetParam().taken);
  EXPECT_EQ(terminal.timeouts, GetParam().timeouts);
}

constexpr int P = kResizePauseMs;

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalEventsPause,
    ::testing::Values(
        PauseCase{"KeysAreTakenAsTheyCome", "ab", "ab", {-1, -1, -1}},
        PauseCase{"ABurstIsOneResizeOnceItPauses", "RRRTa", "Ra", {-1, P, P, P, -1, -1}},
        PauseCase{"AKeyEndsTheBurstAndComesNext", "RRaRb", "RaRb", {-1, P, P, -1, P, -1}},
        PauseCase{"AResumeEndsTheBurstAndComesNext", "RCa", "RCa", {-1, P, -1, -1}},
        PauseCase{"TheEndEndsTheBurstAndComesNext", "RR", "R", {-1, P, P}}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragozo
