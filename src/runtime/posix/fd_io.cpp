/*
 * Thin wrappers over read, write, poll and lseek that turn errno into results the callers switch
 * on. write_all waits out non-blocking descriptors with poll instead of spinning.
 */
#include "runtime/posix/fd_io.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ragozo::posix {

namespace {

void wait_for(int fd, short events) {
  pollfd watched{fd, events, 0};
  ::poll(&watched, 1, -1);
}

}  // namespace

ReadResult read_some(int fd, std::span<char> buffer, std::size_t& got) {
  const ssize_t result = ::read(fd, buffer.data(), buffer.size());
  if (result > 0) {
    got = static_cast<std::size_t>(result);
    return ReadResult::kData;
  }
  if (result < 0 && errno == EINTR) {
    return ReadResult::kInterrupted;
  }
  // EAGAIN comes only from a non-blocking descriptor with nothing yet. Zero bytes and every other
  // error count as kEnd.
  if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    return ReadResult::kNotReady;
  }
  return ReadResult::kEnd;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        wait_for(fd, POLLOUT);
        continue;
      }
      // Returns the errno of the first write that fails, or 0 once every byte has gone.
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

ReadResult read_one_byte(int fd, unsigned char& byte) {
  std::size_t got = 0;
  return read_some(fd, {reinterpret_cast<char*>(&byte), 1}, got);
}

ReadResult take_line_feed_if_waiting(int fd) {
  pollfd watched{fd, POLLIN, 0};
  // A zero timeout makes this a check only: with no byte waiting it returns without blocking.
  if (::poll(&watched, 1, 0) <= 0 || (watched.revents & POLLIN) == 0) {
    return ReadResult::kNotReady;
  }
  unsigned char byte = 0;
  // On a socket, MSG_PEEK looks at the byte without taking it. Any other descriptor fails with
  // ENOTSOCK and falls through to a real read of one byte.
  const ssize_t peeked = ::recv(fd, &byte, 1, MSG_PEEK);
  if (peeked == 0 || (peeked == 1 && byte != '\n')) {
    return ReadResult::kNotReady;
  }
  if (peeked < 0 && errno != ENOTSOCK) {
    return ReadResult::kEnd;
  }
  const ReadResult read = read_one_byte(fd, byte);
  return read == ReadResult::kData && byte != '\n' ? ReadResult::kNotReady : read;
}

void wait_for_input(int fd) {
  wait_for(fd, POLLIN);
}

bool is_seekable_file(int fd) {
  struct stat info {};
  // Only a regular file whose offset can move allows reading ahead and seeking back over what was
  // not used.
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::lseek(fd, 0, SEEK_CUR) >= 0;
}

void seek_back(int fd, std::size_t count) {
  // A count of zero makes no system call.
  if (count > 0) {
    ::lseek(fd, -static_cast<off_t>(count), SEEK_CUR);
  }
}

}  // namespace ragozo::posix
