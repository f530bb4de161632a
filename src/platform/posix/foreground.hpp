// A program that draws on the whole terminal and switches its modes does so
// only from the terminal's foreground: in the background it draws nothing and
// changes no mode, but waits, stopped, until it is brought to the foreground.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/port/port.hpp"
#include "platform/posix/fd_io.hpp"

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
//
// A hangup (SIGHUP) is held back while the group is stopped here: the system
// sends one, with a continue, to a stopped group that becomes orphaned, and
// that one is dropped, since the caller then ends with its own message. Any
// other hangup takes effect, by the caller's disposition, once the wait is
// over (a terminal that hung up is no controlling terminal any more).
[[nodiscard]] bool wait_until_foreground(int fd);

// Ends the process with a one-line message on standard error and this
// status, for a job that can never come to the terminal's foreground.
inline constexpr int kNeverInForegroundStatus = 1;
[[noreturn]] void exit_never_in_foreground(ProcessPort& process);

// The terminal as a draw writes to it.
struct ForegroundOutput {
  // Returns once the process may write: at once in the foreground, after a
  // wait otherwise.
  std::function<void()> claim;
  // Writes the bytes, or as many of them as the terminal takes now.
  std::function<WriteStep(std::string_view)> write_some;
};

// Writes every byte, each write only from the foreground: the terminal is
// claimed before every write, so that a job moved to the background in the
// middle of a draw (stopped while its output was held, say, and continued
// with `bg`) writes the rest only once it is back in the foreground. Returns
// 0, or the error of the write that failed.
OsError write_from_foreground(std::string_view bytes, const ForegroundOutput& output);

}  // namespace ragozo::posix
