/*
 * Reports a burst of resizes once, after kResizePause passes without another; an event that ends
 * the burst is held for the next call.
 */
#include "core/console/terminal_events.hpp"

namespace ragozo {

InputEvent TerminalEvents::next() {
  if (held_) {
    const InputEvent event = *held_;
    held_.reset();
    return event;
  }
  const InputEvent event = terminal_.next_event(std::nullopt);
  if (event.kind != InputEvent::Kind::kResized) {
    return event;
  }
  const int first_width = terminal_.width();
  width_changed_ = false;
  for (;;) {
    // The deadline is recomputed per event, so each resize restarts the pause.
    const InputEvent after = terminal_.next_event(clock_.now() + kResizePause);
    if (after.kind == InputEvent::Kind::kResized) {
      width_changed_ = width_changed_ || terminal_.width() != first_width;
      continue;
    }
    if (after.kind != InputEvent::Kind::kTimedOut) {
      held_ = after;
    }
    return event;
  }
}

}  // namespace ragozo
