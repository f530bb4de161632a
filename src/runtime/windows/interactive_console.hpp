// The console when standard input is a Windows console: key events are read
// from the console input, the dialogue and the echo are drawn in the window
// that was visible at start.
//
// No console mode, code page or colour is changed: keys come as raw input
// records, which need no mode of their own, and all text goes through the
// wide-character functions. So every way out, the error stop and Ctrl+C or
// Ctrl+Break (left to the system, whose processed input stays as it was),
// leaves the console as it found it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "runtime/console.hpp"
#include "runtime/windows/console_screen.hpp"
#include "runtime/windows/key_events.hpp"
#include "runtime/windows/wide_cp852.hpp"
#include "runtime/windows/window_text.hpp"

namespace ragozo::windows {

class InteractiveConsole final : public Console {
 public:
  // input: the console input buffer; output: the console screen buffer,
  // closed at the end when owned.
  InteractiveConsole(HANDLE input, HANDLE output, bool owns_output, WideCp852 cp852);
  ~InteractiveConsole() override;
  InteractiveConsole(const InteractiveConsole&) = delete;
  InteractiveConsole& operator=(const InteractiveConsole&) = delete;
  InteractiveConsole(InteractiveConsole&&) = delete;
  InteractiveConsole& operator=(InteractiveConsole&&) = delete;

  void clear() override;
  void write(std::string_view text) override;
  void line_end() override;
  std::optional<std::string> read_line() override;
  void wait_key() override;
  [[noreturn]] void fail(std::string_view report, int status) override;

 private:
  // The next key event, one per repetition of a held key; std::nullopt when
  // the console input can no longer be read. Blocks without using the CPU.
  std::optional<KeyEvent> next_key_event();

  HANDLE input_;
  HANDLE output_;
  bool owns_output_;
  WideCp852 cp852_;
  ConsoleScreen screen_;
  WindowText text_;
  KeyEvent repeated_;     // a held key's event still to be repeated
  unsigned repeats_ = 0;  // how often
};

}  // namespace ragozo::windows
