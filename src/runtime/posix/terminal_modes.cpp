#include "runtime/posix/terminal_modes.hpp"

#include <sys/select.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "runtime/posix/foreground.hpp"

namespace ragozo::posix {

namespace {

// Every signal whose default action ends the process and that can be caught:
// the terminal is restored before it takes effect.
constexpr std::array<int, 19> kEndingSignals = {
    SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGXFSZ, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGSYS,  SIGTRAP};
constexpr std::size_t kHandledCount = kEndingSignals.size() + 3;

// The ending signals, then the stop, the continue and the window size signal.
constexpr std::array<int, kHandledCount> handled_signals() {
  std::array<int, kHandledCount> all{};
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    all.at(i) = kEndingSignals.at(i);
  }
  all.at(kEndingSignals.size()) = SIGTSTP;
  all.at(kEndingSignals.size() + 1) = SIGCONT;
  all.at(kEndingSignals.size() + 2) = SIGWINCH;
  return all;
}
constexpr std::array<int, kHandledCount> kHandledSignals = handled_signals();

// What the signal handlers need. It lives outside the object because a
// handler can reach nothing else; TerminalModes is its only writer.
struct HandlerState {
  int fd = -1;
  termios saved{};
  termios reading{};
  volatile sig_atomic_t reading_active = 0;
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t resized = 0;
  std::array<struct sigaction, kHandledCount> previous{};
  sigset_t mask_before{};  // the signal mask before SIGWINCH was blocked
};
HandlerState state;

void put_back_saved() {
  if (state.reading_active != 0) {
    tcsetattr(state.fd, TCSANOW, &state.saved);
  }
}

// After a stop: the reading mode comes back, but only in the foreground. A
// job continued in the background changes no mode; the reader stops it again
// when it finds the flag that the stop left.
void reading_again_in_foreground() {
  if (state.reading_active != 0 && in_foreground(state.fd)) {
    tcsetattr(state.fd, TCSANOW, &state.reading);
  }
}

void set_disposition(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns after a resume
  sigaction(signal_number, &action, nullptr);
}

// Restore, then die of the same signal by its default action.
void on_ending_signal(int signal_number) {
  // The interrupt keys throw away what was typed ahead and not yet shown, as
  // a terminal does for them without NOFLSH.
  if (state.reading_active != 0 && (signal_number == SIGINT || signal_number == SIGQUIT)) {
    tcflush(state.fd, TCIOFLUSH);
  }
  put_back_saved();
  set_disposition(signal_number, SIG_DFL);
  raise(signal_number);  // delivered as soon as the handler returns
}

void on_stop(int /*signal_number*/) {
  const int saved_errno = errno;
  put_back_saved();
  state.continued = 0;
  set_disposition(SIGTSTP, SIG_DFL);
  sigset_t stop_only;
  sigemptyset(&stop_only);
  sigaddset(&stop_only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
  raise(SIGTSTP);  // the process stops here until continued
  set_disposition(SIGTSTP, on_stop);
  reading_again_in_foreground();
  if (state.continued != 0) {
    state.resumed = 1;
  }
  errno = saved_errno;
}

void on_continue(int /*signal_number*/) {
  const int saved_errno = errno;
  state.continued = 1;
  reading_again_in_foreground();
  errno = saved_errno;
}

void on_resize(int /*signal_number*/) {
  state.resized = 1;
}

// Blocks the handled signals while the modes and the flag change together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : kHandledSignals) {
      sigaddset(&held, s);
    }
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  SignalsHeld(SignalsHeld&&) = delete;
  SignalsHeld& operator=(SignalsHeld&&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace

TerminalModes::TerminalModes(int fd) {
  state.fd = fd;
  tcgetattr(fd, &state.saved);
  state.reading = state.saved;
  state.reading.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // The interrupt and stop keys throw away what was typed ahead of them, as
  // the terminal does by default: nothing typed for the program may reach
  // the shell that takes the terminal after a stop.
  state.reading.c_lflag &= ~static_cast<tcflag_t>(NOFLSH);
  state.reading.c_cc[VMIN] = 1;
  state.reading.c_cc[VTIME] = 0;
  state.reading_active = 0;
  state.resumed = 0;

  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const int s = kHandledSignals.at(i);
    sigaction(s, nullptr, &state.previous.at(i));
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    if (state.previous.at(i).sa_handler == SIG_IGN) {
      continue;
    }
    void (*handler)(int) = on_ending_signal;
    if (s == SIGTSTP) {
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

TerminalModes::~TerminalModes() {
  restore();
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals.at(i), &state.previous.at(i), nullptr);
  }
  sigprocmask(SIG_SETMASK, &state.mask_before, nullptr);
}

void TerminalModes::enter_reading() {
  const SignalsHeld held;
  state.reading_active = 1;
  tcsetattr(state.fd, TCSANOW, &state.reading);
}

void TerminalModes::take_up_reading() {
  const SignalsHeld held;
  reading_again_in_foreground();
}

void TerminalModes::restore() {
  const SignalsHeld held;
  put_back_saved();
  state.reading_active = 0;
}

std::optional<unsigned char> TerminalModes::erase_character() {
  const cc_t erase = state.saved.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) {
    return std::nullopt;
  }
  return static_cast<unsigned char>(erase);
}

WaitResult TerminalModes::wait_readable(int fd, int timeout_ms) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
  sigset_t during_wait = state.mask_before;
  sigdelset(&during_wait, SIGWINCH);
  const int ready = pselect(fd + 1, &readable, nullptr, nullptr,
                            timeout_ms < 0 ? nullptr : &timeout, &during_wait);
  if (ready > 0) {
    return WaitResult::kReady;
  }
  if (ready < 0 && errno == EINTR) {
    return WaitResult::kInterrupted;
  }
  // A failed wait is treated as input being there, so that the read that
  // follows reports what is wrong.
  return ready == 0 ? WaitResult::kTimedOut : WaitResult::kReady;
}

bool TerminalModes::take_resized() {
  if (state.resized == 0) {
    return false;
  }
  state.resized = 0;
  return true;
}

bool TerminalModes::take_resumed() {
  if (state.resumed == 0) {
    return false;
  }
  state.resumed = 0;
  return true;
}

}  // namespace ragozo::posix
