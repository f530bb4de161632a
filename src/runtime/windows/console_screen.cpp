#include "runtime/windows/console_screen.hpp"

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
    window_ = {info.srWindow.Left, info.srWindow.Top, info.srWindow.Right, info.srWindow.Bottom};
    cursor_ = {info.dwCursorPosition.X, info.dwCursorPosition.Y};
  }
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

void ConsoleScreen::scroll_up(const Window& window) {
  if (window.top == window.bottom) {
    blank({window.left, window.top}, window.width());
    return;
  }
  const SMALL_RECT rows_below_top{
      static_cast<SHORT>(window.left), static_cast<SHORT>(window.top + 1),
      static_cast<SHORT>(window.right), static_cast<SHORT>(window.bottom)};
  const SMALL_RECT clip{static_cast<SHORT>(window.left), static_cast<SHORT>(window.top),
                        static_cast<SHORT>(window.right), static_cast<SHORT>(window.bottom)};
  CHAR_INFO fill{};
  fill.Char.UnicodeChar = L' ';
  fill.Attributes = attributes_;
  ScrollConsoleScreenBufferW(output_, &rows_below_top, &clip, coord({window.left, window.top}),
                             &fill);
}

void ConsoleScreen::show_cursor(Cell at) {
  SetConsoleCursorPosition(output_, coord(at));
}

}  // namespace ragozo::windows
