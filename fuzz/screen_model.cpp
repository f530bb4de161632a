/*
 * Wraps a libvterm terminal in UTF-8 mode: written bytes are interpreted as a terminal would, and
 * the cursor and per-cell code points are read back from its state and screen layers.
 */
#include "screen_model.hpp"

namespace ragozo::fuzz {

Screen::Screen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns)) {
  vterm_set_utf8(terminal_, 1);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_reset(screen_, 1);
}

Screen::~Screen() {
  vterm_free(terminal_);
}

void Screen::write(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

int Screen::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &pos);
  return pos.row;
}

int Screen::cursor_column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &pos);
  return pos.col;
}

std::uint32_t Screen::at(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  // A space reads as 0, like an empty cell, so cleared cells and blanks compare equal.
  return cell.chars[0] == ' ' ? 0 : cell.chars[0];
}

}  // namespace ragozo::fuzz
