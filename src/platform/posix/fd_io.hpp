// Plain reads and writes on file descriptors, with interruptions made visible
// to the caller instead of being retried blindly.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/port/port.hpp"

namespace ragozo::posix {

// One write(2): how many bytes it took (none when a signal came first, or
// when a non-blocking descriptor took nothing and was waited on until it can
// take more), or the errno that failed it.
struct WriteStep {
  std::size_t taken = 0;
  OsError error = 0;
};
WriteStep write_some(int fd, std::string_view bytes);

// Writes every byte, one write_some() after another. Returns 0, or the errno
// of the failure that stopped it.
int write_all(int fd, std::string_view bytes);

enum class ReadResult { kData, kEnd, kInterrupted, kNotReady };
// Reads what is there, at most buffer.size() bytes, blocking for at least one.
// got: the number of bytes read when the result is kData. kEnd: end of
// input, hangup or a failed read; kNotReady: a non-blocking descriptor has
// nothing yet.
ReadResult read_some(int fd, std::span<char> buffer, std::size_t& got);
// Reads exactly one byte, with the results of read_some().
ReadResult read_one_byte(int fd, unsigned char& byte);

// Reads exactly buffer.size() bytes, waiting for them as read_some() does;
// false when the input ends or fails first.
bool read_exactly(int fd, std::span<char> buffer);

// Looks into what waits on a pipe or a socket without taking it: a socket
// with MSG_PEEK, a pipe, where the system offers tee(), by copying what waits
// in it into a pipe of its own and reading that.
class LookAhead {
 public:
  LookAhead() = default;
  ~LookAhead();
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;

  // Copies what waits on fd, at most buffer.size() bytes, into the buffer and
  // leaves it there, without waiting: the results of read_some(), kNotReady
  // when nothing waits yet; std::nullopt when fd cannot be looked into.
  std::optional<ReadResult> peek_some(int fd, std::span<char> buffer, std::size_t& got);

 private:
  std::optional<ReadResult> peek_pipe(int fd, std::span<char> buffer, std::size_t& got);

  int probe_[2] = {-1, -1};  // the pipe a pipe's bytes are copied into
};

// Takes the next byte if it is an LF that can be read without waiting. A
// socket, and a pipe where the system can look into one, keep any other byte;
// elsewhere a byte cannot be given back, so any other byte is taken too.
// kData when an LF was taken.
ReadResult take_line_feed_if_waiting(int fd);

// Blocks until the descriptor has input or has hung up (or a signal came).
void wait_for_input(int fd);

// True when the descriptor is a regular file whose offset can be moved.
bool is_seekable_file(int fd);

// Moves the file offset back by count bytes, so that they are read again by
// whoever reads the descriptor next.
void seek_back(int fd, std::size_t count);

}  // namespace ragozo::posix
