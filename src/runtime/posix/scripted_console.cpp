/*
 * Buffers encoded output until a line end or a read, and reads answers one byte at a time from
 * standard input through ScriptedLines.
 */
#include "runtime/posix/scripted_console.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/posix/fd_io.hpp"

namespace ragozo::posix {

ScriptedConsole::ScriptedConsole(Cp852Codec codec)
    : codec_(std::move(codec)), lines_(codec_, kLineCapacity, [this] { return read_byte(); }) {}

int ScriptedConsole::read_byte() {
  // Interrupted reads are retried. Once input has ended, every later call returns -1 without
  // reading.
  while (!ended_) {
    unsigned char byte = 0;
    switch (posix::read_byte(STDIN_FILENO, byte)) {
      case ReadResult::kByte:
        return byte;
      case ReadResult::kEnd:
        ended_ = true;
        break;
      case ReadResult::kInterrupted:
        break;
    }
  }
  return -1;
}

void ScriptedConsole::flush() {
  write_all(STDOUT_FILENO, unwritten_);
  unwritten_.clear();
}

void ScriptedConsole::write(std::string_view text) {
  unwritten_ += codec_.encode(text);
}

void ScriptedConsole::line_end() {
  unwritten_ += "\r\n";
  flush();
}

std::optional<std::string> ScriptedConsole::read_line() {
  // Pending output is written before each wait, so the question appears before the answer is read.
  flush();
  return lines_.read_line();
}

void ScriptedConsole::wait_key() {
  flush();
  // Waiting for a key uses up one byte of the input.
  read_byte();
}

void ScriptedConsole::fail(std::string_view report, int status) {
  flush();
  write_all(STDOUT_FILENO, report);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
