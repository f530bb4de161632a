#include "runtime/windows/console_events.hpp"

namespace ragozo::windows {

ConsoleEvents::ConsoleEvents(InputRecords& records, const WideCp852& cp852)
    : records_(records), cp852_(cp852) {}

// Takes the size events that follow within the pause, so that a drag of the
// window's edge is drawn once; any other record ends the wait and stays.
void ConsoleEvents::await_resize_pause() {
  for (;;) {
    const std::optional<InputRecord> next = records_.peek(kResizePauseMs);
    if (!next || next->kind != InputRecord::Kind::kWindowSize || !records_.take()) {
      return;
    }
  }
}

InputEvent ConsoleEvents::next() {
  if (repeats_ > 0) {
    --repeats_;
    return {InputEvent::Kind::kKey, repeated_};
  }
  while (!ended_) {
    const std::optional<InputRecord> record = records_.take();
    if (!record) {
      ended_ = true;
      break;
    }
    if (record->kind == InputRecord::Kind::kWindowSize) {
      await_resize_pause();
      return {InputEvent::Kind::kResized, {}};
    }
    if (record->kind != InputRecord::Kind::kKey) {
      continue;
    }
    const auto key = decode_key(record->key, cp852_);
    if (key) {
      repeated_ = *key;
      repeats_ = record->repeats > 1 ? record->repeats - 1U : 0U;
      return {InputEvent::Kind::kKey, *key};
    }
  }
  return {};
}

}  // namespace ragozo::windows
