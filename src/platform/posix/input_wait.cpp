/*
 * Turns an optional deadline into the timespec that pselect takes, then waits on one descriptor.
 * The mask from TerminalSignals::wait_mask() is in force only for the length of the wait, so a
 * signal that stays blocked elsewhere can end it.
 */
#include "platform/posix/input_wait.hpp"

#include <sys/select.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/terminal_signals.hpp"

namespace ragozo::posix {

std::optional<timespec> time_to_wait(Deadline deadline, TimePoint now) {
  if (!deadline) {
    return std::nullopt;
  }
  // The time left is split into whole seconds and a nanosecond remainder. For example, 1.25 s left
  // gives tv_sec 1 and tv_nsec 250000000.
  const auto left = time_until<std::chrono::nanoseconds>(*deadline, now);
  const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
  timespec wait{};
  wait.tv_sec = static_cast<std::time_t>(seconds.count());
  wait.tv_nsec = static_cast<long>((left - seconds).count());
  return wait;
}

WaitResult wait_for_input_or_signal(int fd, Deadline deadline) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  const std::optional<timespec> wait = time_to_wait(deadline, real_clock().now());
  const sigset_t during_wait = TerminalSignals::wait_mask();
  const int ready =
      pselect(fd + 1, &readable, nullptr, nullptr, wait ? &*wait : nullptr, &during_wait);
  if (ready > 0) {
    return WaitResult::kReady;
  }
  // A signal taken during the wait shows as EINTR and is told apart from a timeout, so the caller
  // can check the signal flags.
  if (ready < 0 && errno == EINTR) {
    return WaitResult::kInterrupted;
  }
  // A failed wait is treated as input being there, so that the read that
  // follows reports what is wrong.
  return ready == 0 ? WaitResult::kTimedOut : WaitResult::kReady;
}

}  // namespace ragozo::posix
