/*
 * Writes the final report, reports a failed write on standard error, and ends the process.
 */
#include "runtime/posix/process_exit.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/posix/fd_io.hpp"

namespace ragozo::posix {

void exit_with_report(std::string_view report, int status, int write_error) {
  if (!report.empty()) {
    const int failed = write_all(STDOUT_FILENO, report);
    // An earlier write error wins over one from writing the report.
    write_error = write_error != 0 ? write_error : failed;
  }
  if (write_error != 0) {
    write_message(std::string("write error: ") + std::strerror(write_error));
    status = status == 0 ? 1 : status;
  }
  // _Exit skips stdio's own flushing, so the streams are flushed here first.
  std::fflush(nullptr);
  std::_Exit(status);
}

void write_message(std::string_view message) {
  write_all(STDERR_FILENO, "ragozo: " + std::string(message) + "\n");
}

}  // namespace ragozo::posix
