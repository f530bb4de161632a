// The terminal's events as the interactive console takes them. A drag of the
// window's edge resizes it many times over: a burst of resizes is reported
// once, when the size has stayed as it is for kResizePause, so that the
// window is drawn again once; the event that ended the burst comes next.
#pragma once

#include <chrono>
#include <optional>

#include "core/port/deadline.hpp"
#include "core/port/port.hpp"

namespace ragozo {

inline constexpr std::chrono::milliseconds kResizePause{40};

class TerminalEvents {
 public:
  // clock: what the resize pause is measured by.
  explicit TerminalEvents(TerminalPort& terminal, const Clock& clock = real_clock())
      : terminal_(terminal), clock_(clock) {}

  // Blocks, without using the CPU, until something happens.
  InputEvent next();

 private:
  TerminalPort& terminal_;
  const Clock& clock_;
  std::optional<InputEvent> held_;  // the event that ended a burst of resizes
};

}  // namespace ragozo
