// The terminal on the web page as the interactive console's device: the
// bytes the terminal delivers are decoded into keys, screen operations are
// written to it as control sequences, and its width is its column count. A
// page has no modes to switch: the terminal echoes nothing by itself and
// keeps what is typed until the program asks for it.
#pragma once

#include <deque>

#include "runtime/console_device.hpp"
#include "runtime/cp852_codec.hpp"
#include "runtime/vt/key_decoder.hpp"
#include "runtime/vt/renderer.hpp"

namespace ragozo::web {

class TerminalDevice final : public ConsoleDevice {
 public:
  explicit TerminalDevice(Cp852Codec codec);
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;
  TerminalDevice(TerminalDevice&&) = delete;
  TerminalDevice& operator=(TerminalDevice&&) = delete;
  ~TerminalDevice() override = default;

  void draw(const ScreenOps& ops) override;
  [[nodiscard]] int width() override;
  void begin_input() override {}
  void end_input() override {}
  // The page's input never ends: there is no kEnd.
  InputEvent next_event() override;
  // The report goes into the terminal below the last row written, where a
  // terminal shows what the program writes to standard output.
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  Cp852Codec codec_;
  KeyDecoder decoder_;
  VtRenderer renderer_;
  std::deque<Key> decoded_;
};

}  // namespace ragozo::web
