// Reading answers: a text answer into a short string, or a whole-number answer
// checked to the 16-bit range. Answers come as lines from a line source, one
// line for each answer.
#pragma once

#include <cstdint>

#include "core/console/console.hpp"
#include "core/exit/error_stop.hpp"
#include "core/text/short_string.hpp"

namespace ragozo {

// The report locations of one number answer's two checks.
struct NumberSites {
  std::uint32_t format;
  std::uint32_t range;
};

class AnswerReader {
 public:
  AnswerReader(LineSource& source, ErrorStop& stop) : source_(source), stop_(stop) {}

  // The next line, at most 255 characters, nothing trimmed. Never fails; at
  // end of input it gives what was read, or nothing.
  ShortString read_text();

  // Skips blanks and control characters, blank lines included, then converts
  // the token that follows. Stops the program with error 106 when the token is
  // not a whole number (or input ends before one) and with 201 when its value
  // lies outside -32768..32767. The rest of the line is ignored.
  SmallInt read_number(NumberSites sites);

 private:
  LineSource& source_;
  ErrorStop& stop_;
};

}  // namespace ragozo
