#include "core/console/scripted_console.hpp"

namespace ragozo {

ScriptedConsole::ScriptedConsole(Cp852Codec codec, std::unique_ptr<ProcessPort> process)
    : codec_(codec),
      process_(std::move(process)),
      lines_(codec_, kLineCapacity, [this] { return next_input_byte(); }) {}

int ScriptedConsole::next_input_byte() {
  if (ended_) {
    return -1;
  }
  const int byte = process_->read_input();
  ended_ = byte < 0;
  return byte;
}

void ScriptedConsole::flush() {
  if (!unwritten_.empty()) {
    write_errors_.note(process_->write_output(codec_.encode(unwritten_)));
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
    process_->take_waiting_line_feed();
  }
  end_process(*process_, report, status, write_errors_);
}

}  // namespace ragozo
