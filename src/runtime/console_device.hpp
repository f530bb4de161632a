// What a platform gives the shared interactive console: the window to draw
// on, the keys typed at it, and its modes. Each back end only decodes its raw
// input into keys, renders screen operations, reads the window's width and
// switches its modes; the answer line's rules, the read-line loop, the key
// wait and the order of the exit are shared.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/key.hpp"
#include "runtime/screen_ops.hpp"

namespace ragozo {

// What happened at the console while the program waited for input.
struct InputEvent {
  enum class Kind : std::uint8_t {
    kKey,      // a key was pressed: `key`
    kResized,  // the window's width changed
    kResumed,  // the program was stopped and continued; others may have drawn
    kEnd,      // no more input will come (end of input, hangup)
  };
  Kind kind = Kind::kEnd;
  Key key;
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Renders the operations on the window.
  virtual void draw(const ScreenOps& ops) = 0;
  // The window's width in cells now; 0 for a terminal without cursor
  // control, where nothing is known to wrap and the cursor only moves back
  // within its row.
  [[nodiscard]] virtual int width() = 0;

  // Switches the console to reading single keys without echo, keeping keys
  // typed ahead; end_input() puts back the modes it had before. The
  // interactive console begins at its first read and keeps the mode to the
  // end of the dialogue, where end() puts the modes back.
  virtual void begin_input() = 0;
  virtual void end_input() = 0;
  // Blocks, without using the CPU, until something happens. After kEnd every
  // call gives kEnd again.
  virtual InputEvent next_event() = 0;

  // Puts back the console's modes, writes the report (if any) to standard
  // output and ends the process, as Console::end() describes.
  [[noreturn]] virtual void end(std::string_view report, int status) = 0;
};

}  // namespace ragozo
