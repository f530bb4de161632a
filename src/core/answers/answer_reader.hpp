// Reading answers: a text answer into a short string, or a whole-number answer
// checked to the 16-bit range. Answers come as lines from a line source; what
// is left of a line after a read stays pending for the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

  // Everything up to the end of the line, at most 255 characters, nothing
  // trimmed. Never fails; at end of input it gives what was read.
  ShortString read_text();

  // Skips blanks and control characters, blank lines included, then converts
  // the token that follows. Stops the program with error 106 when the token is
  // not a whole number (or input ends before one) and with 201 when its value
  // lies outside -32768..32767. The rest of the line is discarded.
  SmallInt read_number(NumberSites sites);

 private:
  // Takes a new line when nothing is pending; false at end of input.
  bool ensure_pending();
  // Drops everything up to and including the first CR or LF (and an LF that
  // directly follows that CR).
  void discard_rest_of_line();

  [[nodiscard]] std::size_t remaining() const { return pending_.size() - position_; }
  [[nodiscard]] unsigned char peek() const {
    return static_cast<unsigned char>(pending_[position_]);
  }

  LineSource& source_;
  ErrorStop& stop_;
  std::string pending_;
  std::size_t position_ = 0;
};

}  // namespace ragozo
