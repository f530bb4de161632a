#include "runtime/posix/foreground.hpp"

#include <unistd.h>

#include <csignal>

#include "runtime/process_end.hpp"

namespace ragozo::posix {

namespace {

// Set when SIGCONT came: the stop took place. Written by the handler only
// while wait_until_foreground() runs.
volatile sig_atomic_t continued = 0;

void on_continue(int /*signal_number*/) {
  continued = 1;
}

// Gives SIGTTOU its default action, unblocked, for as long as it lives: the
// job must be able to stop even if the caller ignored or blocked the signal.
class StopSignalArmed {
 public:
  StopSignalArmed() {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTTOU, &stop, &previous_stop_);
    struct sigaction watch {};
    watch.sa_handler = on_continue;
    sigemptyset(&watch.sa_mask);
    sigaction(SIGCONT, &watch, &previous_continue_);
    sigset_t stop_only;
    sigemptyset(&stop_only);
    sigaddset(&stop_only, SIGTTOU);
    sigaddset(&stop_only, SIGCONT);
    sigprocmask(SIG_UNBLOCK, &stop_only, &mask_before_);
  }
  ~StopSignalArmed() {
    sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
    sigaction(SIGCONT, &previous_continue_, nullptr);
    sigaction(SIGTTOU, &previous_stop_, nullptr);
  }
  StopSignalArmed(const StopSignalArmed&) = delete;
  StopSignalArmed& operator=(const StopSignalArmed&) = delete;
  StopSignalArmed(StopSignalArmed&&) = delete;
  StopSignalArmed& operator=(StopSignalArmed&&) = delete;

 private:
  struct sigaction previous_stop_ {};
  struct sigaction previous_continue_ {};
  sigset_t mask_before_{};
};

}  // namespace

bool in_foreground(int fd) {
  const pid_t foreground = ::tcgetpgrp(fd);
  return foreground < 0 || foreground == ::getpgrp();
}

bool wait_until_foreground(int fd) {
  if (in_foreground(fd)) {
    return true;
  }
  const StopSignalArmed armed;
  while (!in_foreground(fd)) {
    continued = 0;
    ::kill(0, SIGTTOU);  // the whole job stops here until continued
    if (continued == 0) {
      return false;  // the stop was refused: the group is orphaned
    }
  }
  return true;
}

void exit_never_in_foreground(ProcessPort& process) {
  end_with_message(process, "the terminal belongs to another job, and this one cannot wait for it",
                   kNeverInForegroundStatus);
}

}  // namespace ragozo::posix
