// The answer line being typed, and the screen operations that show each edit.
// The same rules serve every console: characters and the cells they take
// (cell_layout.hpp), the capacity, Backspace across wrapped rows and Enter.
// Positions are arithmetic on the width; no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/console/cell_layout.hpp"
#include "core/port/screen_ops.hpp"

namespace ragozo {

class AnswerLine {
 public:
  // The line starts at the start of a row (every question ends with a line
  // end). width: the window's width in cells, or 0 when it is not known (a
  // terminal without cursor control): then nothing wraps and Backspace steps
  // back within the row. widths: the cells of each character.
  AnswerLine(std::size_t capacity, int width, const CellWidths& widths = single_cell_widths());

  // Adds a character; a character past the capacity is dropped without echo.
  ScreenOps insert(unsigned char cp852);
  // Puts a character in the place of the one inserted last (a letter and the
  // accent typed after it); nothing when that one was dropped.
  ScreenOps replace_last(unsigned char cp852);
  // Removes the last character from the line and from the screen.
  ScreenOps erase();
  // Ends the line: the cursor goes to the start of the row below it.
  ScreenOps finish();
  // The line was drawn again from the start of a row on a window `width`
  // cells wide (see Transcript): the cursor stands after its last character.
  void relayout(int width);
  // The cursor's row, counted from the line's first row.
  [[nodiscard]] std::size_t row() const { return row_; }
  // The row of the last character, counted the same way (0 for none). After
  // Backspace at a row boundary the cursor stands on the row below it.
  [[nodiscard]] std::size_t last_row() const { return width_ == 0 ? 0 : cursor_row(used_, width_); }
  // Draws the whole line again from the start of the cursor's row, for a
  // screen that others have written on meanwhile, where the window cannot be
  // drawn again (its width is not known).
  ScreenOps redraw();

  // The typed characters, code page 852.
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  // Adds a character to the line; returns what shows of it.
  std::string add(unsigned char cp852);
  void place_after_output();
  // Lays the typed characters out again from column 0 of the cursor's row;
  // returns what shows of them.
  std::string lay_out_again();

  std::size_t capacity_;
  std::size_t width_;  // 0: not known
  const CellWidths* widths_;
  std::string text_;
  std::vector<std::uint8_t> cells_;  // cells each character advanced the cursor
  std::size_t used_ = 0;             // cells of the whole line
  std::size_t row_ = 0;              // cursor row, counted from the line's first row
  bool wrap_pending_ = false;        // cursor held at the right edge after output
  bool last_kept_ = false;           // the last insert went into the line
};

}  // namespace ragozo
