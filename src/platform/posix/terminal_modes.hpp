// The terminal's modes: saved once, switched to non-canonical input without
// echo while the program reads keys, and put back on every way out. The
// signal handlers (terminal_signals.hpp) put them back too, through the
// functions of signal_safe.
#pragma once

#include <optional>

namespace ragozo::posix {

class TerminalModes {
 public:
  // Saves the modes of the terminal on fd. Only one instance may exist at a
  // time: the signal handlers serve it.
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
  [[nodiscard]] std::optional<unsigned char> erase_character() const;
};

// What a signal handler may do with the modes; each does nothing unless the
// reading mode is on.
namespace signal_safe {
void put_back_saved_modes();
// The same, only while the process group is in the terminal's foreground.
void put_back_saved_modes_from_foreground();
void enter_reading_mode_again();
void discard_typed_ahead();
}  // namespace signal_safe

}  // namespace ragozo::posix
