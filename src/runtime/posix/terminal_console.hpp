// The console on a POSIX terminal: standard input is a terminal and the
// dialogue is drawn on it.
#pragma once

#include <deque>
#include <optional>

#include "runtime/console.hpp"
#include "runtime/cp852_codec.hpp"
#include "runtime/posix/key_decoder.hpp"
#include "runtime/posix/terminal_line.hpp"
#include "runtime/posix/terminal_modes.hpp"

namespace ragozo::posix {

class TerminalConsole final : public Console {
 public:
  // in_fd: the terminal the keys come from; out_fd: where the dialogue is drawn.
  TerminalConsole(int in_fd, int out_fd, Cp852Codec codec);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;
  TerminalConsole(TerminalConsole&&) = delete;
  TerminalConsole& operator=(TerminalConsole&&) = delete;

  void clear() override;
  void write(std::string_view text) override;
  void line_end() override;
  std::optional<std::string> read_line() override;
  void wait_key() override;
  [[noreturn]] void fail(std::string_view report, int status) override;

 private:
  // The next key, or std::nullopt at end of input (hangup). A line being
  // typed is drawn again when the program comes back from a stop.
  std::optional<Key> next_key(TerminalLine* line);
  [[nodiscard]] int width() const;
  void out(std::string_view bytes) const;

  int in_fd_;
  int out_fd_;
  bool own_out_fd_;
  Cp852Codec codec_;
  TerminalModes modes_;
  KeyDecoder decoder_;
  std::deque<Key> decoded_;
  bool ended_ = false;
  int column_ = 0;  // the cursor's column, for a line that starts after text
};

}  // namespace ragozo::posix
