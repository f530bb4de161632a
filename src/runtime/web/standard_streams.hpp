// Standard input and output of the program under node, for the scripted
// console. Texts are written in UTF-8. Standard input is read a byte at a
// time, so that what follows the last answer stays for whoever reads next.
#pragma once

#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_console.hpp"

namespace ragozo::web {

class StandardStreams final : public ScriptedStreams {
 public:
  explicit StandardStreams(Cp852Codec codec) : codec_(std::move(codec)) {}

  int read_byte() override;
  // node cannot give a byte back to standard input nor look ahead into it:
  // a waiting line feed stays.
  void take_waiting_line_feed() override {}
  void write_text(std::string_view cp852) override;
  // As on a POSIX system: output that could not be written is reported on
  // standard error, and a status of 0 becomes 1.
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  Cp852Codec codec_;
  int write_error_ = 0;  // the first failed write to standard output
};

}  // namespace ragozo::web
