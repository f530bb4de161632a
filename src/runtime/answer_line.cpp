#include "runtime/answer_line.hpp"

#include <algorithm>

namespace ragozo {

namespace {

constexpr unsigned char kTab = 0x09;
constexpr std::size_t kTabStop = 8;

std::size_t known(int width) {
  return width > 0 ? static_cast<std::size_t>(width) : 0;
}

}  // namespace

AnswerLine::AnswerLine(std::size_t capacity, int width)
    : capacity_(capacity), width_(known(width)) {}

std::size_t AnswerLine::cells_of(unsigned char cp852) const {
  if (cp852 != kTab) {
    return 1;
  }
  if (width_ == 0) {
    return kTabStop - used_ % kTabStop;
  }
  const std::size_t column = used_ % width_;
  return std::min(kTabStop - column % kTabStop, width_ - column);
}

// Terminals hold the cursor at the right edge after writing the last column
// and wrap only when the next character comes; the cursor's row follows that.
void AnswerLine::place_after_output() {
  if (width_ == 0) {
    return;
  }
  const std::size_t position = used_;
  wrap_pending_ = used_ > 0 && position % width_ == 0;
  row_ = wrap_pending_ ? position / width_ - 1 : position / width_;
}

std::string AnswerLine::add(unsigned char cp852) {
  const std::size_t cells = cells_of(cp852);
  text_.push_back(static_cast<char>(cp852));
  cells_.push_back(static_cast<std::uint8_t>(cells));
  used_ += cells;
  place_after_output();
  // A Tab is shown as blanks, which wrap like any character.
  return cp852 == kTab ? std::string(cells, ' ') : std::string(1, static_cast<char>(cp852));
}

ScreenOps AnswerLine::insert(unsigned char cp852) {
  last_kept_ = text_.size() < capacity_;
  if (!last_kept_) {
    return {};
  }
  return {op::text(add(cp852))};
}

ScreenOps AnswerLine::replace_last(unsigned char cp852) {
  if (!last_kept_) {
    return {};
  }
  ScreenOps ops = erase();
  ScreenOps shown = insert(cp852);
  ops.insert(ops.end(), shown.begin(), shown.end());
  return ops;
}

ScreenOps AnswerLine::erase() {
  last_kept_ = false;
  if (text_.empty()) {
    return {};
  }
  const std::size_t cells = cells_.back();
  text_.pop_back();
  used_ -= cells;
  cells_.pop_back();
  if (width_ == 0) {
    return {op::back_over(static_cast<int>(cells))};
  }

  // Go to where the removed character started and clear from there to the
  // end of its row.
  const std::size_t target_row = used_ / width_;
  const std::size_t target_column = used_ % width_;
  ScreenOps ops{op::carriage_return()};
  if (row_ > target_row) {
    ops.push_back(op::up(static_cast<int>(row_ - target_row)));
  }
  if (target_column > 0) {
    ops.push_back(op::right(static_cast<int>(target_column)));
  }
  ops.push_back(op::erase_row());
  row_ = target_row;
  wrap_pending_ = false;
  return ops;
}

ScreenOps AnswerLine::finish() {
  if (width_ == 0) {
    return {op::carriage_return(), op::line_feed()};
  }
  // After a Backspace at a row boundary the cursor already stands at the start
  // of the row below the line.
  const bool below_already =
      !wrap_pending_ && used_ > 0 && used_ % width_ == 0 && row_ == used_ / width_;
  if (below_already) {
    return {op::carriage_return()};
  }
  return {op::carriage_return(), op::line_feed()};
}

void AnswerLine::draw_all(ScreenOps& ops) {
  const std::string typed = std::move(text_);
  text_.clear();
  cells_.clear();
  used_ = 0;
  row_ = 0;
  wrap_pending_ = false;
  std::string shown;
  for (const char c : typed) {
    shown += add(static_cast<unsigned char>(c));
  }
  if (!shown.empty()) {
    ops.push_back(op::text(std::move(shown)));
  }
}

ScreenOps AnswerLine::resize(int width) {
  const std::size_t new_width = known(width);
  if (new_width == width_ || new_width == 0 || width_ == 0) {
    return {};
  }
  // A line on one row, short of the right edge at both widths, stays where
  // it is on every terminal, and so does the cursor after it.
  const bool stays = used_ < width_ && used_ < new_width;
  width_ = new_width;
  if (stays) {
    return {};
  }
  ScreenOps ops{op::carriage_return(), op::line_feed()};
  draw_all(ops);
  return ops;
}

ScreenOps AnswerLine::redraw() {
  ScreenOps ops{op::carriage_return(), op::erase_below()};
  draw_all(ops);
  return ops;
}

}  // namespace ragozo
