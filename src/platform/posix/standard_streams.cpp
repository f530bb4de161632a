/*
 * Puts the process port on the standard streams. A seekable standard input goes through a
 * ReadAhead fed in blocks by read_block. Any other input is read one byte at a time, and over-long
 * lines are skipped by peeking with LookAhead before any bytes are taken. Both the destructor and
 * exit_process give back the bytes that were read and not used. The file offset then stands just
 * after the last byte the program took.
 */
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

// Interrupted reads are retried, and a non-blocking input that is not ready is waited on first.
// Zero is therefore returned only at the end of input.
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

int StandardStreams::pass_over_line() {
  if (file_) {
    return file_->pass_over_line(read_block);
  }
  // Once the input proves it cannot be peeked, the flag stays false. Every later call then goes
  // straight to the base class's byte-by-byte skip.
  if (can_look_ahead_) {
    if (const auto end = pass_over_line_looking_ahead()) {
      return *end;
    }
    can_look_ahead_ = false;
  }
  return ProcessPort::pass_over_line();
}

std::optional<int> StandardStreams::pass_over_line_looking_ahead() {
  if (!looked_at_) {
    looked_at_.reset(new char[ReadAhead::kBlockSize]);  // left uninitialised: filled by each look
  }
  const std::span<char> buffer(looked_at_.get(), ReadAhead::kBlockSize);
  for (;;) {
    std::size_t got = 0;
    const auto looked = look_ahead_.peek_some(STDIN_FILENO, buffer, got);
    if (!looked) {
      return std::nullopt;
    }
    switch (*looked) {
      case ReadResult::kData:
        break;
      case ReadResult::kEnd:
        return -1;
      case ReadResult::kInterrupted:
        continue;
      case ReadResult::kNotReady:
        wait_for_input(STDIN_FILENO);
        continue;
    }
    // Exactly the bytes looked at up to the line end are taken: what follows
    // it stays in the pipe.
    const char* const end = find_line_end(buffer.first(got));
    // If 10 bytes are looked at and the line end is at index 3, then 4 bytes are taken. With no
    // line end, all 10 are taken and the loop looks again.
    const std::size_t taken =
        end != nullptr ? static_cast<std::size_t>(end - buffer.data()) + 1 : got;
    // A read that fails or falls short is reported like the end of input.
    if (!read_exactly(STDIN_FILENO, buffer.first(taken))) {
      return -1;
    }
    if (end != nullptr) {
      return static_cast<unsigned char>(*end);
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

// _Exit runs no destructors and flushes no stdio buffers. Both steps are therefore done here by
// hand, with the give-back first so the offset is right.
void StandardStreams::exit_process(int status) {
  give_back_unread();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace ragozo::posix
