/*
 * Drives the dialogue from piped or file input. Writes collect in code page 852 and are sent at
 * each line end and before every read, so a prompt is shown before its answer is awaited.
 */
#include "runtime/windows/scripted_console.hpp"

#include <cstdio>

#include "runtime/windows/handle_io.hpp"

namespace ragozo::windows {

ScriptedConsole::ScriptedConsole(HANDLE input, HANDLE output, WideCp852 cp852)
    : input_(input),
      output_(output),
      output_is_console_(is_console(output)),
      cp852_(std::move(cp852)),
      codec_(cp852_.utf8_codec()),
      lines_(codec_, kLineCapacity, [this] { return read_byte(); }) {}

int ScriptedConsole::read_byte() {
  if (ended_) {
    return -1;
  }
  const int byte = windows::read_byte(input_);
  // Once a read fails or reaches the end, ended_ keeps every later call at -1 without touching the
  // handle again.
  ended_ = byte < 0;
  return byte;
}

void ScriptedConsole::flush() {
  if (output_is_console_) {
    const std::wstring wide = cp852_.widen(unwritten_);
    DWORD written = 0;
    WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    write_all(output_, codec_.encode(unwritten_));
  }
  unwritten_.clear();
}

void ScriptedConsole::write(std::string_view text) {
  unwritten_ += text;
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
  // The key wait takes one byte of input, or nothing once input has ended.
  read_byte();
}

void ScriptedConsole::fail(std::string_view report, int status) {
  flush();
  write_all(GetStdHandle(STD_OUTPUT_HANDLE), report);
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace ragozo::windows
