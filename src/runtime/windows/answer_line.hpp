// The answer line being typed into the console window: the typed code page
// 852 characters and the echo of each edit, drawn through the window's text
// layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/windows/wide_cp852.hpp"
#include "runtime/windows/window_text.hpp"

namespace ragozo::windows {

class AnswerLine {
 public:
  // The line starts at the window's cursor.
  AnswerLine(WindowText& window, const WideCp852& cp852, std::size_t capacity)
      : window_(window), cp852_(cp852), capacity_(capacity) {}

  // Adds a character and echoes it; a character past the capacity is dropped
  // without echo. Tab is echoed as blanks up to the next tab stop (at most to
  // the right edge).
  void insert(unsigned char cp852);
  // Removes the last character from the line and from the window.
  void erase();
  // Ends the line: the cursor goes to the start of the row below it.
  void finish();

  // The typed characters, code page 852.
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  WindowText& window_;
  const WideCp852& cp852_;
  std::size_t capacity_;
  std::string text_;
  std::vector<std::uint8_t> cells_;  // window cells of each character
};

}  // namespace ragozo::windows
