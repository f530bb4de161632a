// The records of the console input as the events the interactive console
// waits for: key events decoded into keys (a held key repeated as often as
// its record says), and each window-size event as a resize. No Windows
// headers: the console input is behind an interface, so this holds no I/O.
#pragma once

#include <cstdint>
#include <optional>

#include "core/port/deadline.hpp"
#include "core/port/key.hpp"
#include "core/port/port.hpp"
#include "platform/windows/key_events.hpp"
#include "platform/windows/wide_cp852.hpp"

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
  // none came by the deadline (or the input fails). Once the deadline has
  // come, it only looks.
  virtual std::optional<InputRecord> peek(TimePoint deadline) = 0;
};

// The console's value for a wait without end (INFINITE).
inline constexpr std::uint32_t kWaitWithoutEnd = 0xFFFFFFFF;
// The milliseconds a console wait takes from `now` to reach the deadline:
// rounded up, 0 once it has come, and never kWaitWithoutEnd.
std::uint32_t wait_milliseconds(TimePoint deadline, TimePoint now);

class ConsoleEvents {
 public:
  ConsoleEvents(InputRecords& records, const WideCp852& cp852);

  // The next key or resize; kTimedOut when none came by the deadline, when
  // there is one. kEnd when the input fails, and from then on.
  InputEvent next(Deadline deadline);

 private:
  InputRecords& records_;
  const WideCp852& cp852_;
  Key repeated_;          // a held key still to be repeated
  unsigned repeats_ = 0;  // how often
  bool ended_ = false;
};

}  // namespace ragozo::windows
