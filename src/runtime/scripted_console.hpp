// The console when standard input is not a terminal or console window:
// answers are lines of standard input, texts go to standard output as plain
// lines, nothing is echoed or cleared. The rules are the same on every
// platform; only the streams underneath differ.
#pragma once

#include <memory>
#include <string>

#include "runtime/console.hpp"
#include "runtime/cp852_codec.hpp"
#include "runtime/scripted_lines.hpp"

namespace ragozo {

// Standard input and output as the platform gives them.
class ScriptedStreams {
 public:
  virtual ~ScriptedStreams() = default;
  // The next byte of standard input, or -1 at its end (or when it fails).
  // What has not been taken when the process ends stays for whoever reads
  // standard input next.
  virtual int read_byte() = 0;
  // Takes the next byte of standard input if it is a line feed that is
  // already there, without waiting for one; any other byte stays for
  // whoever reads next, where the input can leave it there.
  virtual void take_waiting_line_feed() = 0;
  // Writes dialogue text (code page 852) to standard output.
  virtual void write_text(std::string_view cp852) = 0;
  // Writes the report (if any) to standard output and ends the process, as
  // Console::end() describes.
  [[noreturn]] virtual void end(std::string_view report, int status) = 0;
};

class ScriptedConsole final : public Console {
 public:
  // input_codec: the encoding of standard input.
  ScriptedConsole(Cp852Codec input_codec, std::unique_ptr<ScriptedStreams> streams);

  void clear() override {}
  void write(std::string_view text) override { unwritten_ += text; }
  void line_end() override;
  std::optional<std::string> read_line() override;
  void wait_key() override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  // The end of input is final.
  int read_byte();
  // Every text reaches standard output before the next answer is read.
  void flush();

  Cp852Codec codec_;
  std::unique_ptr<ScriptedStreams> streams_;
  ScriptedLines lines_;
  std::string unwritten_;  // code page 852
  bool ended_ = false;
};

}  // namespace ragozo
