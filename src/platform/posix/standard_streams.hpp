// Standard input, output and error of a POSIX process, and its end.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "core/port/port.hpp"
#include "platform/posix/fd_io.hpp"
#include "platform/read_ahead.hpp"

namespace ragozo::posix {

// Standard input is read in blocks when it is a regular file, and the offset
// is moved back to the first byte not taken when the program ends. A pipe or
// a socket cannot give bytes back, so it is read one byte at a time, and what
// follows the last answer stays there for whoever reads it next; the rest of
// an over-long line is looked at before it is taken, and then taken in
// blocks exactly up to its line end.
class StandardStreams final : public ProcessPort {
 public:
  StandardStreams();
  ~StandardStreams() override;
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  int read_input() override;
  int pass_over_line() override;
  void take_waiting_line_feed() override;
  OsError write_output(std::string_view bytes) override;
  OsError write_error_output(std::string_view bytes) override;
  [[nodiscard]] std::string describe(OsError error) const override;
  // Gives back what was read ahead first.
  [[noreturn]] void exit_process(int status) override;

 private:
  // Reads what is there into the span, waiting for at least one byte; 0 at
  // the end of input.
  static std::size_t read_block(std::span<char> into);
  // Gives back what was read ahead and not taken.
  void give_back_unread();
  // pass_over_line() on input that can be looked into; std::nullopt when it
  // cannot.
  std::optional<int> pass_over_line_looking_ahead();

  std::optional<ReadAhead> file_;  // only for a regular file
  LookAhead look_ahead_;
  bool can_look_ahead_ = true;
  std::unique_ptr<char[]> looked_at_;  // what was looked at, once needed
};

}  // namespace ragozo::posix
