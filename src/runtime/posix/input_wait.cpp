#include "runtime/posix/input_wait.hpp"

#include <sys/select.h>

#include <cerrno>
#include <csignal>

#include "runtime/posix/terminal_signals.hpp"

namespace ragozo::posix {

WaitResult wait_for_input_or_signal(int fd, int timeout_ms) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
  const sigset_t during_wait = TerminalSignals::wait_mask();
  const int ready = pselect(fd + 1, &readable, nullptr, nullptr,
                            timeout_ms < 0 ? nullptr : &timeout, &during_wait);
  if (ready > 0) {
    return WaitResult::kReady;
  }
  if (ready < 0 && errno == EINTR) {
    return WaitResult::kInterrupted;
  }
  // A failed wait is treated as input being there, so that the read that
  // follows reports what is wrong.
  return ready == 0 ? WaitResult::kTimedOut : WaitResult::kReady;
}

}  // namespace ragozo::posix
