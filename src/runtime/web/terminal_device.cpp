#include "runtime/web/terminal_device.hpp"

#include <variant>

#include "runtime/web/host.hpp"

namespace ragozo::web {

TerminalDevice::TerminalDevice(Cp852Codec codec)
    : codec_(codec), decoder_(codec_), renderer_(codec_) {}

OsError TerminalDevice::draw(const ScreenOps& ops) {
  host::terminal_write(renderer_.render(ops));
  return 0;
}

int TerminalDevice::width() {
  const int columns = host::terminal_columns();
  return columns > 0 ? columns : kFallbackWidth;
}

int TerminalDevice::height() {
  return host::terminal_rows();
}

InputEvent TerminalDevice::next_event() {
  while (decoded_.empty()) {
    const host::TerminalInput input = host::wait_terminal_input();
    if (std::holds_alternative<host::Resized>(input)) {
      return {InputEvent::Kind::kResized, {}};
    }
    for (const Key& key : decoder_.feed_piece(std::get<std::string>(input))) {
      decoded_.push_back(key);
    }
  }
  const Key key = decoded_.front();
  decoded_.pop_front();
  return {InputEvent::Kind::kKey, key};
}

}  // namespace ragozo::web
