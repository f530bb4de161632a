#include "platform/windows/input_mode.hpp"

namespace ragozo::windows {

namespace {

// What the control handler needs; it runs on a thread of its own and can
// reach nothing else. InputMode is its only writer. The lock keeps a mode
// change of the reading thread (of the input, or of the output while the
// buffer scrolls) and the handler's restore apart: once the
// handler has put the saved mode back, the process is ending and the
// reading mode is not set again.
struct HandlerState {
  HANDLE input = nullptr;
  DWORD saved = 0;
  bool saved_valid = false;
  SRWLOCK lock = SRWLOCK_INIT;
  bool ending = false;
};
HandlerState state;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&state.lock); }
  ~Locked() { ReleaseSRWLockExclusive(&state.lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  Locked(Locked&&) = delete;
  Locked& operator=(Locked&&) = delete;
};

void put_back_saved() {
  if (state.saved_valid) {
    SetConsoleMode(state.input, state.saved);
  }
}

// Restores the mode, whatever the reading thread was doing, then lets the
// system's default action end the process.
BOOL WINAPI on_control(DWORD /*event*/) {
  const Locked locked;
  state.ending = true;
  put_back_saved();
  return FALSE;
}

// Whatever a previous program left behind: Ctrl+C interrupts (processed
// input on), window size changes arrive as events (window input on), and
// keys arrive as key events, not as virtual-terminal sequences. Every other
// flag stays as inherited.
DWORD reading_mode(DWORD inherited) {
  return (inherited | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT) &
         ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT);
}

}  // namespace

InputMode::InputMode(HANDLE input) {
  state.input = input;
  state.saved_valid = GetConsoleMode(input, &state.saved) != FALSE;
  state.ending = false;
  SetConsoleCtrlHandler(on_control, TRUE);
}

InputMode::~InputMode() {
  restore();
  SetConsoleCtrlHandler(on_control, FALSE);
}

void InputMode::enter_reading() {
  const Locked locked;
  if (state.saved_valid && !state.ending) {
    SetConsoleMode(state.input, reading_mode(state.saved));
  }
}

void InputMode::restore() {
  const Locked locked;
  put_back_saved();
}

void without_control_events(const std::function<void()>& change) {
  const Locked locked;
  change();
}

}  // namespace ragozo::windows
