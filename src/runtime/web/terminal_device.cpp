/*
 * The page's terminal as a console device. Pieces of input from the host are decoded into keys
 * queued in decoded_, and next_event hands them out one at a time, waiting on the host only when
 * the queue is empty. A resize is reported only after the input has stayed quiet for
 * kResizePauseMs, so a burst of resizes gives one event.
 */
#include "runtime/web/terminal_device.hpp"

#include <string>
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
  // A terminal reporting 0 columns gets kFallbackWidth.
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

// Takes the resizes that follow within the pause, so that a drag of the
// window's edge is drawn once; typed input ends the wait and is kept.
void TerminalDevice::await_resize_pause() {
  for (;;) {
    const host::TerminalInput input = host::wait_terminal_input(kResizePauseMs);
    if (const auto* piece = std::get_if<std::string>(&input)) {
      // Typed input ends the wait; its keys are queued and come out after the resize event.
      take_keys(*piece);
      return;
    }
    // Another resize restarts the wait, so a whole drag is absorbed until a quiet interval or
    // input.
    if (std::holds_alternative<host::TimedOut>(input)) {
      return;
    }
  }
}

InputEvent TerminalDevice::next_event() {
  // Queued keys go out before anything new is waited for; a piece that completes no key leads to
  // another wait.
  while (decoded_.empty()) {
    const host::TerminalInput input = host::wait_terminal_input();
    if (const auto* piece = std::get_if<std::string>(&input)) {
      take_keys(*piece);
    } else if (std::holds_alternative<host::Resized>(input)) {
      await_resize_pause();
      return {InputEvent::Kind::kResized, {}};
    }
  }
  const Key key = decoded_.front();
  decoded_.pop_front();
  return {InputEvent::Kind::kKey, key};
}

}  // namespace ragozo::web
