#include "runtime/windows/answer_line.hpp"

namespace ragozo::windows {

namespace {

constexpr unsigned char kTab = 0x09;

}  // namespace

void AnswerLine::insert(unsigned char cp852) {
  if (text_.size() >= capacity_) {
    return;
  }
  const int cells = cp852 == kTab ? window_.tab_width() : 1;
  if (cp852 == kTab) {
    window_.write(std::wstring(static_cast<std::size_t>(cells), L' '));
  } else {
    window_.write(cp852_.widen(std::string(1, static_cast<char>(cp852))));
  }
  text_.push_back(static_cast<char>(cp852));
  cells_.push_back(static_cast<std::uint8_t>(cells));
}

void AnswerLine::erase() {
  if (text_.empty()) {
    return;
  }
  window_.back(cells_.back());
  text_.pop_back();
  cells_.pop_back();
}

void AnswerLine::finish() {
  // After a Backspace that emptied a row, the cursor already stands at the
  // start of the row below what is left of the line.
  if (text_.empty() || !window_.at_row_start()) {
    window_.line_end();
  }
}

}  // namespace ragozo::windows
