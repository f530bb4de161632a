// The console when standard input is not a terminal or console window:
// answers are lines of standard input, texts go to standard output as plain
// lines, nothing is echoed or cleared. The rules are the same on every
// platform; only the streams of the platform's process port differ. Input is
// decoded and output encoded here, in the encoding the platform chose.
#pragma once

#include <memory>
#include <string>

#include "core/console/console.hpp"
#include "core/console/scripted_lines.hpp"
#include "core/exit/process_end.hpp"
#include "core/port/port.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo {

class ScriptedConsole final : public Console {
 public:
  // codec: the encoding of standard input and output.
  ScriptedConsole(Cp852Codec codec, std::unique_ptr<ProcessPort> process);

  void clear() override {}
  void write(std::string_view text) override { unwritten_ += text; }
  void line_end() override;
  std::optional<std::string> read_line() override;
  void wait_key() override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  // Every text reaches standard output before the next answer is read.
  void flush();

  Cp852Codec codec_;
  std::unique_ptr<ProcessPort> process_;
  ScriptedLines lines_;
  std::string unwritten_;  // code page 852
  WriteErrors write_errors_;
};

}  // namespace ragozo
