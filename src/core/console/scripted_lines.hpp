// Answer lines read from redirected standard input: LF, CR LF and CR alone
// each end a line, characters are converted to code page 852 (those it cannot
// hold are dropped) and a line keeps its first 254 characters.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/text/cp852_codec.hpp"

namespace ragozo {

class ScriptedLines {
 public:
  // Gives the next input byte, or -1 at end of input.
  using ByteReader = std::function<int()>;

  ScriptedLines(const Cp852Codec& codec, std::size_t capacity, ByteReader read)
      : codec_(codec), capacity_(capacity), read_(std::move(read)) {}

  // A line with CR LF in place of its line end; at end of input the
  // characters of an unfinished line without CR LF; std::nullopt when
  // nothing is left. A line ended by CR is given at once, without waiting
  // for the next byte: an LF that follows it is passed over by the next read.
  std::optional<std::string> read_line();

  // Takes one character, the key that ends the dialogue; false at end of
  // input. A CR taken as the key is a line end like any other.
  bool read_key();

  // True when the last line or key ended with CR: an LF that directly
  // follows still belongs to it.
  [[nodiscard]] bool ended_by_cr() const { return after_cr_; }

 private:
  // The next byte, passing over the LF of a CR LF pair whose CR ended the
  // previous line.
  int next_byte();
  // The line with CR LF for its line end, LF or CR.
  std::string ended(std::string line, int end);
  // The line, full, with the rest of its bytes passed over up to its end.
  std::string rest_passed_over(std::string line);

  const Cp852Codec& codec_;
  std::size_t capacity_;
  ByteReader read_;
  bool after_cr_ = false;  // the last line ended with CR
};

}  // namespace ragozo
