// Helpers shared by the unit tests and the fuzz targets.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/console/console.hpp"
#include "core/exit/error_stop.hpp"
#include "core/port/key.hpp"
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
