// What the shared console does to the screen, as a list of operations that
// each back end renders: escape sequences on a terminal, console functions on
// Windows. The semantics are those of a terminal: text wraps at the right
// edge, where the cursor is held after the last column until the next
// character; a carriage return or a cursor movement drops that hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ragozo {

struct ScreenOp {
  enum class Kind : std::uint8_t {
    kText,            // text (code page 852) at the cursor
    kCarriageReturn,  // to the start of the cursor's row
    kLineFeed,        // one row down, scrolling at the bottom
    kUp,              // `count` rows up, stopping at the top row, same column
    kRight,           // `count` columns right, stopping at the right edge
    kEraseRow,        // blanks from the cursor to the end of its row
    kEraseBelow,      // blanks from the cursor to the end of the window
    kClear,           // blanks the whole visible window; cursor to its top-left corner
    kBlankRows,       // blanks the window's top `count` rows one by one, so that a
                      // terminal keeps no copy of them in its scroll-back; cursor
                      // to the top-left corner
    kBackOver,        // `count` columns left within the row, blanking them
  };
  Kind kind = Kind::kText;
  int count = 0;
  std::string text;

  friend bool operator==(const ScreenOp&, const ScreenOp&) = default;
};

using ScreenOps = std::vector<ScreenOp>;

namespace op {
inline ScreenOp text(std::string cp852) {
  return {ScreenOp::Kind::kText, 0, std::move(cp852)};
}
inline ScreenOp carriage_return() {
  return {ScreenOp::Kind::kCarriageReturn, 0, {}};
}
inline ScreenOp line_feed() {
  return {ScreenOp::Kind::kLineFeed, 0, {}};
}
inline ScreenOp up(int rows) {
  return {ScreenOp::Kind::kUp, rows, {}};
}
inline ScreenOp right(int columns) {
  return {ScreenOp::Kind::kRight, columns, {}};
}
inline ScreenOp erase_row() {
  return {ScreenOp::Kind::kEraseRow, 0, {}};
}
inline ScreenOp erase_below() {
  return {ScreenOp::Kind::kEraseBelow, 0, {}};
}
inline ScreenOp clear() {
  return {ScreenOp::Kind::kClear, 0, {}};
}
inline ScreenOp blank_rows(int rows) {
  return {ScreenOp::Kind::kBlankRows, rows, {}};
}
inline ScreenOp back_over(int columns) {
  return {ScreenOp::Kind::kBackOver, columns, {}};
}
}  // namespace op

}  // namespace ragozo
