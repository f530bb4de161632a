// The Windows console window as the interactive console's device: key events
// of the console input are decoded into keys, screen operations are drawn in
// the window through the console output functions, the width is the
// window's, and the input mode is set for reading and restored on every way
// out. Texts go through the wide-character functions, so the letters are
// right whatever code page the console has; no code page or colour changes.
#pragma once

#include <windows.h>

#include "runtime/console_device.hpp"
#include "runtime/windows/console_screen.hpp"
#include "runtime/windows/input_mode.hpp"
#include "runtime/windows/key_events.hpp"
#include "runtime/windows/wide_cp852.hpp"
#include "runtime/windows/window_text.hpp"

namespace ragozo::windows {

class WindowDevice final : public ConsoleDevice {
 public:
  // input: the console input buffer; output: a console screen buffer,
  // closed at the end when owned. The window visible now is the one drawn in.
  WindowDevice(HANDLE input, HANDLE output, bool owns_output);
  ~WindowDevice() override;
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;
  WindowDevice(WindowDevice&&) = delete;
  WindowDevice& operator=(WindowDevice&&) = delete;

  void draw(const ScreenOps& ops) override { text_.render(ops); }
  [[nodiscard]] int width() override { return text_.window().width(); }
  void begin_input() override { mode_.enter_reading(); }
  void end_input() override { mode_.restore(); }
  InputEvent next_event() override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  HANDLE input_;
  HANDLE output_;
  bool owns_output_;
  const WideCp852& cp852_;
  ConsoleScreen screen_;
  WindowText text_;
  InputMode mode_;
  Key repeated_;          // a held key still to be repeated
  unsigned repeats_ = 0;  // how often
  bool ended_ = false;
};

}  // namespace ragozo::windows
