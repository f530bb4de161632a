#include "platform/posix/fd_io.hpp"

#include <fcntl.h>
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

// Looks at the next byte waiting on fd without taking it: 1 when there is
// one, 0 when there is none or none can be looked at now (no descriptor left
// for the probe), -1 when fd cannot be looked into. A socket is looked into
// with MSG_PEEK; where the system offers tee(), which copies what waits in a
// pipe into another pipe without taking it, so is a pipe.
int peek_byte(int fd, unsigned char& byte) {
  const ssize_t peeked = ::recv(fd, &byte, 1, MSG_PEEK);
  if (peeked >= 0 || errno != ENOTSOCK) {
    return peeked > 0 ? 1 : 0;
  }
#ifdef SPLICE_F_NONBLOCK
  int probe[2];
  if (::pipe2(probe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return 0;
  }
  const ssize_t copied = ::tee(fd, probe[1], 1, SPLICE_F_NONBLOCK);
  const int result = copied > 0 && ::read(probe[0], &byte, 1) == 1 ? 1 : copied == 0 ? 0 : -1;
  ::close(probe[0]);
  ::close(probe[1]);
  return result;
#else
  return -1;
#endif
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
  if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    return ReadResult::kNotReady;
  }
  return ReadResult::kEnd;
}

WriteStep write_some(int fd, std::string_view bytes) {
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  if (written >= 0) {
    return {static_cast<std::size_t>(written), 0};
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK) {
    wait_for(fd, POLLOUT);
    return {};
  }
  return {0, errno == EINTR ? 0 : errno};
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const WriteStep step = write_some(fd, bytes);
    if (step.error != 0) {
      return static_cast<int>(step.error);
    }
    bytes.remove_prefix(step.taken);
  }
  return 0;
}

bool read_exactly(int fd, std::span<char> buffer) {
  while (!buffer.empty()) {
    std::size_t got = 0;
    switch (read_some(fd, buffer, got)) {
      case ReadResult::kData:
        buffer = buffer.subspan(got);
        break;
      case ReadResult::kEnd:
        return false;
      case ReadResult::kInterrupted:
        break;
      case ReadResult::kNotReady:
        wait_for(fd, POLLIN);
        break;
    }
  }
  return true;
}

LookAhead::~LookAhead() {
  if (probe_[0] >= 0) {
    ::close(probe_[0]);
    ::close(probe_[1]);
  }
}

std::optional<ReadResult> LookAhead::peek_some(int fd, std::span<char> buffer, std::size_t& got) {
  const ssize_t peeked = ::recv(fd, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
  if (peeked > 0) {
    got = static_cast<std::size_t>(peeked);
    return ReadResult::kData;
  }
  if (peeked == 0) {
    return ReadResult::kEnd;
  }
  switch (errno) {
    case ENOTSOCK:
      return peek_pipe(fd, buffer, got);
    case EINTR:
      return ReadResult::kInterrupted;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return ReadResult::kNotReady;
    default:
      return ReadResult::kEnd;
  }
}

std::optional<ReadResult> LookAhead::peek_pipe(int fd, std::span<char> buffer, std::size_t& got) {
#ifdef SPLICE_F_NONBLOCK
  if (probe_[0] < 0 && ::pipe2(probe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    return std::nullopt;
  }
  const ssize_t copied = ::tee(fd, probe_[1], buffer.size(), SPLICE_F_NONBLOCK);
  if (copied == 0) {
    return ReadResult::kEnd;
  }
  if (copied < 0) {
    switch (errno) {
      case EAGAIN:
        return ReadResult::kNotReady;
      case EINTR:
        return ReadResult::kInterrupted;
      default:
        return std::nullopt;  // not a pipe
    }
  }
  // The probe was empty, and holds exactly what was copied.
  got = static_cast<std::size_t>(copied);
  return read_exactly(probe_[0], buffer.first(got)) ? std::optional(ReadResult::kData)
                                                    : std::nullopt;
#else
  (void)fd;
  (void)buffer;
  (void)got;
  return std::nullopt;
#endif
}

ReadResult read_one_byte(int fd, unsigned char& byte) {
  std::size_t got = 0;
  return read_some(fd, {reinterpret_cast<char*>(&byte), 1}, got);
}

ReadResult take_line_feed_if_waiting(int fd) {
  pollfd watched{fd, POLLIN, 0};
  if (::poll(&watched, 1, 0) <= 0 || (watched.revents & POLLIN) == 0) {
    return ReadResult::kNotReady;
  }
  unsigned char byte = 0;
  const int peeked = peek_byte(fd, byte);
  if (peeked == 0 || (peeked == 1 && byte != '\n')) {
    return ReadResult::kNotReady;
  }
  // Looked at and found an LF, or not to be looked into: taken.
  const ReadResult read = read_one_byte(fd, byte);
  return read == ReadResult::kData && byte != '\n' ? ReadResult::kNotReady : read;
}

void wait_for_input(int fd) {
  wait_for(fd, POLLIN);
}

bool is_seekable_file(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::lseek(fd, 0, SEEK_CUR) >= 0;
}

void seek_back(int fd, std::size_t count) {
  if (count > 0) {
    ::lseek(fd, -static_cast<off_t>(count), SEEK_CUR);
  }
}

}  // namespace ragozo::posix
