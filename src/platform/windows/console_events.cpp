/*
 * Turns console records into events: key records become keys, served again per their repeat count,
 * size records become resizes, others are skipped, and a failed take ends input.
 */
#include "platform/windows/console_events.hpp"

#include <algorithm>
#include <chrono>

namespace ragozo::windows {

std::uint32_t wait_milliseconds(TimePoint deadline, TimePoint now) {
  const auto left = time_until<std::chrono::milliseconds>(deadline, now);
  // Capped below kWaitWithoutEnd, so a far deadline never waits forever.
  return static_cast<std::uint32_t>(std::min<long long>(left.count(), kWaitWithoutEnd - 1));
}

ConsoleEvents::ConsoleEvents(InputRecords& records, const WideCp852& cp852)
    : records_(records), cp852_(cp852) {}

InputEvent ConsoleEvents::next(Deadline deadline) {
  if (repeats_ > 0) {
    --repeats_;
    return {InputEvent::Kind::kKey, repeated_};
  }
  while (!ended_) {
    // A record that is there is taken at once, whatever time is left.
    if (deadline && !records_.peek(*deadline)) {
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
    if (key) {
      repeated_ = *key;
      // Repeats 3 gives the key now and twice more from repeats_; 0 or 1 gives it once.
      repeats_ = record->repeats > 1 ? record->repeats - 1U : 0U;
      return {InputEvent::Kind::kKey, *key};
    }
  }
  // Reached only after the input failed, on this and every later call.
  return {};
}

}  // namespace ragozo::windows
