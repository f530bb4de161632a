/*
 * Reads standard input and writes standard output and standard error. Input from a seekable file
 * is read in blocks, and on exit or destruction the unused part is given back by seeking. Any
 * other input is read one byte at a time, so nothing beyond what was used is taken.
 */
#include "runtime/posix/standard_streams.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/posix/fd_io.hpp"

namespace ragozo::posix {

StandardStreams::StandardStreams() {
  if (is_seekable_file(STDIN_FILENO)) {
    block_.reset(new char[kBlockSize]);  // left uninitialised: filled by each read
  }
}

StandardStreams::~StandardStreams() {
  give_back_unread();
}

bool StandardStreams::fill_block() {
  for (;;) {
    std::size_t got = 0;
    switch (read_some(STDIN_FILENO, {block_.get(), kBlockSize}, got)) {
      case ReadResult::kData:
        // next_ and filled_ mark the unused part of the block.
        next_ = 0;
        filled_ = got;
        return true;
      case ReadResult::kEnd:
        return false;
      case ReadResult::kInterrupted:
        break;
      case ReadResult::kNotReady:
        // A non-blocking descriptor is polled until data comes, instead of being read in a loop.
        wait_for_input(STDIN_FILENO);
        break;
    }
  }
}

int StandardStreams::read_input() {
  if (block_) {
    // -1 marks the end of input, so it never collides with a byte value of 0 to 255.
    if (next_ == filled_ && !fill_block()) {
      return -1;
    }
    return static_cast<unsigned char>(block_[next_++]);
  }
  for (;;) {
    unsigned char byte = 0;
    switch (read_one_byte(STDIN_FILENO, byte)) {
      case ReadResult::kData:
        return byte;
      case ReadResult::kEnd:
        return -1;
      case ReadResult::kInterrupted:
        break;
      case ReadResult::kNotReady:  // non-blocking input: nothing yet
        wait_for_input(STDIN_FILENO);
        break;
    }
  }
}

void StandardStreams::take_waiting_line_feed() {
  if (block_) {
    // An empty block is refilled before peeking, so a line feed at the start of the next block is
    // still taken.
    if ((next_ < filled_ || fill_block()) && block_[next_] == '\n') {
      ++next_;
    }
    return;
  }
  take_line_feed_if_waiting(STDIN_FILENO);
}

void StandardStreams::give_back_unread() {
  // With filled_ of 10 and next_ of 4, the offset moves back 6 bytes, and the next reader starts
  // right after the last byte used. Setting next_ to filled_ keeps a second call from moving back
  // again.
  seek_back(STDIN_FILENO, filled_ - next_);
  next_ = filled_;
}

OsError StandardStreams::write_output(std::string_view bytes) {
  return write_all(STDOUT_FILENO, bytes);
}

OsError StandardStreams::write_error_output(std::string_view bytes) {
  return write_all(STDERR_FILENO, bytes);
}

std::string StandardStreams::describe(OsError error) const {
  return std::strerror(static_cast<int>(error));
}

void StandardStreams::exit_process(int status) {
  // _Exit runs no destructor, so the unread bytes are given back here.
  give_back_unread();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
