/*
 * Node's standard streams through host calls. Texts are encoded to UTF-8 by codec_, the first
 * failed write is kept, and end() reports that failure before the program exits.
 */
#include "runtime/web/standard_streams.hpp"

#include <cstring>
#include <string>

#include "runtime/web/host.hpp"

namespace ragozo::web {

int StandardStreams::read_byte() {
  return host::read_stdin_byte();
}

void StandardStreams::write_text(std::string_view cp852) {
  const int failed = host::write_stdout(codec_.encode(cp852));
  // Only the first failure is kept; later ones do not overwrite it.
  write_error_ = write_error_ != 0 ? write_error_ : failed;
}

void StandardStreams::end(std::string_view report, int status) {
  if (!report.empty()) {
    const int failed = host::write_stdout(report);
    write_error_ = write_error_ != 0 ? write_error_ : failed;
  }
  if (write_error_ != 0) {
    host::write_stderr(std::string("ragozo: write error: ") + std::strerror(write_error_) + "\n");
    // A nonzero status from the caller stays; only 0 becomes 1.
    status = status == 0 ? 1 : status;
  }
  host::exit_program(status);
}

}  // namespace ragozo::web
