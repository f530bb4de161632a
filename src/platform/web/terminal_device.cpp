#include "platform/web/terminal_device.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <variant>

#include "core/port/deadline.hpp"
#include "platform/web/host.hpp"

namespace ragozo::web {

namespace {

// The page's wait takes its time in milliseconds: -1 for a wait without end.
int wait_milliseconds(Deadline deadline) {
  if (!deadline) {
    return -1;
  }
  const auto left = time_until<std::chrono::milliseconds>(*deadline, real_clock().now());
  return static_cast<int>(std::min<long long>(left.count(), std::numeric_limits<int>::max()));
}

}  // namespace

TerminalDevice::TerminalDevice(Cp852Codec codec)
    : codec_(codec), decoder_(codec_), renderer_(codec_) {}

OsError TerminalDevice::draw(const ScreenOps& ops) {
  host::terminal_write(renderer_.render(ops));
  return 0;
}

int TerminalDevice::width() {
  // The page's terminal always has a size; before it has told one, the
  // width of a usual terminal is taken.
  constexpr int kFallbackWidth = 80;
  const int columns = host::terminal_columns();
  return columns > 0 ? columns : kFallbackWidth;
}

int TerminalDevice::height() {
  return host::terminal_rows();
}

void TerminalDevice::take_keys(const std::string& piece) {
  for (const Key& key : decoder_.feed_piece(piece)) {
    decoded_.push_back(key);
  }
}

InputEvent TerminalDevice::next_event(Deadline deadline) {
  while (decoded_.empty()) {
    const host::TerminalInput input = host::wait_terminal_input(wait_milliseconds(deadline));
    if (const auto* piece = std::get_if<std::string>(&input)) {
      take_keys(*piece);
    } else if (std::holds_alternative<host::Resized>(input)) {
      return {InputEvent::Kind::kResized, {}};
    } else {
      return {InputEvent::Kind::kTimedOut, {}};
    }
  }
  const Key key = decoded_.front();
  decoded_.pop_front();
  return {InputEvent::Kind::kKey, key};
}

}  // namespace ragozo::web
