// The answer line being typed, and the screen operations that show each edit.
// The same rules serve every console: characters and the cells they take (a
// Tab fills to the next tab stop, at most to the right edge), the capacity,
// Backspace across wrapped rows, Enter, and drawing the line again after the
// window's width changed or others wrote on the screen. Positions are
// arithmetic on the width; no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen_ops.hpp"

namespace ragozo {

class AnswerLine {
 public:
  // The line starts at the start of a row (every question ends with a line
  // end). width: the window's width in cells, or 0 when it is not known (a
  // terminal without cursor control): then nothing wraps and Backspace steps
  // back within the row.
  AnswerLine(std::size_t capacity, int width);

  // Adds a character; a character past the capacity is dropped without echo.
  ScreenOps insert(unsigned char cp852);
  // Puts a character in the place of the one inserted last (a letter and the
  // accent typed after it); nothing when that one was dropped.
  ScreenOps replace_last(unsigned char cp852);
  // Removes the last character from the line and from the screen.
  ScreenOps erase();
  // Ends the line: the cursor goes to the start of the row below it.
  ScreenOps finish();
  // The window is now `width` cells wide. A line that stays on its one row
  // needs nothing; otherwise the line is drawn again from a fresh row below
  // the cursor, because where a terminal put the old drawing (reflowed or
  // cut) cannot be known. Nothing above the cursor's row is touched.
  ScreenOps resize(int width);
  // Draws the whole line again from the start of the cursor's row, for a
  // screen that others have written on meanwhile (after a stop and resume).
  ScreenOps redraw();

  // The typed characters, code page 852.
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  [[nodiscard]] std::size_t cells_of(unsigned char cp852) const;
  // Adds a character to the line; returns what shows of it.
  std::string add(unsigned char cp852);
  void place_after_output();
  // Lays the typed characters out again from column 0 of the cursor's row.
  void draw_all(ScreenOps& ops);

  std::size_t capacity_;
  std::size_t width_;  // 0: not known
  std::string text_;
  std::vector<std::uint8_t> cells_;  // screen cells of each character
  std::size_t used_ = 0;             // screen cells of the whole line
  std::size_t row_ = 0;              // cursor row, counted from the line's first row
  bool wrap_pending_ = false;        // cursor held at the right edge after output
  bool last_kept_ = false;           // the last insert went into the line
};

}  // namespace ragozo
