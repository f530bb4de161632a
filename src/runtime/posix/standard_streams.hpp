// Standard input and output of a POSIX process, for the scripted console.
#pragma once

#include <cstddef>
#include <memory>

#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_console.hpp"

namespace ragozo::posix {

// Standard input is read in blocks when it is a regular file, and the offset
// is moved back to the first byte not taken when the program ends. A pipe or
// a terminal cannot give bytes back, so it is read one byte at a time: what
// follows the last answer stays there for whoever reads it next.
class StandardStreams final : public ScriptedStreams {
 public:
  // codec: the locale's encoding, in which texts are written.
  explicit StandardStreams(Cp852Codec codec);
  ~StandardStreams() override;
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  int read_byte() override;
  void take_waiting_line_feed() override;
  void write_text(std::string_view cp852) override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  static constexpr std::size_t kBlockSize = 16 * 1024;

  // Reads the next block; false at end of input.
  bool fill_block();
  // Gives back what was read ahead and not taken.
  void give_back_unread();

  Cp852Codec codec_;
  int write_error_ = 0;            // the first failed write to standard output
  std::unique_ptr<char[]> block_;  // only for a regular file
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace ragozo::posix
