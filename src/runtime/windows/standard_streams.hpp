// Standard input and output of a Windows process whose input is a pipe or a
// file, for the scripted console. Input and output are UTF-8, as on the POSIX
// build in a UTF-8 locale, so the same bytes drive both programs; when
// standard output is a console after all, texts go to it as wide characters.
#pragma once

#include <windows.h>

#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_console.hpp"
#include "runtime/windows/wide_cp852.hpp"

namespace ragozo::windows {

class StandardStreams final : public ScriptedStreams {
 public:
  StandardStreams(HANDLE input, HANDLE output);

  int read_byte() override;
  void take_waiting_line_feed() override;
  void write_text(std::string_view cp852) override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  HANDLE input_;
  HANDLE output_;
  bool output_is_console_;
  const WideCp852& cp852_;
  Cp852Codec utf8_;
  unsigned long write_error_ = 0;  // the first failed write to standard output
};

}  // namespace ragozo::windows
