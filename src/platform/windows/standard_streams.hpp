// Standard input, output and error of a Windows process, and its end. The
// core writes UTF-8, as the POSIX build does in a UTF-8 locale, so the same
// bytes drive both programs; when standard output or standard error is a
// console after all, texts go to it as wide characters.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "core/port/port.hpp"
#include "platform/read_ahead.hpp"
#include "platform/windows/utf16_input.hpp"

namespace ragozo::windows {

// Standard input is read in blocks when it is a file on disk, and the file
// position is put back after the last byte taken when the program ends. A
// pipe cannot give bytes back, so it is read one byte at a time, and what
// follows the last answer stays there for whoever reads it next; the rest of
// an over-long line is looked at in the pipe before it is taken, and then
// taken in blocks exactly up to its line end. A file that starts with
// UTF-16's byte order mark is read as UTF-16.
class StandardStreams final : public ProcessPort {
 public:
  StandardStreams();
  ~StandardStreams() override;
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;
  StandardStreams(StandardStreams&&) = delete;
  StandardStreams& operator=(StandardStreams&&) = delete;

  int read_input() override;
  int pass_over_line() override;
  void take_waiting_line_feed() override;
  OsError write_output(std::string_view bytes) override;
  OsError write_error_output(std::string_view bytes) override;
  // The system's message for the error, in the user's language, as UTF-8.
  [[nodiscard]] std::string describe(OsError error) const override;
  [[nodiscard]] std::string_view line_end() const override { return "\r\n"; }
  // Gives back what was read ahead first.
  [[noreturn]] void exit_process(int status) override;

 private:
  // Reads what is there into the span, blocking; 0 at the end of input.
  std::size_t read_block(std::span<char> into);
  // Gives back what was read ahead and not taken.
  void give_back_unread();
  // pass_over_line() on a pipe that can be looked into; std::nullopt when
  // the input cannot be.
  std::optional<int> pass_over_line_in_pipe();
  // Takes UTF-16's byte order mark at the file's start; anything else is
  // given back.
  bool take_utf16_mark();

  HANDLE input_;
  HANDLE output_;
  HANDLE error_;
  bool output_is_console_;
  bool error_is_console_;
  std::optional<ReadAhead> file_;    // only for a file on disk
  std::optional<Utf16Input> utf16_;  // only for a UTF-16 file
  bool can_look_ahead_ = true;
  std::unique_ptr<char[]> looked_at_;  // what was looked at, once needed
};

}  // namespace ragozo::windows
