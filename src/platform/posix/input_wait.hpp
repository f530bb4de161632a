// Waiting for a terminal's input without using the CPU, woken by a signal
// or at a deadline.
#pragma once

#include <ctime>

#include <cstdint>
#include <optional>

#include "core/port/deadline.hpp"

namespace ragozo::posix {

enum class WaitResult : std::uint8_t { kReady, kTimedOut, kInterrupted };

// The time the system's wait takes from `now` to the deadline: none for a
// wait without end, zero once the deadline has come, so that the wait only
// looks.
std::optional<timespec> time_to_wait(Deadline deadline, TimePoint now);

// Blocks until fd has input (or has hung up), a signal came, or the deadline
// when there is one. Window size changes are taken only here (see
// terminal_signals.hpp): one that came just before the wait ends it at once.
WaitResult wait_for_input_or_signal(int fd, Deadline deadline);

}  // namespace ragozo::posix
