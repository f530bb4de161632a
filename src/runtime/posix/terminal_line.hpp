// The answer line being typed on a terminal, and the bytes that echo each
// edit. Positions are arithmetic on the terminal's width, so Backspace works
// across the right edge of a wrapped line. No I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/cp852_codec.hpp"

namespace ragozo {

class TerminalLine {
 public:
  // start_column: the cursor's column when the line starts.
  TerminalLine(const Cp852Codec& codec, std::size_t capacity, int start_column)
      : codec_(codec), capacity_(capacity), start_(start_column) {}

  // Each call returns the bytes to write; empty when nothing changes.
  // A character past the capacity is dropped. Tab is echoed as blanks up to
  // the next tab stop (at most to the right edge).
  std::string insert(unsigned char cp852, int width);
  // Removes the last character from the line and from the screen.
  std::string erase(int width);
  // Ends the line: the cursor goes to the start of the row below it.
  std::string finish(int width);
  // Writes the whole line again from the start of the cursor's row, for a
  // screen that others have written on meanwhile.
  std::string redraw(int width);

  // The typed characters, code page 852.
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  [[nodiscard]] std::size_t end() const { return static_cast<std::size_t>(start_) + used_; }
  void place_after_output(std::size_t width);

  const Cp852Codec& codec_;
  std::size_t capacity_;
  int start_;
  std::string text_;
  std::vector<std::uint8_t> columns_;  // screen columns of each character
  std::size_t used_ = 0;               // screen columns of the whole line
  std::size_t row_ = 0;                // cursor row, counted from the line's first row
  bool wrap_pending_ = false;          // cursor held at the right edge after output
};

}  // namespace ragozo
