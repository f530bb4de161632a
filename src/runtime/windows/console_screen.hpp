// The console screen buffer behind the window's text layer, drawn with the
// console output functions in the colours the console had at start.
#pragma once

#include <windows.h>

#include "runtime/windows/window_text.hpp"

namespace ragozo::windows {

class ConsoleScreen final : public ScreenBuffer {
 public:
  // Takes the window visible now, the current colours and the cursor from
  // the screen buffer.
  explicit ConsoleScreen(HANDLE output);

  [[nodiscard]] Window window() const { return window_; }
  [[nodiscard]] Cell cursor() const { return cursor_; }

  void put(Cell at, std::wstring_view characters) override;
  void blank(Cell at, int count) override;
  void scroll_up(const Window& window) override;
  void show_cursor(Cell at) override;

 private:
  HANDLE output_;
  WORD attributes_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  Window window_;
  Cell cursor_;
};

}  // namespace ragozo::windows
