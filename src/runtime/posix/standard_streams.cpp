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
    }
  }
}

void StandardStreams::write_text(std::string_view cp852) {
  write_all(STDOUT_FILENO, codec_.encode(cp852));
}

void StandardStreams::exit_with_report(std::string_view report, int status) {
  posix::exit_with_report(report, status);
}

}  // namespace ragozo::posix
