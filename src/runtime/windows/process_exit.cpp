/*
 * Ends the process after writing the report to standard output. A write error, earlier or from the
 * report itself, is described on standard error and forces a failure status.
 */
#include "runtime/windows/process_exit.hpp"

#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "runtime/windows/handle_io.hpp"

namespace ragozo::windows {

namespace {

std::string system_message(unsigned long error) {
  std::array<char, 256> text{};
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     text.data(), static_cast<DWORD>(text.size()), nullptr);
  std::string message(text.data(), length);
  // Strips the line break, spaces and final period a system message ends with; with no text left
  // the number stands alone, so error 5 without a message gives "error 5".
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(error) : message;
}

}  // namespace

void exit_with_report(std::string_view report, int status, unsigned long write_error) {
  // On a console the report starts at the cursor: the row below the last
  // line written.
  if (!report.empty()) {
    const unsigned long failed = write_all(GetStdHandle(STD_OUTPUT_HANDLE), report);
    // An earlier write error is kept over one from writing the report.
    write_error = write_error != 0 ? write_error : failed;
  }
  if (write_error != 0) {
    write_all(GetStdHandle(STD_ERROR_HANDLE),
              "ragozo: write error: " + system_message(write_error) + "\r\n");
    // A write error never ends with status 0: a failure status passed in is kept, and 0 becomes 1.
    status = status == 0 ? 1 : status;
  }
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace ragozo::windows
