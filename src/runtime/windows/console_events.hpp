// The records of the console input as the events the interactive console
// waits for: key events decoded into keys (a held key repeated as often as
// its record says), and each window-size event as a resize. No Windows
// headers: the console input is behind an interface, so this holds no I/O.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/key.hpp"
#include "runtime/port.hpp"
#include "runtime/windows/key_events.hpp"
#include "runtime/windows/wide_cp852.hpp"

namespace ragozo::windows {

// A record of the console input, as much of it as the console uses.
struct InputRecord {
  enum class Kind : std::uint8_t {
    kKey,         // a key event: `key`, repeated `repeats` times
    kWindowSize,  // the screen buffer's or the window's size changed
    kOther,       // focus, menu and mouse events
  };
  Kind kind = Kind::kOther;
  KeyEvent key;
  unsigned repeats = 1;
};

// The console input buffer.
class InputRecords {
 public:
  virtual ~InputRecords() = default;
  // Waits for the next record and takes it; std::nullopt when the input
  // fails.
  virtual std::optional<InputRecord> take() = 0;
  // The next record, left in the input, once there is one; std::nullopt when
  // none came within `milliseconds` (or the input fails).
  virtual std::optional<InputRecord> peek(int milliseconds) = 0;
};

class ConsoleEvents {
 public:
  ConsoleEvents(InputRecords& records, const WideCp852& cp852);

  // The next key or resize; kTimedOut when none came within `timeout_ms`
  // (when it is not negative). kEnd when the input fails, and from then on.
  InputEvent next(int timeout_ms);

 private:
  InputRecords& records_;
  const WideCp852& cp852_;
  Key repeated_;          // a held key still to be repeated
  unsigned repeats_ = 0;  // how often
  bool ended_ = false;
};

}  // namespace ragozo::windows
