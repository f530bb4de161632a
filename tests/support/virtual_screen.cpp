/*
 * Wraps a libvterm instance as a terminal held in memory. Bytes given to feed go through the vterm
 * parser into its screen, and row, rows, code_point and cursor read the cells and the cursor
 * position back. Answers the emulator produces go through on_output into replies_, which
 * take_replies returns and empties. shows strips trailing blanks and blank bottom rows from a
 * ScreenState the same way rows() strips the screen. picture and operator<< print both for failure
 * messages.
 */
#include "virtual_screen.hpp"

#include <vterm.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace ragozo::e2e {

namespace {

// Writes one code point as one to four UTF-8 bytes; for example, U+0151 (0x151) is below 0x800, so
// it becomes 0xC0|5 = 0xC5 followed by 0x80|0x11 = 0x91.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

VirtualScreen::VirtualScreen(int rows, int cols)
    : rows_(rows), cols_(cols), vterm_(vterm_new(rows, cols)) {
  if (vterm_ == nullptr) {
    throw std::runtime_error("vterm_new failed");
  }
  // In UTF-8 mode, fed bytes are decoded as UTF-8 rather than as single-byte characters.
  vterm_set_utf8(vterm_, 1);
  // Registers this object as self, so on_output can append the emulator's answers to this object's
  // replies_.
  vterm_output_set_callback(vterm_, &VirtualScreen::on_output, this);
  vterm_screen_reset(vterm_obtain_screen(vterm_), 1);
}

VirtualScreen::~VirtualScreen() {
  vterm_free(vterm_);
}

// Static because libvterm takes a plain function pointer; self is the VirtualScreen the
// constructor registered.
void VirtualScreen::on_output(const char* bytes, std::size_t length, void* self) {
  static_cast<VirtualScreen*>(self)->replies_.append(bytes, length);
}

void VirtualScreen::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(vterm_obtain_screen(vterm_));
}

void VirtualScreen::resize(int rows, int cols) {
  vterm_set_size(vterm_, rows, cols);
  vterm_screen_flush_damage(vterm_obtain_screen(vterm_));
  // row(), rows() and picture() loop up to rows_ and cols_, so these must follow the new size.
  rows_ = rows;
  cols_ = cols;
}

std::string VirtualScreen::take_replies() {
  // Leaves replies_ empty, so each answer is handed out once.
  return std::exchange(replies_, {});
}

std::string VirtualScreen::row(int index) const {
  const VTermScreen* screen = vterm_obtain_screen(vterm_);
  std::string text;
  for (int col = 0; col < cols_; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{index, col}, &cell);
    // An empty cell becomes a space, so the columns after it keep their positions.
    if (cell.chars[0] == 0) {
      text.push_back(' ');  // a cell nothing was written to
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      append_utf8(text, cell.chars[i]);
    }
    // A wide character covers width cells, and the cells after the first hold nothing of their
    // own; skipping them keeps a double-width character from adding a blank after it.
    col += cell.width > 1 ? cell.width - 1 : 0;
  }
  // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
  // empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> VirtualScreen::rows() const {
  std::vector<std::string> all;
  for (int r = 0; r < rows_; ++r) {
    all.push_back(row(r));
  }
  while (!all.empty() && all.back().empty()) {
    all.pop_back();
  }
  return all;
}

std::uint32_t VirtualScreen::code_point(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(vterm_), VTermPos{row, col}, &cell);
  // A space counts as 0, the same as a cell nothing was written to.
  return cell.chars[0] == ' ' ? 0 : cell.chars[0];
}

CursorPos VirtualScreen::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row, pos.col};
}

bool VirtualScreen::shows(const ScreenState& expected) const {
  // The copy is trimmed just as row() and rows() trim the screen, so blanks in the expectation
  // never cause a mismatch.
  std::vector<std::string> wanted = expected.rows;
  for (auto& row : wanted) {
    row.erase(row.find_last_not_of(' ') + 1);
  }
  while (!wanted.empty() && wanted.back().empty()) {
    wanted.pop_back();
  }
  return rows() == wanted && (!expected.cursor || *expected.cursor == cursor());
}

std::string VirtualScreen::picture() const {
  // The edge is cols_ + 2 wide, with '+' at both ends; with 3 columns it is "+---+".
  std::string edge(static_cast<std::size_t>(cols_) + 2, '-');
  edge.front() = '+';
  edge.back() = '+';
  std::string out = edge;
  for (int r = 0; r < rows_; ++r) {
    out += "\n|";
    out += row(r);
  }
  out += "\n";
  out += edge;
  out += "\n";
  const CursorPos at = cursor();
  out += "cursor at row " + std::to_string(at.row) + ", column " + std::to_string(at.col) + "\n";
  return out;
}

std::ostream& operator<<(std::ostream& out, const ScreenState& state) {
  for (const auto& row : state.rows) {
    out << "|" << row << "\n";
  }
  if (state.cursor) {
    out << "cursor at row " << state.cursor->row << ", column " << state.cursor->col << "\n";
  }
  return out;
}

}  // namespace ragozo::e2e
