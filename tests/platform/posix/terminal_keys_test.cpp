// The keys, resizes and deadlines of a POSIX terminal over an input whose
// bytes and signals arrive at given moments, on a clock that only the waits
// move on: the times at which the events are given pin the pauses, and no
// test sleeps.
#include "platform/posix/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "driven_clock.hpp"
#include "test_support.hpp"

namespace ragozo {
namespace {

using posix::ReadResult;
using posix::WaitResult;
using testing::DrivenClock;

struct Arrival {
  enum class Kind : std::uint8_t {
    kBytes,
    kNotReady,  // the terminal is non-blocking and the read finds nothing (EAGAIN)
    kResize,    // the window's size changed: its signal
    kResume,    // the program was continued: its signal
    kHangUp,
  };
  Kind kind;
  int at_ms;
  std::string bytes;
};

Arrival bytes(int at_ms, std::string text) {
  return {Arrival::Kind::kBytes, at_ms, std::move(text)};
}
Arrival not_ready(int at_ms) {
  return {Arrival::Kind::kNotReady, at_ms, {}};
}
Arrival resize(int at_ms) {
  return {Arrival::Kind::kResize, at_ms, {}};
}
Arrival resume(int at_ms) {
  return {Arrival::Kind::kResume, at_ms, {}};
}
Arrival hang_up(int at_ms) {
  return {Arrival::Kind::kHangUp, at_ms, {}};
}

// Each wait ends when the next arrival comes, moving the clock on to it, or
// at its deadline if that comes first; a signal ends the wait with its flag
// set, as the system's wait does. Once nothing more will arrive, a wait
// without end ends the input, so that a test sees it instead of hanging.
class ScriptedInput final : public posix::TerminalInput {
 public:
  ScriptedInput(std::vector<Arrival> arrivals, DrivenClock& clock)
      : arrivals_(arrivals.begin(), arrivals.end()), clock_(clock) {}

  bool take_resumed() override { return std::exchange(resumed_, false); }
  bool take_resized() override { return std::exchange(resized_, false); }

  WaitResult wait(Deadline deadline) override {
    if (++waits_ > kMostWaits) {
      ADD_FAILURE() << "the key wait goes on waiting without the time moving";
      ended_ = true;
    }
    if (ended_) {
      return WaitResult::kReady;
    }
    // Once the deadline has come, only what is there now is taken.
    const Deadline end = deadline ? Deadline(std::max(*deadline, clock_.now())) : std::nullopt;
    if (arrivals_.empty() || (end && DrivenClock::at(arrivals_.front().at_ms) > *end)) {
      if (!end) {
        ended_ = true;
        return WaitResult::kReady;
      }
      clock_.move_to(*end);
      return WaitResult::kTimedOut;
    }
    const Arrival next = arrivals_.front();
    clock_.move_to(DrivenClock::at(next.at_ms));
    if (next.kind == Arrival::Kind::kResize || next.kind == Arrival::Kind::kResume) {
      (next.kind == Arrival::Kind::kResize ? resized_ : resumed_) = true;
      arrivals_.pop_front();
      return WaitResult::kInterrupted;
    }
    return WaitResult::kReady;
  }

  ReadResult read(unsigned char& byte) override {
    if (ended_ || arrivals_.empty()) {
      return ReadResult::kEnd;
    }
    Arrival& next = arrivals_.front();
    switch (next.kind) {
      case Arrival::Kind::kBytes:
        byte = static_cast<unsigned char>(next.bytes.front());
        next.bytes.erase(0, 1);
        if (next.bytes.empty()) {
          arrivals_.pop_front();
        }
        return ReadResult::kData;
      case Arrival::Kind::kNotReady:
        arrivals_.pop_front();
        return ReadResult::kNotReady;
      default:
        ended_ = true;
        return ReadResult::kEnd;
    }
  }

 private:
  static constexpr int kMostWaits = 1000;
  std::deque<Arrival> arrivals_;
  DrivenClock& clock_;
  bool resized_ = false;
  bool resumed_ = false;
  bool ended_ = false;
  int waits_ = 0;
};

// An event and the time it was given at: a key as testing::key_text() writes
// it (* for any other key), R a resize, C a resume, T the deadline, $ the end
// of the input.
std::string text_of(const InputEvent& event, const DrivenClock& clock) {
  std::string what;
  switch (event.kind) {
    case InputEvent::Kind::kKey:
      what = testing::key_text(event.key);
      break;
    case InputEvent::Kind::kResized:
      what = "R";
      break;
    case InputEvent::Kind::kResumed:
      what = "C";
      break;
    case InputEvent::Kind::kTimedOut:
      what = "T";
      break;
    case InputEvent::Kind::kEnd:
      what = "$";
      break;
  }
  what += '@';
  what += std::to_string(clock.ms());
  return what;
}

struct KeysCase {
  const char* name;
  std::vector<Arrival> arrivals;
  std::string events;  // the events given up to the end of the input
  // The deadlines of the first waits, in milliseconds from the start; the
  // waits after them have none.
  std::vector<int> deadlines = {};
};

std::ostream& operator<<(std::ostream& out, const KeysCase& c) {
  return out << c.name;
}

std::string events_of(const KeysCase& c) {
  static const Cp852Codec codec = testing::utf8_codec();
  DrivenClock clock;
  ScriptedInput input(c.arrivals, clock);
  posix::TerminalKeys keys(input, clock, codec, std::nullopt);
  std::string events;
  for (std::size_t i = 0; i < 100; ++i) {
    const Deadline deadline =
        i < c.deadlines.size() ? Deadline(DrivenClock::at(c.deadlines[i])) : std::nullopt;
    const InputEvent event = keys.next(deadline);
    if (!events.empty()) {
      events += ' ';
    }
    events += text_of(event, clock);
    if (event.kind == InputEvent::Kind::kEnd) {
      break;
    }
  }
  return events;
}

class PosixTerminalKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(PosixTerminalKeys, ComeWholeAndInTime) {
  EXPECT_EQ(events_of(GetParam()), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosixTerminalKeys,
    ::testing::Values(
        KeysCase{"AKeyComesAsItsByteArrives", {bytes(0, "a"), bytes(30, "b")}, "a@0 b@30 $@30"},
        // Over a slow connection the bytes of one key arrive apart: the rest
        // within 100 ms of an Esc still makes one key with it.
        KeysCase{"AnArrowWhoseRestComes90MsAfterItsEscIsOneKey",
                 {bytes(0, "o\x1b"), bytes(90, "[A"), bytes(200, "x")},
                 "o@0 *@90 x@200 $@200"},
        KeysCase{"AltWithALetter90MsAfterTheEscIsOneKey",
                 {bytes(0, "\x1b"), bytes(90, "x")},
                 "*@90 $@90"},
        KeysCase{"EscAloneIsKnownAfter100MsOfNothing",
                 {bytes(0, "\x1b"), bytes(300, "x")},
                 "*@100 x@300 $@300"},
        KeysCase{"ACharacterWhoseRestComes90MsLaterIsWhole",
                 {bytes(0, "\xC5"), bytes(90, "\x91")},
                 "ő@90 $@90"},
        KeysCase{"ACutCharacterIsOneKeyAfter100MsOfNothing",
                 {bytes(0, "\xC5"), bytes(300, "x")},
                 "*@100 x@300 $@300"},
        KeysCase{"ASequenceUnderWayWaitsASecondForItsRest",
                 {bytes(0, "\x1b[1;"), bytes(300, "5C"), bytes(400, "a")},
                 "*@300 a@400 $@400"},
        KeysCase{"AnUnfinishedSequenceEndsASecondAfterItsLastByte",
                 {bytes(0, "\x1b[1"), bytes(500, ";"), bytes(3000, "c")},
                 "*@1500 c@3000 $@3000"},
        KeysCase{"ANonBlockingTerminalWithNothingYetIsWaitedForAgain",
                 {not_ready(0), bytes(10, "a")},
                 "a@10 $@10"},
        KeysCase{
            "AResizeJustBeforeTheWaitIsToldAtOnce", {resize(0), bytes(50, "a")}, "R@0 a@50 $@50"},
        KeysCase{"AResizeEndsTheWait", {resize(20), bytes(50, "a")}, "R@20 a@50 $@50"},
        KeysCase{"AResizeWhileAnEscIsHeldLeavesItsPause",
                 {bytes(0, "\x1b"), resize(50), bytes(90, "[A")},
                 "R@50 *@90 $@90"},
        KeysCase{"AResumeIsTold", {resume(20), bytes(30, "a")}, "C@20 a@30 $@30"},
        KeysCase{"AHangUpEndsAKeyHeld", {bytes(0, "\x1b"), hang_up(50)}, "*@50 $@50"},
        KeysCase{"NothingByTheDeadline", {bytes(100, "a")}, "T@40 a@100 $@100", {40}},
        // The deadline has come when the wait begins: what is there is
        // taken, and then the wait ends at once.
        KeysCase{"ADeadlineThatHasComeOnlyLooks",
                 {bytes(0, "a"), bytes(100, "b")},
                 "a@0 T@0 b@100 $@100",
                 {0, 0}},
        KeysCase{"ADeadlineThatHasPassedOnlyLooks",
                 {bytes(50, "a"), bytes(100, "b")},
                 "a@50 T@50 b@100 $@100",
                 {60, 20}},
        KeysCase{"ADeadlineBeforeTheEndOfAnEscsPause",
                 {bytes(0, "\x1b"), bytes(90, "[A")},
                 "T@40 *@90 $@90",
                 {40}},
        KeysCase{"AnEscsPauseEndingBeforeTheDeadline",
                 {bytes(0, "\x1b"), bytes(300, "x")},
                 "*@100 x@300 $@300",
                 {500}}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragozo
