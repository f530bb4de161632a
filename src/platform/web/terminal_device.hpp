// The terminal on the web page as the interactive console's port: the
// bytes the terminal delivers are decoded into keys, screen operations are
// written to it as control sequences, and its width is its column count. A
// page has no modes to switch: the terminal echoes nothing by itself and
// keeps what is typed until the program asks for it.
#pragma once

#include <deque>
#include <string>

#include "core/port/port.hpp"
#include "core/text/cp852_codec.hpp"
#include "vt/key_decoder.hpp"
#include "vt/renderer.hpp"

namespace ragozo::web {

class TerminalDevice final : public TerminalPort {
 public:
  explicit TerminalDevice(Cp852Codec codec);
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;
  TerminalDevice(TerminalDevice&&) = delete;
  TerminalDevice& operator=(TerminalDevice&&) = delete;
  ~TerminalDevice() override = default;

  OsError draw(const ScreenOps& ops) override;
  [[nodiscard]] int width() override;
  [[nodiscard]] int height() override;
  void enter_reading() override {}
  void leave_reading() override {}
  // The page's input never ends: there is no kEnd.
  InputEvent next_event(Deadline deadline) override;
  // Ctrl+D, as on a terminal.
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

 private:
  void take_keys(const std::string& piece);

  Cp852Codec codec_;
  KeyDecoder decoder_;
  VtRenderer renderer_;
  std::deque<Key> decoded_;
};

}  // namespace ragozo::web
