// The console input's mode: saved once, set explicitly while the program
// reads keys (whatever a previous program left behind), and put back
// afterwards, on the error stop, and before Ctrl+C, Ctrl+Break or closing
// the window end the process by the system's default action.
#pragma once

#include <windows.h>

#include <functional>

namespace ragozo::windows {

class InputMode {
 public:
  // Saves the mode of the console input and installs the control handler.
  // Only one instance may exist at a time: the handler serves it.
  explicit InputMode(HANDLE input);
  ~InputMode();
  InputMode(const InputMode&) = delete;
  InputMode& operator=(const InputMode&) = delete;
  InputMode(InputMode&&) = delete;
  InputMode& operator=(InputMode&&) = delete;

  // Processed input on (Ctrl+C interrupts), window size events on, key
  // events as keys rather than as virtual-terminal sequences.
  void enter_reading();
  // Puts back exactly the saved mode.
  void restore();
};

// Runs `change` with the control handler held off: a console mode switched
// and switched back inside it is never left switched by Ctrl+C, Ctrl+Break
// or closing the window, which wait until it is done.
void without_control_events(const std::function<void()>& change);

}  // namespace ragozo::windows
