// The terminal of a POSIX system as the interactive console's port: bytes
// from the terminal are decoded into keys, screen operations are written as
// control sequences, the size comes from the terminal, and the terminal's
// modes are switched for reading and restored on every way out. Each change
// of the window's size is told as it comes; the console takes a burst of
// them as one (terminal_events.hpp).
#pragma once

#include "core/port/port.hpp"
#include "core/text/cp852_codec.hpp"
#include "platform/posix/terminal_keys.hpp"
#include "platform/posix/terminal_modes.hpp"
#include "platform/posix/terminal_signals.hpp"
#include "vt/renderer.hpp"

namespace ragozo::posix {

class TerminalDevice final : public TerminalPort {
 public:
  // in_fd: the terminal the keys come from; out_fd: where the dialogue is
  // drawn, closed at the end unless it is one of the standard streams;
  // terminal: whether it understands cursor control.
  TerminalDevice(int in_fd, int out_fd, Cp852Codec codec, VtRenderer::Terminal terminal);
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;
  TerminalDevice(TerminalDevice&&) = delete;
  TerminalDevice& operator=(TerminalDevice&&) = delete;

  OsError draw(const ScreenOps& ops) override;
  // 0 when the terminal tells no width (a size of 0x0).
  [[nodiscard]] int width() override;
  [[nodiscard]] int height() override;
  // From the locale, taken once at the start.
  [[nodiscard]] const CellWidths& cell_widths() const override { return cell_widths_; }
  void enter_reading() override { modes_.enter_reading(); }
  void leave_reading() override { modes_.restore(); }
  InputEvent next_event(Deadline deadline) override;
  // Ctrl+D.
  [[nodiscard]] EndOfInputConvention end_of_input() const override { return {}; }

 private:
  // Waits, stopped, while another job has the terminal, and takes up the
  // reading mode again; ends the process when the program can never come
  // to the foreground.
  void claim_terminal();

  // The terminal's input as the system gives it: the flags of the signal
  // handlers, the wait for input and its bytes.
  class SystemInput final : public TerminalInput {
   public:
    explicit SystemInput(int fd) : fd_(fd) {}
    bool take_resumed() override;
    bool take_resized() override;
    WaitResult wait(Deadline deadline) override;
    ReadResult read(unsigned char& byte) override;

   private:
    int fd_;
  };

  int in_fd_;
  int out_fd_;
  bool own_out_fd_;
  Cp852Codec codec_;
  TerminalModes modes_;
  TerminalSignals signals_;
  VtRenderer renderer_;
  bool dumb_;
  CellWidths cell_widths_;
  SystemInput input_;
  TerminalKeys keys_;
};

}  // namespace ragozo::posix
