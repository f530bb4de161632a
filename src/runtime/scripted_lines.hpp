// Answer lines read from redirected standard input: lines end with LF or
// CR LF, characters are converted to code page 852 (those it cannot hold are
// dropped) and a line keeps its first 254 characters.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "runtime/cp852_codec.hpp"

namespace ragozo {

class ScriptedLines {
 public:
  // Gives the next input byte, or -1 at end of input.
  using ByteReader = std::function<int()>;

  ScriptedLines(const Cp852Codec& codec, std::size_t capacity, ByteReader read)
      : codec_(codec), capacity_(capacity), read_(std::move(read)) {}

  // A line with CR LF in place of its line end; at end of input the
  // characters of an unfinished line without CR LF; std::nullopt when
  // nothing is left.
  std::optional<std::string> read_line();

 private:
  void add(const std::string& character, std::string& line, bool& cr_last) const;

  const Cp852Codec& codec_;
  std::size_t capacity_;
  ByteReader read_;
};

}  // namespace ragozo
