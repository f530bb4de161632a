// Answer lines read from redirected standard input: LF, CR LF and CR alone
// each end a line, characters are converted to code page 852 (those it cannot
// hold are dropped) and a line keeps its first 254 characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/port/port.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo {

class ScriptedLines {
 public:
  // capacity: the characters a line keeps, at least one; input: the process
  // whose standard input the lines come from.
  ScriptedLines(const Cp852Codec& codec, std::size_t capacity, ProcessPort& input)
      : codec_(codec), capacity_(capacity), input_(input) {}

  // The characters of the next line, without its line end; at end of input
  // the characters of an unfinished line; std::nullopt when nothing is left.
  // A line ended by CR is given at once, without waiting for the next byte:
  // an LF that follows it is passed over by the next read.
  std::optional<std::string> read_line();

  // Takes one character, the key that ends the dialogue; false at end of
  // input. A CR taken as the key is a line end like any other.
  bool read_key();

  // Called when no more is read: takes the LF of a CR LF pair whose CR ended
  // the last line or key, if it is already there, so that it does not stay
  // for the next reader as an empty line.
  void take_rest_of_line_end();

 private:
  // The next byte of standard input, or -1; the end of input is final.
  int next_input_byte();
  // The next byte, passing over the LF of a CR LF pair whose CR ended the
  // previous line.
  int next_byte();
  // The line, noting whether CR ended it.
  std::string ended(std::string line, int end);
  // The line, full, with the rest of its bytes passed over up to its end.
  std::string rest_passed_over(std::string line);

  const Cp852Codec& codec_;
  std::size_t capacity_;
  ProcessPort& input_;
  bool after_cr_ = false;     // the last line or key ended with CR
  bool input_ended_ = false;  // standard input gave its end
};

}  // namespace ragozo
