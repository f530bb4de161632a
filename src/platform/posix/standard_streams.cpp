#include "platform/posix/standard_streams.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/fd_io.hpp"

namespace ragozo::posix {

StandardStreams::StandardStreams() {
  if (is_seekable_file(STDIN_FILENO)) {
    file_.emplace();
  }
}

StandardStreams::~StandardStreams() {
  give_back_unread();
}

std::size_t StandardStreams::read_block(std::span<char> into) {
  for (;;) {
    std::size_t got = 0;
    switch (read_some(STDIN_FILENO, into, got)) {
      case ReadResult::kData:
        return got;
      case ReadResult::kEnd:
        return 0;
      case ReadResult::kInterrupted:
        break;
      case ReadResult::kNotReady:
        wait_for_input(STDIN_FILENO);
        break;
    }
  }
}

int StandardStreams::read_input() {
  if (file_) {
    return file_->next(read_block);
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
  if (file_) {
    file_->take_if('\n', read_block);
    return;
  }
  take_line_feed_if_waiting(STDIN_FILENO);
}

void StandardStreams::give_back_unread() {
  if (file_) {
    seek_back(STDIN_FILENO, file_->give_back());
  }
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
  give_back_unread();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
