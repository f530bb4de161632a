// A terminal screen for checking echo bytes: libvterm interprets them the
// way a terminal does (wrapping, a cursor held at the right edge, cursor
// movement and erasing), and the fuzz target compares the result with the
// line that was typed.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string_view>

namespace ragozo::fuzz {

class Screen {
 public:
  Screen(int rows, int columns);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  Screen(Screen&&) = delete;
  Screen& operator=(Screen&&) = delete;

  void write(std::string_view bytes);
  [[nodiscard]] int cursor_row() const;
  [[nodiscard]] int cursor_column() const;
  // The code point shown in a cell; 0 for an empty one.
  [[nodiscard]] std::uint32_t at(int row, int column) const;
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }

 private:
  int rows_;
  int columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
};

}  // namespace ragozo::fuzz
