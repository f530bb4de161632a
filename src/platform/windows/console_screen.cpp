#include "platform/windows/console_screen.hpp"

#include "platform/windows/input_mode.hpp"

namespace ragozo::windows {

namespace {

COORD coord(Cell at) {
  return {static_cast<SHORT>(at.column), static_cast<SHORT>(at.row)};
}

}  // namespace

ConsoleScreen::ConsoleScreen(HANDLE output) : output_(output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) != FALSE) {
    attributes_ = info.wAttributes;
  }
}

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
  FillConsoleOutputAttribute(output_, attributes_, count, coord(at), &done);
}

void ConsoleScreen::blank(Cell at, int count) {
  DWORD done = 0;
  FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(count), coord(at), &done);
  FillConsoleOutputAttribute(output_, attributes_, static_cast<DWORD>(count), coord(at), &done);
}

void ConsoleScreen::show_cursor(Cell at) {
  SetConsoleCursorPosition(output_, coord(at));
}

int ConsoleScreen::buffer_rows() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == FALSE) {
    return 0;
  }
  return info.dwSize.Y;
}

std::optional<Window> ConsoleScreen::shown_window() const {
  Window window;
  Cell cursor;
  if (!layout(window, cursor)) {
    return std::nullopt;
  }
  return window;
}

void ConsoleScreen::show_window(const Window& window) {
  const SMALL_RECT rows{static_cast<SHORT>(window.left), static_cast<SHORT>(window.top),
                        static_cast<SHORT>(window.right), static_cast<SHORT>(window.bottom)};
  SetConsoleWindowInfo(output_, TRUE, &rows);
}

// A line feed written through the console's output on the buffer's last row,
// rather than a move of the buffer's rows: a host that keeps a scroll-back
// (a terminal behind a pseudo console) sees a scroll and keeps the top row.
// The line feed is a character where the console does not process output.
void ConsoleScreen::scroll_buffer_up() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  DWORD mode = 0;
  if (GetConsoleScreenBufferInfo(output_, &info) == FALSE ||
      GetConsoleMode(output_, &mode) == FALSE) {
    return;
  }
  const SHORT last_row = static_cast<SHORT>(info.dwSize.Y - 1);
  // Processed output is on only for this line feed: the control handler
  // waits until it is off again.
  without_control_events([&] {
    if ((mode & ENABLE_PROCESSED_OUTPUT) == 0) {
      SetConsoleMode(output_, mode | ENABLE_PROCESSED_OUTPUT);
    }
    SetConsoleCursorPosition(output_, COORD{0, last_row});
    DWORD written = 0;
    WriteConsoleW(output_, L"\n", 1, &written, nullptr);
    if ((mode & ENABLE_PROCESSED_OUTPUT) == 0) {
      SetConsoleMode(output_, mode);
    }
  });
}

}  // namespace ragozo::windows
