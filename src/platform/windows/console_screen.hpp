// The console screen buffer behind the window's text layer, drawn with the
// console output functions in the colours the console had at start.
#pragma once

#include <windows.h>

#include "platform/windows/window_text.hpp"

namespace ragozo::windows {

class ConsoleScreen final : public ScreenBuffer {
 public:
  // Takes the current colours from the screen buffer.
  explicit ConsoleScreen(HANDLE output);

  // The window visible now and the cursor, as the console has them; false
  // when the screen buffer cannot tell.
  bool layout(Window& window, Cell& cursor) const;

  void put(Cell at, std::wstring_view characters) override;
  void blank(Cell at, int count) override;
  void show_cursor(Cell at) override;
  [[nodiscard]] int buffer_rows() const override;
  [[nodiscard]] std::optional<Window> shown_window() const override;
  void show_window(const Window& window) override;
  void scroll_buffer_up() override;

 private:
  HANDLE output_;
  WORD attributes_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
};

}  // namespace ragozo::windows
