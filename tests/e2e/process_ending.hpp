// How a process ended: with an exit status or by a signal.
#pragma once

#include <ostream>

namespace ragozo::e2e {

struct Ending {
  enum class Kind { kExited, kSignaled };
  Kind kind = Kind::kExited;
  int value = 0;  // the exit status or the signal number

  static Ending exited(int status) { return {Kind::kExited, status}; }
  static Ending signaled(int signal) { return {Kind::kSignaled, signal}; }
  // From a status that waitpid reported for a process that ended.
  static Ending from_wait_status(int status);

  friend bool operator==(const Ending&, const Ending&) = default;
};

std::ostream& operator<<(std::ostream& out, const Ending& ending);

}  // namespace ragozo::e2e
