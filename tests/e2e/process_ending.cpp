/*
 * Turns a wait status into an Ending, and prints an Ending for test messages.
 */
#include "process_ending.hpp"

#include <sys/wait.h>

#include <cstring>

namespace ragozo::e2e {

Ending Ending::from_wait_status(int status) {
  // Any status that is not a death by signal is read as an exit status.
  if (WIFSIGNALED(status)) {
    return signaled(WTERMSIG(status));
  }
  return exited(WEXITSTATUS(status));
}

std::ostream& operator<<(std::ostream& out, const Ending& ending) {
  if (ending.kind == Ending::Kind::kExited) {
    return out << "exit status " << ending.value;
  }
  return out << "signal " << ending.value << " (" << strsignal(ending.value) << ")";
}

}  // namespace ragozo::e2e
