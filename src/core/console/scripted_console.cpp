#include "core/console/scripted_console.hpp"

namespace ragozo {

ScriptedConsole::ScriptedConsole(Cp852Codec codec, std::unique_ptr<ProcessPort> process)
    : codec_(codec), process_(std::move(process)), lines_(codec_, kLineCapacity, *process_) {}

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
  lines_.take_rest_of_line_end();
  end_process(*process_, report, status, write_errors_);
}

}  // namespace ragozo
