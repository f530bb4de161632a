// The terminal's modes: saved once, switched to non-canonical input without
// echo while the program reads keys, and restored on every way out. Signals
// that end or stop the process restore the modes first and then take their
// default action; after a stop the reading mode comes back.
#pragma once

#include <termios.h>

namespace ragozo::posix {

class TerminalModes {
 public:
  // Saves the modes of the terminal on fd and installs the signal handlers.
  // Only one instance may exist at a time: the handlers serve it.
  explicit TerminalModes(int fd);
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;
  TerminalModes(TerminalModes&&) = delete;
  TerminalModes& operator=(TerminalModes&&) = delete;

  // Non-canonical, no echo, one byte at a time; signal keys stay on.
  // Pending input is kept.
  void enter_reading();
  // Puts back exactly the saved modes.
  void restore();
  // True once after the process was stopped and continued.
  static bool take_resumed();
};

// Keeps the reading mode for a scope.
class ReadingScope {
 public:
  explicit ReadingScope(TerminalModes& modes) : modes_(modes) { modes_.enter_reading(); }
  ~ReadingScope() { modes_.restore(); }
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;
  ReadingScope(ReadingScope&&) = delete;
  ReadingScope& operator=(ReadingScope&&) = delete;

 private:
  TerminalModes& modes_;
};

}  // namespace ragozo::posix
