// What a platform gives the core. A back end is one folder that implements
// these two interfaces and open_platform(), with its operating system's
// helpers; the consoles, the order of the exit, the write-error rule, the
// end-of-input conventions and the conversion of texts belong to the core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/console/cell_layout.hpp"
#include "core/port/deadline.hpp"
#include "core/port/key.hpp"
#include "core/port/screen_ops.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo {

// An error number of the platform (errno, a Windows error code); 0 for none.
using OsError = long;

// Standard input, output and error, and the process.
class ProcessPort {
 public:
  virtual ~ProcessPort() = default;

  // The next byte of standard input, or -1 at its end (or when it fails).
  // What has not been taken when the process ends stays for whoever reads
  // standard input next.
  virtual int read_input() = 0;
  // Takes the bytes of standard input up to and including the next CR or LF
  // and gives that line end, or -1 when the input ends first. What follows
  // the line end stays for whoever reads next, as with read_input(). A port
  // that can look ahead passes over the bytes in blocks; this one takes them
  // one by one.
  virtual int pass_over_line() {
    for (;;) {
      const int byte = read_input();
      if (byte < 0 || byte == '\n' || byte == '\r') {
        return byte;
      }
    }
  }
  // Takes the next byte of standard input if it is a line feed that is
  // already there, without waiting for one; any other byte stays for
  // whoever reads next, where the input can leave it there. Where the
  // platform can neither look ahead nor give a byte back, nothing is taken.
  virtual void take_waiting_line_feed() {}
  // Write every byte to standard output or standard error; each gives 0, or
  // the error of the failure that stopped it.
  virtual OsError write_output(std::string_view bytes) = 0;
  virtual OsError write_error_output(std::string_view bytes) = 0;
  // The platform's words for an error, without a full stop or a line end.
  [[nodiscard]] virtual std::string describe(OsError error) const = 0;
  // How a line written to standard error ends.
  [[nodiscard]] virtual std::string_view line_end() const { return "\n"; }
  // Flushes every stream and ends the process with the status.
  [[noreturn]] virtual void exit_process(int status) = 0;
};

// How typed input ends: the end-of-input key on an empty line. Without a
// mark the key ends the input at once (Ctrl+D on a terminal); with one, the
// mark is shown on the line, Enter after it ends the input and Backspace
// takes it back (Ctrl+Z on the Windows console, shown as "^Z").
struct EndOfInputConvention {
  std::string_view mark;
};

// What happened at the terminal while the program waited for input.
struct InputEvent {
  enum class Kind : std::uint8_t {
    kKey,       // a key was pressed: `key`
    kResized,   // the window's size changed
    kResumed,   // the program was stopped and continued; others may have drawn,
                // and the window's size may have changed meanwhile
    kEnd,       // no more input will come (end of input, hangup)
    kTimedOut,  // nothing happened by the deadline the caller gave
  };
  Kind kind = Kind::kEnd;
  Key key;
};

// The terminal, console window or page terminal the answers are typed at.
class TerminalPort {
 public:
  virtual ~TerminalPort() = default;

  // Renders the operations on the window; 0, or the error of a failed write.
  virtual OsError draw(const ScreenOps& ops) = 0;
  // The window's width in cells now; 0 for a terminal without cursor
  // control or one that does not tell its width, where nothing is known to
  // wrap and the cursor only moves back within its row.
  [[nodiscard]] virtual int width() = 0;
  // The window's height in rows now; 0 when it is not known.
  [[nodiscard]] virtual int height() { return 0; }
  // The cells each character takes on this terminal.
  [[nodiscard]] virtual const CellWidths& cell_widths() const { return single_cell_widths(); }
  // Switches to reading single keys without echo, keeping keys typed ahead;
  // leave_reading() puts back the modes the terminal had before. The
  // interactive console enters at its first read and keeps the mode to the
  // end of the dialogue.
  virtual void enter_reading() = 0;
  virtual void leave_reading() = 0;
  // Blocks, without using the CPU, until something happens, or until the
  // deadline when there is one (kTimedOut); once the deadline has come, only
  // what is already there is taken. Each change of the window's size is
  // reported as it comes. After kEnd every call gives kEnd again.
  virtual InputEvent next_event(Deadline deadline) = 0;
  // How the input ends on this terminal.
  [[nodiscard]] virtual EndOfInputConvention end_of_input() const = 0;
};

// What a back end opens when the program starts.
struct Platform {
  std::unique_ptr<ProcessPort> process;
  // None when standard input is no terminal: the answers are then lines of
  // standard input.
  std::unique_ptr<TerminalPort> terminal;
  // The encoding of standard input and output, and of the terminal.
  Cp852Codec codec;
};

// Each back end defines it.
Platform open_platform();

}  // namespace ragozo
