// The console when standard input is not a console (a pipe or a file):
// answers are lines of standard input, texts go to standard output as plain
// lines. Input and output are UTF-8, as on the POSIX build in a UTF-8
// locale, so the same bytes drive both programs; when standard output is
// a console after all, the texts are written to it as wide characters.
#pragma once

#include <windows.h>

#include <string>

#include "runtime/console.hpp"
#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_lines.hpp"
#include "runtime/windows/wide_cp852.hpp"

namespace ragozo::windows {

class ScriptedConsole final : public Console {
 public:
  ScriptedConsole(HANDLE input, HANDLE output, WideCp852 cp852);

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

  HANDLE input_;
  HANDLE output_;
  bool output_is_console_;
  WideCp852 cp852_;
  Cp852Codec codec_;
  ScriptedLines lines_;
  std::string unwritten_;  // code page 852
  bool ended_ = false;
};

}  // namespace ragozo::windows
