// Standard input, output and error of a POSIX process, and its end.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "core/port/port.hpp"
#include "platform/read_ahead.hpp"

namespace ragozo::posix {

// Standard input is read in blocks when it is a regular file, and the offset
// is moved back to the first byte not taken when the program ends. A pipe or
// a terminal cannot give bytes back, so it is read one byte at a time: what
// follows the last answer stays there for whoever reads it next.
class StandardStreams final : public ProcessPort {
 public:
  StandardStreams();
  ~StandardStreams() override;
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  int read_input() override;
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

  std::optional<ReadAhead> file_;  // only for a regular file
};

}  // namespace ragozo::posix
