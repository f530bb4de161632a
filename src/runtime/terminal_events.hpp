// The terminal's events as the interactive console takes them. A drag of the
// window's edge resizes it many times over: a burst of resizes is reported
// once, when the size has stayed as it is for kResizePauseMs, so that the
// window is drawn again once; the event that ended the burst comes next.
#pragma once

#include <optional>

#include "runtime/port.hpp"

namespace ragozo {

inline constexpr int kResizePauseMs = 40;

class TerminalEvents {
 public:
  explicit TerminalEvents(TerminalPort& terminal) : terminal_(terminal) {}

  // Blocks, without using the CPU, until something happens.
  InputEvent next();

 private:
  TerminalPort& terminal_;
  std::optional<InputEvent> held_;  // the event that ended a burst of resizes
};

}  // namespace ragozo
