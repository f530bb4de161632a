// Waiting for a terminal's input without using the CPU, woken by a signal
// or after a time.
#pragma once

#include <cstdint>

namespace ragozo::posix {

enum class WaitResult : std::uint8_t { kReady, kTimedOut, kInterrupted };

// Blocks until fd has input (or has hung up), a signal came, or the time is
// over (a negative time waits without end). Window size changes are taken
// only here (see terminal_signals.hpp).
WaitResult wait_for_input_or_signal(int fd, int timeout_ms);

}  // namespace ragozo::posix
