// The Windows console window as the interactive console's port: key events
// of the console input are decoded into keys, screen operations are drawn in
// the window through the console output functions, the width is the
// window's, and the input mode is set for reading and restored on every way
// out. Texts go through the wide-character functions, so the letters are
// right whatever code page the console has; no code page or colour changes.
#pragma once

#include <windows.h>

#include "core/port/port.hpp"
#include "platform/windows/console_events.hpp"
#include "platform/windows/console_input.hpp"
#include "platform/windows/console_screen.hpp"
#include "platform/windows/input_mode.hpp"
#include "platform/windows/wide_cp852.hpp"
#include "platform/windows/window_text.hpp"

namespace ragozo::windows {

class WindowDevice final : public TerminalPort {
 public:
  // input: the console input buffer; output: a console screen buffer,
  // closed at the end when owned. The window visible now is the one drawn in.
  WindowDevice(HANDLE input, HANDLE output, bool owns_output);
  ~WindowDevice() override;
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;
  WindowDevice(WindowDevice&&) = delete;
  WindowDevice& operator=(WindowDevice&&) = delete;

  // Drawing in the window through the console functions fails only with
  // the console itself; nothing to report.
  OsError draw(const ScreenOps& ops) override {
    text_.render(ops);
    return 0;
  }
  [[nodiscard]] int width() override { return text_.window().width(); }
  [[nodiscard]] int height() override { return text_.window().bottom - text_.window().top + 1; }
  void enter_reading() override { mode_.enter_reading(); }
  void leave_reading() override { mode_.restore(); }
  InputEvent next_event(Deadline deadline) override;
  // Ctrl+Z, shown as "^Z", then Enter, as in the console's own line input.
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {"^Z"}; }

 private:
  HANDLE output_;
  bool owns_output_;
  const WideCp852& cp852_;
  ConsoleScreen screen_;
  WindowText text_;
  InputMode mode_;
  ConsoleInput input_;
  ConsoleEvents events_;
};

}  // namespace ragozo::windows
