#include "runtime/posix/foreground.hpp"

#include <unistd.h>

#include <csignal>

namespace ragozo::posix {

namespace {

// Set when SIGCONT came: the stop took place. Written by the handler only
// while wait_until_foreground() runs.
volatile sig_atomic_t continued = 0;

void on_continue(int /*signal_number*/) {
  continued = 1;
}

bool in_background(int fd) {
  const pid_t foreground = ::tcgetpgrp(fd);
  return foreground >= 0 && foreground != ::getpgrp();
}

bool can_be_stopped() {
  struct sigaction action {};
  sigaction(SIGTTOU, nullptr, &action);
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  return action.sa_handler == SIG_DFL && sigismember(&blocked, SIGTTOU) == 0;
}

}  // namespace

void wait_until_foreground(int fd) {
  if (!in_background(fd) || !can_be_stopped()) {
    return;
  }
  struct sigaction watch {};
  watch.sa_handler = on_continue;
  sigemptyset(&watch.sa_mask);
  struct sigaction previous {};
  sigaction(SIGCONT, &watch, &previous);
  while (in_background(fd)) {
    continued = 0;
    ::kill(0, SIGTTOU);  // the whole job stops here until continued
    if (continued == 0) {
      break;  // the stop was refused: nobody can bring the job back
    }
  }
  sigaction(SIGCONT, &previous, nullptr);
}

}  // namespace ragozo::posix
