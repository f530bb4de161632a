// Helpers shared by the unit tests and the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/console.hpp"
#include "core/exit/error_stop.hpp"
#include "core/port/key.hpp"
#include "core/port/port.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo::testing {

// What a stopping check would have reported.
struct Stopped {
  int number;
  std::uint32_t location;
};

// An error stop that throws instead of ending the process.
class ThrowingStop final : public ErrorStop {
 public:
  [[noreturn]] void stop(int number, std::uint32_t location) override {
    throw Stopped{number, location};
  }
};

// Answer lines given in advance; std::nullopt after the last one.
class ScriptedSource final : public LineSource {
 public:
  explicit ScriptedSource(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {}
  std::optional<std::string> read_line() override {
    ++reads;
    if (lines_.empty()) {
      return std::nullopt;
    }
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
  }
  int reads = 0;

 private:
  std::deque<std::string> lines_;
};

// What ended a process: its status.
struct Exited {
  int status;
};

// A process whose standard input is given in advance. It counts the bytes
// taken, so that a test can see how far reading went and what is left for
// the next reader; its output is kept, and its end throws Exited.
class BytesProcess final : public ProcessPort {
 public:
  explicit BytesProcess(std::string input) : input_(std::move(input)) {}

  int read_input() override {
    return taken < input_.size() ? static_cast<unsigned char>(input_[taken++]) : -1;
  }
  void take_waiting_line_feed() override {
    if (taken < input_.size() && input_[taken] == '\n') {
      ++taken;
    }
  }
  OsError write_output(std::string_view bytes) override {
    output += bytes;
    return 0;
  }
  OsError write_error_output(std::string_view /*bytes*/) override { return 0; }
  [[nodiscard]] std::string describe(OsError /*error*/) const override { return {}; }
  [[noreturn]] void exit_process(int status) override { throw Exited{status}; }

  // What is left for the next reader.
  [[nodiscard]] std::string_view rest() const { return std::string_view(input_).substr(taken); }

  std::size_t taken = 0;
  std::string output;

 private:
  std::string input_;
};

// The codec for UTF-8, built from a fixed table of code page 852 as Unicode
// so that the tests do not depend on the machine's locale.
Cp852Codec utf8_codec();

// Code page 852 text from UTF-8 text (every character must exist in both).
std::string cp852(const std::string& utf8);

// A key written for a test's expectation: a character as itself (UTF-8), B
// for Backspace, E for Enter, D for the end-of-input key and * for any other
// key.
std::string key_text(const Key& key);

// Feeds the bytes to a CharAssembler and lists what comes out: each finished
// character, a broken sequence marked "!", a character cut by the end of the
// bytes marked "...".
std::vector<std::string> assemble(Grouping grouping, const std::string& bytes);

}  // namespace ragozo::testing
