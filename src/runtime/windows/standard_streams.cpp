/*
 * Serves the core's reads and writes through the process's standard handles, taken once at
 * construction. Output bytes are UTF-8, and a console output gets them as UTF-16 because a console
 * is written through its wide functions.
 */
#include "runtime/windows/standard_streams.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "runtime/windows/handle_io.hpp"

namespace ragozo::windows {

StandardStreams::StandardStreams()
    : input_(GetStdHandle(STD_INPUT_HANDLE)),
      output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      output_is_console_(is_console(output_)) {}

int StandardStreams::read_input() {
  return read_handle_byte(input_);
}

OsError StandardStreams::write_output(std::string_view bytes) {
  if (!output_is_console_) {
    return static_cast<OsError>(write_all(output_, bytes));
  }
  // What a console shows is its own business: a failure there is no failed
  // write of the program's output.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                      length);
  DWORD written = 0;
  WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  return 0;
}

OsError StandardStreams::write_error_output(std::string_view bytes) {
  return static_cast<OsError>(write_all(GetStdHandle(STD_ERROR_HANDLE), bytes));
}

std::string StandardStreams::describe(OsError error) const {
  std::array<char, 256> text{};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, static_cast<DWORD>(error), 0, text.data(),
                                      static_cast<DWORD>(text.size()), nullptr);
  std::string message(text.data(), length);
  // Strips the trailing CR LF, spaces and final period of the system's text, and falls back to
  // "error " and the number when nothing is left.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(error) : message;
}

void StandardStreams::exit_process(int status) {
  // The C stdio buffers are flushed before the process ends, so output still buffered there is
  // written.
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace ragozo::windows
