#include "platform/posix/terminal_signals.hpp"

#include <array>
#include <cerrno>

#include "platform/posix/terminal_modes.hpp"

namespace ragozo::posix {

namespace {

// Every signal whose default action ends the process and that can be caught:
// the terminal is restored before it takes effect.
constexpr std::array<int, 19> kEndingSignals = {
    SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGSYS,  SIGTRAP};
// The stop signals that can be caught: Ctrl+Z, and the stops for a
// background job that reads or writes the terminal, sent from outside too.
constexpr std::array<int, 3> kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t kHandledCount = kEndingSignals.size() + kStopSignals.size() + 2;

// The ending signals, the stops, then the continue and the window size signal.
constexpr std::array<int, kHandledCount> handled_signals() {
  std::array<int, kHandledCount> all{};
  std::size_t n = 0;
  for (const int s : kEndingSignals) {
    all.at(n++) = s;
  }
  for (const int s : kStopSignals) {
    all.at(n++) = s;
  }
  all.at(n++) = SIGCONT;
  all.at(n) = SIGWINCH;
  return all;
}

bool is_stop(int signal_number) {
  for (const int s : kStopSignals) {
    if (s == signal_number) {
      return true;
    }
  }
  return false;
}
constexpr std::array<int, kHandledCount> kHandledSignals = handled_signals();

// What the signal handlers need. It lives outside the object because a
// handler can reach nothing else; TerminalSignals is its only writer.
struct HandlerState {
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t resized = 0;
  std::array<struct sigaction, kHandledCount> previous{};
  sigset_t mask_before{};  // the signal mask before SIGWINCH was blocked
};
HandlerState state;

void set_disposition(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns after a resume
  sigaction(signal_number, &action, nullptr);
}

// Restore, then die of the same signal by its default action.
void on_ending_signal(int signal_number) {
  if (signal_number == SIGINT || signal_number == SIGQUIT) {
    signal_safe::discard_typed_ahead();
  }
  signal_safe::put_back_saved_modes();
  set_disposition(signal_number, SIG_DFL);
  raise(signal_number);  // delivered as soon as the handler returns
}

// A stop from the background (for touching the terminal there) leaves the
// modes to the job that has the terminal.
void on_stop(int signal_number) {
  const int saved_errno = errno;
  signal_safe::put_back_saved_modes_from_foreground();
  state.continued = 0;
  set_disposition(signal_number, SIG_DFL);
  sigset_t stop_only;
  sigemptyset(&stop_only);
  sigaddset(&stop_only, signal_number);
  sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
  raise(signal_number);  // the process stops here until continued
  set_disposition(signal_number, on_stop);
  signal_safe::enter_reading_mode_again();
  if (state.continued != 0) {
    state.resumed = 1;
  }
  errno = saved_errno;
}

// Also after a stop that cannot be caught (SIGSTOP): the modes come back, and
// the reader draws again.
void on_continue(int /*signal_number*/) {
  const int saved_errno = errno;
  state.continued = 1;
  state.resumed = 1;
  signal_safe::enter_reading_mode_again();
  errno = saved_errno;
}

void on_resize(int /*signal_number*/) {
  state.resized = 1;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  state.resumed = 0;

  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const int s = kHandledSignals.at(i);
    sigaction(s, nullptr, &state.previous.at(i));
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    if (state.previous.at(i).sa_handler == SIG_IGN) {
      continue;
    }
    void (*handler)(int) = on_ending_signal;
    if (is_stop(s)) {
      handler = on_stop;
    } else if (s == SIGCONT) {
      handler = on_continue;
    } else if (s == SIGWINCH) {
      handler = on_resize;
    }
    set_disposition(s, handler);
  }
  // A window size change is taken only while waiting for input, so that
  // none can slip in between looking at the flag and starting to wait.
  sigset_t resize_only;
  sigemptyset(&resize_only);
  sigaddset(&resize_only, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize_only, &state.mask_before);
}

TerminalSignals::~TerminalSignals() {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals.at(i), &state.previous.at(i), nullptr);
  }
  sigprocmask(SIG_SETMASK, &state.mask_before, nullptr);
}

sigset_t TerminalSignals::wait_mask() {
  sigset_t during_wait = state.mask_before;
  sigdelset(&during_wait, SIGWINCH);
  return during_wait;
}

bool TerminalSignals::take_resized() {
  if (state.resized == 0) {
    return false;
  }
  state.resized = 0;
  return true;
}

bool TerminalSignals::take_resumed() {
  if (state.resumed == 0) {
    return false;
  }
  state.resumed = 0;
  return true;
}

}  // namespace ragozo::posix
