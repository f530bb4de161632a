#include "runtime/scripted_console.hpp"

#include <cstdlib>

namespace ragozo {

ScriptedConsole::ScriptedConsole(Cp852Codec input_codec, std::unique_ptr<ScriptedStreams> streams)
    : codec_(std::move(input_codec)),
      streams_(std::move(streams)),
      lines_(codec_, kLineCapacity, [this] { return read_byte(); }) {}

int ScriptedConsole::read_byte() {
  if (ended_) {
    return -1;
  }
  const int byte = streams_->read_byte();
  ended_ = byte < 0;
  return byte;
}

void ScriptedConsole::flush() {
  if (!unwritten_.empty()) {
    streams_->write_text(unwritten_);
    unwritten_.clear();
  }
}

void ScriptedConsole::line_end() {
  unwritten_ += "\r\n";
  flush();
}

std::optional<std::string> ScriptedConsole::read_line() {
  flush();
  return lines_.read_line();
}

void ScriptedConsole::wait_key() {
  flush();
  lines_.read_key();
}

void ScriptedConsole::end(std::string_view report, int status) {
  flush();
  // The LF of a CR LF line end is part of the line taken last, not input
  // left for the next reader.
  if (lines_.ended_by_cr() && !ended_) {
    streams_->take_waiting_line_feed();
  }
  streams_->end(report, status);
  std::abort();  // not reached: the streams end the process
}

}  // namespace ragozo
