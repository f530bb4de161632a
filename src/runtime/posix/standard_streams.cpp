#include "runtime/posix/standard_streams.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/posix/fd_io.hpp"

namespace ragozo::posix {

StandardStreams::StandardStreams(Cp852Codec codec) : codec_(std::move(codec)) {
  if (is_seekable_file(STDIN_FILENO)) {
    block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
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
    }
  }
}

void StandardStreams::give_back_unread() {
  seek_back(STDIN_FILENO, filled_ - next_);
  next_ = filled_;
}

void StandardStreams::write_text(std::string_view cp852) {
  write_all(STDOUT_FILENO, codec_.encode(cp852));
}

void StandardStreams::exit_with_report(std::string_view report, int status) {
  give_back_unread();
  write_all(STDOUT_FILENO, report);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
