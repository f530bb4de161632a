#include "platform/posix/foreground.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "core/exit/process_end.hpp"

namespace ragozo::posix {

namespace {

using Handler = void (*)(int);

// Set when SIGCONT came: the stop took place. Written by the handler only
// while wait_until_foreground() runs.
volatile sig_atomic_t continued = 0;
// The caller's own handler of SIGCONT, which learns of the continue too: a
// reader that draws its window again after every continue.
volatile Handler continue_also = nullptr;

void on_continue(int signal_number) {
  continued = 1;
  if (continue_also != nullptr) {
    continue_also(signal_number);
  }
}

// The function that handles the signal, if one does.
Handler handler_of(const struct sigaction& action) {
  const bool function = (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler != SIG_DFL &&
                        action.sa_handler != SIG_IGN;
  return function ? action.sa_handler : nullptr;
}

// For as long as it lives: SIGTTOU has its default action, unblocked, so
// that the job can stop even if the caller ignored or blocked the signal; a
// continue is noted, and passed on to the caller's handler; a hangup is held
// back.
class StopSignalArmed {
 public:
  StopSignalArmed() {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTTOU, &stop, &previous_stop_);
    sigaction(SIGCONT, nullptr, &previous_continue_);
    continue_also = handler_of(previous_continue_);
    struct sigaction watch {};
    watch.sa_handler = on_continue;
    sigemptyset(&watch.sa_mask);
    sigaction(SIGCONT, &watch, nullptr);
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, &mask_before_);
    sigset_t stop_only;
    sigemptyset(&stop_only);
    sigaddset(&stop_only, SIGTTOU);
    sigaddset(&stop_only, SIGCONT);
    sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
  }
  ~StopSignalArmed() {
    sigaction(SIGCONT, &previous_continue_, nullptr);
    continue_also = nullptr;
    sigaction(SIGTTOU, &previous_stop_, nullptr);
    sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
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

// Throws away a hangup that is held back.
void drop_held_hangup() {
  sigset_t hangup;
  sigemptyset(&hangup);
  sigaddset(&hangup, SIGHUP);
  const timespec now{};
  while (sigtimedwait(&hangup, nullptr, &now) < 0 && errno == EINTR) {
  }
}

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
      // The stop was refused: the group is orphaned, and the hangup that
      // came as it became so is answered by the caller's message.
      drop_held_hangup();
      return false;
    }
  }
  return true;
}

void exit_never_in_foreground(ProcessPort& process) {
  end_with_message(process, "the terminal belongs to another job, and this one cannot wait for it",
                   kNeverInForegroundStatus);
}

OsError write_from_foreground(std::string_view bytes, const ForegroundOutput& output) {
  while (!bytes.empty()) {
    output.claim();
    const WriteStep step = output.write_some(bytes);
    if (step.error != 0) {
      return step.error;
    }
    bytes.remove_prefix(step.taken);
  }
  return 0;
}

}  // namespace ragozo::posix
