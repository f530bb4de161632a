#include "runtime/posix/standard_streams.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/posix/fd_io.hpp"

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
  write_all(STDOUT_FILENO, report);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
