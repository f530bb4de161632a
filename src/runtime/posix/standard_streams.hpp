// Standard input and output of a POSIX process, for the scripted console.
#pragma once

#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_console.hpp"

namespace ragozo::posix {

class StandardStreams final : public ScriptedStreams {
 public:
  // codec: the locale's encoding, in which texts are written.
  explicit StandardStreams(Cp852Codec codec) : codec_(std::move(codec)) {}

  int read_byte() override;
  void write_text(std::string_view cp852) override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  Cp852Codec codec_;
  int write_error_ = 0;  // the first failed write to standard output
};

}  // namespace ragozo::posix
