#include "runtime/windows/input_mode.hpp"

namespace ragozo::windows {

namespace {

// What the control handler needs; it runs on a thread of its own and can
// reach nothing else. InputMode is its only writer.
struct HandlerState {
  HANDLE input = nullptr;
  DWORD saved = 0;
  bool saved_valid = false;
  volatile LONG reading = 0;
};
HandlerState state;

void put_back_saved() {
  if (InterlockedExchange(&state.reading, 0) != 0 && state.saved_valid) {
    SetConsoleMode(state.input, state.saved);
  }
}

// Restores the mode, then lets the system's default action end the process.
BOOL WINAPI on_control(DWORD /*event*/) {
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
  state.reading = 0;
  SetConsoleCtrlHandler(on_control, TRUE);
}

InputMode::~InputMode() {
  restore();
  SetConsoleCtrlHandler(on_control, FALSE);
}

void InputMode::enter_reading() {
  if (!state.saved_valid) {
    return;
  }
  InterlockedExchange(&state.reading, 1);
  SetConsoleMode(state.input, reading_mode(state.saved));
}

void InputMode::restore() {
  put_back_saved();
}

}  // namespace ragozo::windows
