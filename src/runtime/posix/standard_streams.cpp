#include "runtime/posix/standard_streams.hpp"

#include <unistd.h>

#include "runtime/posix/fd_io.hpp"
#include "runtime/posix/process_exit.hpp"

namespace ragozo::posix {

int StandardStreams::read_byte() {
  for (;;) {
    unsigned char byte = 0;
    switch (posix::read_byte(STDIN_FILENO, byte)) {
      case ReadResult::kByte:
        return byte;
      case ReadResult::kEnd:
        return -1;
      case ReadResult::kInterrupted:
        break;
      case ReadResult::kNotReady:  // non-blocking input: nothing yet
        wait_readable(STDIN_FILENO);
        break;
    }
  }
}

void StandardStreams::write_text(std::string_view cp852) {
  const int failed = write_all(STDOUT_FILENO, codec_.encode(cp852));
  write_error_ = write_error_ != 0 ? write_error_ : failed;
}

void StandardStreams::end(std::string_view report, int status) {
  exit_with_report(report, status, write_error_);
}

}  // namespace ragozo::posix
