/*
 * Carries out the shared screen operations on a cursor and a window held as numbers, calling the
 * ScreenBuffer only to put, blank, scroll and show. render first takes up the rows the console
 * shows now, then applies each operation in order, then places the console's cursor once at the
 * end. wrap_pending_ is state shared by all the moves. write_cells sets it after the right edge's
 * column, and the other moves clear it. The next write or Tab first starts a new row.
 */
#include "platform/windows/window_text.hpp"

#include <algorithm>
#include <string>

#include "core/text/control_codes.hpp"

namespace ragozo::windows {

namespace {

constexpr wchar_t kTab = code::kTab;
constexpr int kTabStop = 8;

// Clamps each coordinate into the window's edges, so a cursor reported outside the window lands on
// the nearest cell inside it.
Cell inside(Window window, Cell cell) {
  return {std::clamp(cell.column, window.left, window.right),
          std::clamp(cell.row, window.top, window.bottom)};
}

}  // namespace

WindowText::WindowText(ScreenBuffer& screen, const WideCp852& cp852, Window window, Cell cursor)
    : screen_(screen), cp852_(cp852), window_(window), cursor_(inside(window, cursor)) {}

void WindowText::render(const ScreenOps& ops) {
  follow_shown_window();
  for (const ScreenOp& o : ops) {
    switch (o.kind) {
      case ScreenOp::Kind::kText:
        write(cp852_.widen(o.text));
        break;
      case ScreenOp::Kind::kCarriageReturn:
        carriage_return();
        break;
      case ScreenOp::Kind::kLineFeed:
        line_feed();
        break;
      case ScreenOp::Kind::kUp:
        up(o.count);
        break;
      case ScreenOp::Kind::kRight:
        right(o.count);
        break;
      case ScreenOp::Kind::kEraseRow:
        erase_row();
        break;
      case ScreenOp::Kind::kEraseBelow:
        erase_below();
        break;
      case ScreenOp::Kind::kClear:
      // A request for blank rows is drawn as a full clear: every row of the window is blanked and
      // the cursor goes to the top-left corner.
      case ScreenOp::Kind::kBlankRows:
        clear();
        break;
      case ScreenOp::Kind::kBackOver:
        back_over(o.count);
        break;
    }
  }
  screen_.show_cursor(cursor_);
}

// The user may have moved the window or changed its height since the last
// drawing: the rows shown now are the window, and where the cursor is out of
// them the window moves to it, keeping its height, as the console does when
// a program writes. A change of width arrives as a resize.
void WindowText::follow_shown_window() {
  const std::optional<Window> shown = screen_.shown_window();
  if (!shown) {
    return;
  }
  window_.top = shown->top;
  window_.bottom = shown->bottom;
  if (cursor_.row < window_.top) {
    move_window_to(cursor_.row);
  } else if (cursor_.row > window_.bottom) {
    // The window keeps its height and ends on the cursor's row. For example, rows 10..34 and
    // cursor row 40 give a new top of 40 - 24 = 16.
    move_window_to(cursor_.row - (window_.bottom - window_.top));
  }
}

void WindowText::move_window_to(int top) {
  // Bottom moves by the same amount as top, so the window's height is kept.
  window_.bottom += top - window_.top;
  window_.top = top;
  screen_.show_window(window_);
}

void WindowText::relocate(Window window, Cell cursor) {
  window_ = window;
  cursor_ = inside(window, cursor);
  // A held wrap belongs to the old layout, so it is dropped and the cursor stands where the
  // console reports it.
  wrap_pending_ = false;
}

void WindowText::clear() {
  for (int row = window_.top; row <= window_.bottom; ++row) {
    screen_.blank({window_.left, row}, window_.width());
  }
  cursor_ = {window_.left, window_.top};
  wrap_pending_ = false;
}

void WindowText::write(std::wstring_view characters) {
  for (;;) {
    const std::size_t tab = characters.find(kTab);
    write_cells(characters.substr(0, tab));
    if (tab == std::wstring_view::npos) {
      return;
    }
    characters.remove_prefix(tab + 1);
    // A Tab right after the last column first starts the next row, so its blanks are counted from
    // the left edge there.
    if (wrap_pending_) {
      carriage_return();
      next_row();
    }
    const int column = cursor_.column - window_.left;
    // Example: left 0, right 74, cursor column 73 gives min(8 - 1, 2) = 2 blanks, stopping at the
    // edge. At column 13 it gives 3 blanks, up to column 16.
    const int blanks = std::min(kTabStop - column % kTabStop, window_.right - cursor_.column + 1);
    write_cells(std::wstring(static_cast<std::size_t>(blanks), L' '));
  }
}

void WindowText::write_cells(std::wstring_view characters) {
  while (!characters.empty()) {
    if (wrap_pending_) {
      carriage_return();
      next_row();
    }
    // The cursor never passes the right edge, so room is at least 1. Each pass fills up to the
    // row's end.
    const auto room = static_cast<std::size_t>(window_.right - cursor_.column + 1);
    const std::wstring_view part = characters.substr(0, room);
    screen_.put(cursor_, part);
    characters.remove_prefix(part.size());
    cursor_.column += static_cast<int>(part.size());
    if (cursor_.column > window_.right) {
      // The cursor stays on the last column with the wrap held, as a terminal does. The next
      // character starts the row below.
      cursor_.column = window_.right;
      wrap_pending_ = true;
    }
  }
}

void WindowText::carriage_return() {
  cursor_.column = window_.left;
  wrap_pending_ = false;
}

void WindowText::line_feed() {
  wrap_pending_ = false;
  next_row();
}

void WindowText::next_row() {
  if (cursor_.row < window_.bottom) {
    ++cursor_.row;
  } else if (window_.bottom + 1 < screen_.buffer_rows()) {
    // Room below the window: the window follows the cursor down, and the row
    // leaving it at the top stays in the buffer.
    move_window_to(window_.top + 1);
    ++cursor_.row;
  } else {
    // At the buffer's last row the cursor keeps its row and the buffer's rows move up under it.
    screen_.scroll_buffer_up();
  }
}

void WindowText::up(int rows) {
  // The stop is the buffer's row 0, not the window's top. The window then moves up to show the
  // cursor.
  cursor_.row = std::max(0, cursor_.row - rows);
  wrap_pending_ = false;
  if (cursor_.row < window_.top) {
    move_window_to(cursor_.row);
  }
}

void WindowText::right(int columns) {
  cursor_.column = std::min(window_.right, cursor_.column + columns);
  wrap_pending_ = false;
}

void WindowText::erase_row() {
  screen_.blank(cursor_, window_.right - cursor_.column + 1);
  wrap_pending_ = false;
}

void WindowText::back_over(int columns) {
  // With a wrap held, the cursor counts as one past the right edge. For example, with right 79,
  // backing over 1 gives from 80, so cell 79 is blanked.
  const int from = wrap_pending_ ? window_.right + 1 : cursor_.column;
  cursor_.column = std::max(window_.left, from - columns);
  wrap_pending_ = false;
  if (from > cursor_.column) {
    screen_.blank(cursor_, std::min(from, window_.right + 1) - cursor_.column);
  }
}

void WindowText::erase_below() {
  // Blanks the rest of the cursor's row, then every whole row below it down to the window's
  // bottom.
  erase_row();
  for (int row = cursor_.row + 1; row <= window_.bottom; ++row) {
    screen_.blank({window_.left, row}, window_.width());
  }
}

}  // namespace ragozo::windows
