// A terminal emulator in memory: everything the program writes goes in, and
// the screen a user would see comes out as rows of UTF-8 text and a cursor
// position.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;

namespace ragozo::e2e {

struct CursorPos {
  int row;
  int col;
  friend bool operator==(const CursorPos&, const CursorPos&) = default;
};

// What a test expects to see.
struct ScreenState {
  ScreenState(std::vector<std::string> rows_from_top, std::optional<CursorPos> cursor_at = {})
      : rows(std::move(rows_from_top)), cursor(cursor_at) {}

  // The rows from the top (trailing blanks do not count); every row below is
  // blank.
  std::vector<std::string> rows;
  // Where the cursor stands, if that matters.
  std::optional<CursorPos> cursor;
};

class VirtualScreen {
 public:
  VirtualScreen(int rows, int cols);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;
  VirtualScreen(VirtualScreen&&) = delete;
  VirtualScreen& operator=(VirtualScreen&&) = delete;

  // Bytes the terminal received for display.
  void feed(std::string_view bytes);
  // A new size, as when the window is resized. Rows are neither reflowed
  // nor rewrapped: a narrower screen cuts them.
  void resize(int rows, int cols);
  // What the emulator answered to queries (cursor position reports and the
  // like) since the last call; it belongs on the terminal's input.
  std::string take_replies();

  // The first code point in a cell; 0 for a blank or empty one.
  [[nodiscard]] std::uint32_t code_point(int row, int col) const;
  // One row without trailing blanks.
  [[nodiscard]] std::string row(int index) const;
  // Every row, the blank ones at the bottom left out.
  [[nodiscard]] std::vector<std::string> rows() const;
  [[nodiscard]] CursorPos cursor() const;
  [[nodiscard]] bool shows(const ScreenState& expected) const;
  // The screen drawn with a frame, for failure messages.
  [[nodiscard]] std::string picture() const;

 private:
  static void on_output(const char* bytes, std::size_t length, void* self);

  int rows_;
  int cols_;
  VTerm* vterm_;
  std::string replies_;
};

std::ostream& operator<<(std::ostream& out, const ScreenState& state);

}  // namespace ragozo::e2e
