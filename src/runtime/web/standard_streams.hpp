// Standard input and output of the program under node, for the scripted
// console. Texts are written in UTF-8, the encoding node's streams carry.
#pragma once

#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_console.hpp"

namespace ragozo::web {

class StandardStreams final : public ScriptedStreams {
 public:
  explicit StandardStreams(Cp852Codec codec) : codec_(std::move(codec)) {}

  int read_byte() override;
  void write_text(std::string_view cp852) override;
  [[noreturn]] void exit_with_report(std::string_view report, int status) override;

 private:
  Cp852Codec codec_;
};

}  // namespace ragozo::web
