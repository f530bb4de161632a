// The wait for a terminal's input: the time it gives the system for a
// deadline, and a window size change that comes just before it begins.
#include "platform/posix/input_wait.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>

#include "platform/posix/terminal_signals.hpp"

namespace ragozo {
namespace {

using posix::WaitResult;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct TimeCase {
  std::optional<nanoseconds> left;  // from now to the deadline; none: no deadline
  std::string wait;                 // seconds.nanoseconds, or "none"
};

std::ostream& operator<<(std::ostream& out, const TimeCase& c) {
  return out << (c.left ? std::to_string(c.left->count()) + " ns" : "no deadline");
}

class PosixTimeToWait : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PosixTimeToWait, ReachesTheDeadlineAndEndsOnceItHasCome) {
  const TimePoint now = TimePoint{} + std::chrono::hours(1);
  const Deadline deadline = GetParam().left ? Deadline(now + *GetParam().left) : std::nullopt;
  const std::optional<timespec> wait = posix::time_to_wait(deadline, now);
  EXPECT_EQ(wait ? std::to_string(wait->tv_sec) + "." + std::to_string(wait->tv_nsec) : "none",
            GetParam().wait);
}

INSTANTIATE_TEST_SUITE_P(Cases, PosixTimeToWait,
                         ::testing::Values(TimeCase{std::nullopt, "none"},
                                           TimeCase{nanoseconds(0), "0.0"},
                                           TimeCase{milliseconds(-5), "0.0"},
                                           TimeCase{nanoseconds(250000), "0.250000"},
                                           TimeCase{milliseconds(1500), "1.500000000"}));

// A pipe whose reading end stands for the terminal.
class Pipe {
 public:
  Pipe() {
    if (::pipe(fds_) != 0) {
      ADD_FAILURE() << "no pipe";
    }
  }
  ~Pipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  Pipe(Pipe&&) = delete;
  Pipe& operator=(Pipe&&) = delete;

  [[nodiscard]] int reading_end() const { return fds_[0]; }
  void put(char byte) const { EXPECT_EQ(::write(fds_[1], &byte, 1), 1); }

 private:
  int fds_[2] = {-1, -1};
};

TEST(PosixInputWait, AWaitWhoseDeadlineHasComeOnlyLooks) {
  const posix::TerminalSignals signals;
  const Pipe pipe;
  EXPECT_EQ(posix::wait_for_input_or_signal(pipe.reading_end(), real_clock().now()),
            WaitResult::kTimedOut);
  pipe.put('a');
  EXPECT_EQ(posix::wait_for_input_or_signal(pipe.reading_end(), real_clock().now()),
            WaitResult::kReady);
}

// The size changed after the reader looked at the flag and before its wait
// began: the wait ends at once, and the flag is up, so the window is drawn
// again now rather than at the next key. A wait that missed it would run to
// its deadline.
TEST(PosixInputWait, AResizeJustBeforeTheWaitEndsItAtOnce) {
  const posix::TerminalSignals signals;
  const Pipe pipe;
  ASSERT_FALSE(posix::TerminalSignals::take_resized());
  ASSERT_EQ(::raise(SIGWINCH), 0);
  EXPECT_EQ(posix::wait_for_input_or_signal(pipe.reading_end(),
                                            real_clock().now() + std::chrono::seconds(1)),
            WaitResult::kInterrupted);
  EXPECT_TRUE(posix::TerminalSignals::take_resized());
}

}  // namespace
}  // namespace ragozo
