// The text layer of a console window, and the renderer of the shared screen
// operations on it: writes at a cursor inside the window of the screen
// buffer, wraps at the window's right edge, holds the cursor there after the
// last column as a terminal does, and at the window's bottom moves the window
// down the buffer (or, at the buffer's end, the buffer's rows up), so that
// rows leaving the window stay in the buffer's history. Moving the cursor
// above the window's top moves the window up with it. The window's rows are
// the ones the console shows: where the user moves or resizes the window,
// the text follows it and never sets it back. Positions are arithmetic on
// the window; the screen buffer itself is behind an interface, so this holds
// no I/O.
#pragma once

#include <optional>
#include <string_view>

#include "core/port/screen_ops.hpp"
#include "platform/windows/wide_cp852.hpp"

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
  friend bool operator==(const Window&, const Window&) = default;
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
  virtual void show_cursor(Cell at) = 0;
  // The number of rows of the screen buffer.
  [[nodiscard]] virtual int buffer_rows() const = 0;
  // The window the console shows now, as the user may have moved or resized
  // it; std::nullopt when the console cannot tell.
  [[nodiscard]] virtual std::optional<Window> shown_window() const = 0;
  // Shows these rows of the buffer in the window.
  virtual void show_window(const Window& window) = 0;
  // Moves every row of the buffer up by one, as a line feed on the buffer's
  // last row does: the top row leaves the buffer (for a host's scroll-back),
  // the bottom row becomes blank.
  virtual void scroll_buffer_up() = 0;
};

class WindowText {
 public:
  // The cursor is kept inside the window.
  WindowText(ScreenBuffer& screen, const WideCp852& cp852, Window window, Cell cursor);

  // Renders the operations in the window as the console shows it now.
  void render(const ScreenOps& ops);
  // The window and the cursor after the console changed them (a resize).
  void relocate(Window window, Cell cursor);
  [[nodiscard]] const Window& window() const { return window_; }

  // Fills the window with blanks and puts the cursor at its top-left corner.
  void clear();
  // Writes characters at the cursor. After the right edge's column is
  // written the cursor stays there until the next character, which then
  // starts the row below. A Tab shows as blanks up to the next tab stop
  // (every 8 columns from the window's left edge) or the row's end.
  void write(std::wstring_view characters);
  void carriage_return();
  void line_feed();
  // Moves the cursor up in its column, stopping at the buffer's top row;
  // the window follows it up.
  void up(int rows);
  // Moves the cursor right, stopping at the window's right edge.
  void right(int columns);
  // Blanks from the cursor to the end of its row, or of the window.
  void erase_row();
  void erase_below();
  // Moves the cursor left within its row and blanks the cells passed.
  void back_over(int columns);

 private:
  void follow_shown_window();
  void move_window_to(int top);
  void write_cells(std::wstring_view characters);
  void next_row();

  ScreenBuffer& screen_;
  const WideCp852& cp852_;
  Window window_;
  Cell cursor_;
  bool wrap_pending_ = false;  // the right edge's column was just written
};

}  // namespace ragozo::windows
