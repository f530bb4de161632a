// The text layer of a console window: writes at a cursor inside a fixed
// window of the screen buffer, wraps at the window's right edge, scrolls the
// window's rows up at its bottom and steps back over cells for Backspace.
// Positions are arithmetic on the window; the screen buffer itself is behind
// an interface, so this holds no I/O.
#pragma once

#include <string_view>

namespace ragozo::windows {

// A character cell of the screen buffer.
struct Cell {
  int column = 0;
  int row = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of the screen buffer, its edges included.
struct Window {
  int left = 0;
  int top = 0;
  int right = 79;
  int bottom = 24;

  [[nodiscard]] int width() const { return right - left + 1; }
};

// What the text layer does to the screen buffer. Everything is drawn in the
// colours the console had at start.
class ScreenBuffer {
 public:
  virtual ~ScreenBuffer() = default;
  // Characters from `at` rightwards, all on at's row.
  virtual void put(Cell at, std::wstring_view characters) = 0;
  // `count` blanks from `at` rightwards, all on at's row.
  virtual void blank(Cell at, int count) = 0;
  // Moves the rows of the window up by one; its bottom row becomes blank.
  virtual void scroll_up(const Window& window) = 0;
  virtual void show_cursor(Cell at) = 0;
};

class WindowText {
 public:
  // The cursor is kept inside the window.
  WindowText(ScreenBuffer& screen, Window window, Cell cursor);

  // Fills the window with blanks and puts the cursor at its top-left corner.
  void clear();
  // Writes characters at the cursor. After the right edge's column is
  // written the cursor stays there until the next character, which then
  // starts the row below (scrolling at the bottom).
  void write(std::wstring_view characters);
  // Carriage return and line feed.
  void line_end();
  // Moves the cursor back over `cells` cells, up across the left edge when
  // needed, and blanks them. Rows scrolled out of the window are not reached.
  void back(int cells);

  // True when the cursor stands at the left edge with nothing held at the
  // right edge.
  [[nodiscard]] bool at_row_start() const;
  // Columns from the cursor to the next tab stop, at most to the right edge.
  [[nodiscard]] int tab_width() const;

 private:
  void carriage_return();
  void next_row();
  // Cells from the window's top-left corner to the cursor.
  [[nodiscard]] int offset() const;

  ScreenBuffer& screen_;
  Window window_;
  Cell cursor_;
  bool wrap_pending_ = false;  // the right edge's column was just written
};

}  // namespace ragozo::windows
