/*
 * Draws on a Windows console screen buffer. Characters and blanks are written with output
 * functions that leave the cursor alone, and each cell is coloured with attributes_, the
 * attributes found at construction. The cursor is placed separately by show_cursor. The other
 * methods query the buffer's size, visible window and cursor, move the window, or scroll the
 * buffer's contents.
 */
#include "runtime/windows/console_screen.hpp"

namespace ragozo::windows {

namespace {

// Console coordinates are SHORT: the column becomes X and the row Y.
COORD coord(Cell at) {
  return {static_cast<SHORT>(at.column), static_cast<SHORT>(at.row)};
}

}  // namespace

ConsoleScreen::ConsoleScreen(HANDLE output) : output_(output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // If the query fails, the default foreground red|green|blue (grey on black) stays.
  if (GetConsoleScreenBufferInfo(output_, &info) != FALSE) {
    attributes_ = info.wAttributes;
  }
}

// Fills window and cursor only on success; on false both are left untouched.
bool ConsoleScreen::layout(Window& window, Cell& cursor) const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == FALSE) {
    return false;
  }
  window = {info.srWindow.Left, info.srWindow.Top, info.srWindow.Right, info.srWindow.Bottom};
  cursor = {info.dwCursorPosition.X, info.dwCursorPosition.Y};
  return true;
}

void ConsoleScreen::put(Cell at, std::wstring_view characters) {
  const auto count = static_cast<DWORD>(characters.size());
  DWORD done = 0;
  WriteConsoleOutputCharacterW(output_, characters.data(), count, coord(at), &done);
  // The same cells are coloured after the characters are written, so text takes the start colours
  // whatever the cells held before.
  FillConsoleOutputAttribute(output_, attributes_, count, coord(at), &done);
}

void ConsoleScreen::blank(Cell at, int count) {
  DWORD done = 0;
  // Count may run past the row's end; the fill continues on the following rows.
  FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(count), coord(at), &done);
  FillConsoleOutputAttribute(output_, attributes_, static_cast<DWORD>(count), coord(at), &done);
}

void ConsoleScreen::show_cursor(Cell at) {
  SetConsoleCursorPosition(output_, coord(at));
}

// 0 when the buffer cannot be queried.
int ConsoleScreen::buffer_rows() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == FALSE) {
    return 0;
  }
  return info.dwSize.Y;
}

void ConsoleScreen::show_window(const Window& window) {
  const SMALL_RECT rows{static_cast<SHORT>(window.left), static_cast<SHORT>(window.top),
                        static_cast<SHORT>(window.right), static_cast<SHORT>(window.bottom)};
  // TRUE makes the rectangle absolute buffer coordinates.
  SetConsoleWindowInfo(output_, TRUE, &rows);
}

void ConsoleScreen::scroll_buffer_up() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == FALSE) {
    return;
  }
  const SHORT last_row = static_cast<SHORT>(info.dwSize.Y - 1);
  const SHORT last_column = static_cast<SHORT>(info.dwSize.X - 1);
  // A one-row buffer has nothing to move, so its only row is blanked.
  if (last_row == 0) {
    blank({0, 0}, info.dwSize.X);
    return;
  }
  const SMALL_RECT below_top{0, 1, last_column, last_row};
  CHAR_INFO fill{};
  fill.Char.UnicodeChar = L' ';
  fill.Attributes = attributes_;
  // Moves rows 1..last up to row 0, dropping the top row, and fills the uncovered last row with
  // blanks in attributes_. E.g. with 300 rows, rows 1–299 become 0–298 and row 299 is blank.
  ScrollConsoleScreenBufferW(output_, &below_top, nullptr, COORD{0, 0}, &fill);
}

}  // namespace ragozo::windows
