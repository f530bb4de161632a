#include "runtime/windows/standard_streams.hpp"

#include "runtime/cp852_utf8.hpp"
#include "runtime/windows/handle_io.hpp"
#include "runtime/windows/process_exit.hpp"

namespace ragozo::windows {

StandardStreams::StandardStreams(HANDLE input, HANDLE output)
    : input_(input),
      output_(output),
      output_is_console_(is_console(output)),
      cp852_(program_cp852()),
      utf8_(cp852_utf8_table()) {}

int StandardStreams::read_byte() {
  return windows::read_byte(input_);
}

void StandardStreams::take_waiting_line_feed() {
  windows::take_waiting_line_feed(input_);
}

void StandardStreams::write_text(std::string_view cp852) {
  if (output_is_console_) {
    const std::wstring wide = cp852_.widen(cp852);
    DWORD written = 0;
    WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  const unsigned long failed = write_all(output_, utf8_.encode(cp852));
  write_error_ = write_error_ != 0 ? write_error_ : failed;
}

void StandardStreams::end(std::string_view report, int status) {
  exit_with_report(report, status, write_error_);
}

}  // namespace ragozo::windows
