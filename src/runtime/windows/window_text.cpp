/*
 * Keeps a cursor and a pending-wrap flag inside a fixed window, and turns writes, line ends and
 * backspaces into put, blank, scroll and cursor calls on the screen buffer. offset flattens the
 * cursor into a cell count so that back can step across rows.
 */
#include "runtime/windows/window_text.hpp"

#include <algorithm>

namespace ragozo::windows {

namespace {

constexpr int kTabStop = 8;

}  // namespace

WindowText::WindowText(ScreenBuffer& screen, Window window, Cell cursor)
    : screen_(screen),
      window_(window),
      cursor_{std::clamp(cursor.column, window.left, window.right),
              std::clamp(cursor.row, window.top, window.bottom)} {}

void WindowText::clear() {
  for (int row = window_.top; row <= window_.bottom; ++row) {
    screen_.blank({window_.left, row}, window_.width());
  }
  cursor_ = {window_.left, window_.top};
  wrap_pending_ = false;
  screen_.show_cursor(cursor_);
}

void WindowText::write(std::wstring_view characters) {
  while (!characters.empty()) {
    if (wrap_pending_) {
      carriage_return();
      next_row();
    }
    // room is at least 1 because the cursor never passes the right edge: left 0, right 79 and
    // column 75 give 5 cells on this row.
    const auto room = static_cast<std::size_t>(window_.right - cursor_.column + 1);
    const std::wstring_view part = characters.substr(0, room);
    screen_.put(cursor_, part);
    characters.remove_prefix(part.size());
    cursor_.column += static_cast<int>(part.size());
    if (cursor_.column > window_.right) {
      cursor_.column = window_.right;
      wrap_pending_ = true;
    }
  }
  screen_.show_cursor(cursor_);
}

void WindowText::line_end() {
  carriage_return();
  next_row();
  screen_.show_cursor(cursor_);
}

void WindowText::carriage_return() {
  cursor_.column = window_.left;
  wrap_pending_ = false;
}

void WindowText::next_row() {
  if (cursor_.row < window_.bottom) {
    ++cursor_.row;
  } else {
    screen_.scroll_up(window_);
  }
}

int WindowText::offset() const {
  return (cursor_.row - window_.top) * window_.width() + (cursor_.column - window_.left) +
         (wrap_pending_ ? 1 : 0);
}

void WindowText::back(int cells) {
  const int width = window_.width();
  const int from = offset();
  const int to = std::max(0, from - cells);
  // With width 80, a cursor at row 1, column 3 from the corner has offset 83; back(5) lands on 78,
  // which is row 0, column 78, and blanks 2 cells there and 3 on the next row.
  cursor_ = {window_.left + to % width, window_.top + to / width};
  wrap_pending_ = false;
  Cell at = cursor_;
  for (int left = from - to; left > 0;) {
    const int count = std::min(left, window_.right - at.column + 1);
    screen_.blank(at, count);
    left -= count;
    at = {window_.left, at.row + 1};
  }
  screen_.show_cursor(cursor_);
}

bool WindowText::at_row_start() const {
  return cursor_.column == window_.left && !wrap_pending_;
}

int WindowText::tab_width() const {
  const int column = wrap_pending_ ? 0 : cursor_.column - window_.left;
  // A pending wrap counts as column 0, since the tab then starts the next row; column 13 gives 8 -
  // 5 = 3.
  return std::min(kTabStop - column % kTabStop, window_.width() - column);
}

}  // namespace ragozo::windows
