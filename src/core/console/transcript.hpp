// What the interactive console has written since it cleared the window: the
// lines of questions and answers, and the line the cursor is on. From it the
// whole window can be drawn again at any width, from its top-left corner, as
// if everything had been written at that width: the window is the program's
// own since it cleared it. Arithmetic only; no I/O.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/cell_layout.hpp"
#include "core/port/screen_ops.hpp"

namespace ragozo {

class Transcript {
 public:
  explicit Transcript(const CellWidths& widths) : widths_(&widths) {}

  // The window was cleared: nothing is written on it.
  void clear();
  // Text (code page 852) at the cursor, on the cursor's line.
  void write(std::string_view cp852);
  // The cursor goes to the start of the next line.
  void line_end();

  // The cursor's row, counted from the first row written, on a window
  // `width` cells wide (not 0).
  [[nodiscard]] std::size_t cursor_row(std::size_t width) const;
  // Clears the window and draws the last `height` rows (all when 0) of what
  // was written, with `typed` added to the cursor's line, at `width`; the
  // cursor ends after the last character, as after writing it.
  [[nodiscard]] ScreenOps window(std::size_t width, std::size_t height,
                                 std::string_view typed = {}) const;

 private:
  // The lines, with `typed` added to the last one.
  [[nodiscard]] std::vector<std::string> lines_with(std::string_view typed) const;

  const CellWidths* widths_;
  std::vector<std::string> lines_{std::string()};  // the last: the cursor's line
};

}  // namespace ragozo
