// The terminal's events as the interactive console takes them. A drag of the
// window's edge resizes it many times over: a burst of resizes is reported
// once, when the size has stayed as it is for kResizePause, so that the
// window is drawn again once; the event that ended the burst comes next.
// A burst that ends at the width it started from still changed the width on
// its way: terminals that cut rows instead of reflowing them (xterm) lost
// what was cut, so the window must be drawn again all the same.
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
  // Whether the window's width changed between the resizes of the burst
  // last reported.
  [[nodiscard]] bool width_changed_in_burst() const { return width_changed_; }

 private:
  TerminalPort& terminal_;
  const Clock& clock_;
  std::optional<InputEvent> held_;  // the event that ended a burst of resizes
  bool width_changed_ = false;
};

}  // namespace ragozo
