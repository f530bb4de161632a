#include "runtime/posix/standard_streams.hpp"

#include <unistd.h>

#include "runtime/posix/fd_io.hpp"
#include "runtime/posix/process_exit.hpp"

namespace ragozo::posix {

StandardStreams::StandardStreams(Cp852Codec codec) : codec_(std::move(codec)) {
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
      case ReadResult::kByte:
        next_ = 0;
        filled_ = got;
        return true;
      case ReadResult::kEnd:
        return false;
      case ReadResult::kInterrupted:
        break;
      case ReadResult::kNotReady:
        wait_readable(STDIN_FILENO);
        break;
    }
  }
}

int StandardStreams::read_byte() {
  if (block_) {
    if (next_ == filled_ && !fill_block()) {
      return -1;
    }
    return static_cast<unsigned char>(block_[next_++]);
  }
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

void StandardStreams::take_waiting_line_feed() {
  if (block_) {
    if ((next_ < filled_ || fill_block()) && block_[next_] == '\n') {
      ++next_;
    }
    return;
  }
  take_line_feed_if_waiting(STDIN_FILENO);
}

void StandardStreams::give_back_unread() {
  seek_back(STDIN_FILENO, filled_ - next_);
  next_ = filled_;
}

void StandardStreams::write_text(std::string_view cp852) {
  const int failed = write_all(STDOUT_FILENO, codec_.encode(cp852));
  write_error_ = write_error_ != 0 ? write_error_ : failed;
}

void StandardStreams::end(std::string_view report, int status) {
  give_back_unread();
  exit_with_report(report, status, write_error_);
}

}  // namespace ragozo::posix
