// The console when standard input is not a terminal: answers are lines of
// standard input, texts go to standard output as plain lines.
#pragma once

#include <string>

#include "runtime/console.hpp"
#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_lines.hpp"

namespace ragozo::posix {

class ScriptedConsole final : public Console {
 public:
  explicit ScriptedConsole(Cp852Codec codec);

  void clear() override {}
  void write(std::string_view text) override;
  void line_end() override;
  std::optional<std::string> read_line() override;
  void wait_key() override;
  [[noreturn]] void fail(std::string_view report, int status) override;

 private:
  // One byte at a time, so that input after the last answer stays unread
  // for whoever reads standard input next.
  int read_byte();
  void flush();

  Cp852Codec codec_;
  ScriptedLines lines_;
  std::string unwritten_;
  bool ended_ = false;
};

}  // namespace ragozo::posix
