#include "platform/posix/terminal_modes.hpp"

#include <termios.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/foreground.hpp"

namespace ragozo::posix {

namespace {

// The modes, where the signal handlers reach them; TerminalModes is the only
// writer outside a handler.
struct ModesState {
  int fd = -1;
  termios saved{};
  termios reading{};
  volatile sig_atomic_t reading_active = 0;
};
ModesState state;

// A change that a signal interrupted is made again: the stop of a job that
// changed the modes from the background ends with a continue, and the
// change is due once the job is back in the foreground.
void set_modes(const termios& modes) {
  while (tcsetattr(state.fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

// Holds the signals back while the modes and the flag change together; only
// SIGTTOU and SIGTTIN pass, so that a program in the background still stops
// when it touches the terminal.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigfillset(&held);
    sigdelset(&held, SIGTTOU);
    sigdelset(&held, SIGTTIN);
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

namespace signal_safe {

void put_back_saved_modes() {
  if (state.reading_active != 0) {
    set_modes(state.saved);
  }
}

// In the background the terminal belongs to another job, whose modes stay.
void put_back_saved_modes_from_foreground() {
  if (in_foreground(state.fd)) {
    put_back_saved_modes();
  }
}

// Only in the foreground: a job continued in the background changes no
// mode; the reader stops it again when it finds the flag the stop left.
void enter_reading_mode_again() {
  if (state.reading_active != 0 && in_foreground(state.fd)) {
    set_modes(state.reading);
  }
}

// The interrupt keys throw away what was typed ahead and not yet shown, as a
// terminal does for them without NOFLSH.
void discard_typed_ahead() {
  if (state.reading_active != 0) {
    tcflush(state.fd, TCIOFLUSH);
  }
}

}  // namespace signal_safe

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
}

TerminalModes::~TerminalModes() {
  restore();
}

void TerminalModes::enter_reading() {
  const SignalsHeld held;
  state.reading_active = 1;
  set_modes(state.reading);
}

void TerminalModes::take_up_reading() {
  const SignalsHeld held;
  signal_safe::enter_reading_mode_again();
}

std::optional<unsigned char> TerminalModes::erase_character() const {
  const cc_t erase = state.saved.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) {
    return std::nullopt;
  }
  return static_cast<unsigned char>(erase);
}

void TerminalModes::restore() {
  const SignalsHeld held;
  signal_safe::put_back_saved_modes();
  state.reading_active = 0;
}

}  // namespace ragozo::posix
