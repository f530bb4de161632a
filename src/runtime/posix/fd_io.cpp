#include "runtime/posix/fd_io.hpp"

#include <unistd.h>

#include <cerrno>

namespace ragozo::posix {

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

ReadResult read_byte(int fd, unsigned char& byte) {
  const ssize_t got = ::read(fd, &byte, 1);
  if (got == 1) {
    return ReadResult::kByte;
  }
  if (got < 0 && errno == EINTR) {
    return ReadResult::kInterrupted;
  }
  return ReadResult::kEnd;
}

}  // namespace ragozo::posix
