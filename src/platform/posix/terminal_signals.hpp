// The signals of a program reading a terminal. Those that end or stop the
// process put the terminal's modes back first and then take their default
// action; after a stop the reading mode comes back. A continue after a stop
// and a change of the window's size are noted for the reader, and a change
// of size is taken only while it waits for input (input_wait.hpp).
#pragma once

#include <csignal>

namespace ragozo::posix {

class TerminalSignals {
 public:
  // Installs the handlers. Only one instance may exist at a time.
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;
  TerminalSignals(TerminalSignals&&) = delete;
  TerminalSignals& operator=(TerminalSignals&&) = delete;

  // True once after the process was stopped and continued.
  static bool take_resumed();
  // True once after the window's size changed.
  static bool take_resized();
  // The signal mask while waiting for input: the one from before, with the
  // window size signal let through.
  static sigset_t wait_mask();
};

}  // namespace ragozo::posix
