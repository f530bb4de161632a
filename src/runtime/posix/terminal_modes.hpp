// The terminal's modes: saved once, switched to non-canonical input without
// echo while the program reads keys, and restored on every way out. Signals
// that end or stop the process restore the modes first and then take their
// default action; after a stop the reading mode comes back. A change of the
// window's size is noted for the reader.
#pragma once

#include <termios.h>

#include <optional>

#include "runtime/posix/fd_io.hpp"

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
  // Applies the reading mode again if it is on and the process is in the
  // terminal's foreground: after a stop that was continued in the
  // background.
  void take_up_reading();
  // The erase character of the saved modes (`stty erase`), if one is set.
  [[nodiscard]] static std::optional<unsigned char> erase_character();
  // Blocks until fd has input (or has hung up), a signal came, or the time
  // is over (a negative time waits without end). Window size changes are
  // taken only here.
  static WaitResult wait_readable(int fd, int timeout_ms);
  // True once after the process was stopped and continued.
  static bool take_resumed();
  // True once after the window's size changed.
  static bool take_resized();
};

}  // namespace ragozo::posix
