/*
 * Turns console input records into events. Key records go through decode_key. A record repeated n
 * times gives n events: the first now, the rest from repeated_ and repeats_ on later calls, before
 * any new record is read. Once take() fails, ended_ stays set and every later call returns the
 * default event.
 */
#include "runtime/windows/console_events.hpp"

#include "runtime/deadline.hpp"

namespace ragozo::windows {

ConsoleEvents::ConsoleEvents(InputRecords& records, const WideCp852& cp852)
    : records_(records), cp852_(cp852) {}

InputEvent ConsoleEvents::next(int timeout_ms) {
  const Deadline deadline(timeout_ms);
  // Pending repeats are served at once, without touching the input or the deadline.
  if (repeats_ > 0) {
    --repeats_;
    return {InputEvent::Kind::kKey, repeated_};
  }
  while (!ended_) {
    // A record that is there is taken at once, whatever time is left.
    if (timeout_ms >= 0 && !records_.peek(deadline.left_ms())) {
      return {InputEvent::Kind::kTimedOut, {}};
    }
    const std::optional<InputRecord> record = records_.take();
    if (!record) {
      ended_ = true;
      break;
    }
    if (record->kind == InputRecord::Kind::kWindowSize) {
      return {InputEvent::Kind::kResized, {}};
    }
    if (record->kind != InputRecord::Kind::kKey) {
      continue;
    }
    const auto key = decode_key(record->key, cp852_);
    // Records that decode_key gives no key for are skipped, and the loop reads the next one.
    if (key) {
      repeated_ = *key;
      // E.g. repeats = 3: this call returns the key and repeats_ becomes 2, served by the next two
      // calls.
      repeats_ = record->repeats > 1 ? record->repeats - 1U : 0U;
      return {InputEvent::Kind::kKey, *key};
    }
  }
  return {};
}

}  // namespace ragozo::windows
