// A program that draws on the whole terminal and switches its modes does so
// only from the terminal's foreground: in the background it draws nothing and
// changes no mode, but waits, stopped, until it is brought to the foreground.
#pragma once

#include "runtime/port.hpp"

namespace ragozo::posix {

// True unless the terminal on fd is the controlling terminal and another
// process group is its foreground. Async-signal-safe.
bool in_foreground(int fd);

// While the process group is not the foreground group of the terminal on
// fd, stops the group (SIGTTOU, with its default action even if the caller
// ignored or blocked it), as the terminal stops a background job that
// changes its modes, so that the shell shows the job as stopped until `fg`.
// Returns true at once when fd is no controlling terminal. False when the
// group can never come to the foreground: it is orphaned, so no shell can
// continue it, and the terminal refuses to stop it.
[[nodiscard]] bool wait_until_foreground(int fd);

// Ends the process with a one-line message on standard error and this
// status, for a job that can never come to the terminal's foreground.
inline constexpr int kNeverInForegroundStatus = 1;
[[noreturn]] void exit_never_in_foreground(ProcessPort& process);

}  // namespace ragozo::posix
