#include "core/console/answer_line.hpp"

namespace ragozo {

AnswerLine::AnswerLine(std::size_t capacity, int width, const CellWidths& widths)
    : capacity_(capacity), width_(known(width)), widths_(&widths) {}

// Terminals hold the cursor at the right edge after writing the last column
// and wrap only when the next character comes; the cursor's row follows that.
void AnswerLine::place_after_output() {
  if (width_ == 0) {
    return;
  }
  wrap_pending_ = used_ > 0 && used_ % width_ == 0;
  row_ = cursor_row(used_, width_);
}

std::string AnswerLine::add(unsigned char cp852) {
  const std::size_t cells = cells_taken(*widths_, cp852, used_, width_);
  text_.push_back(static_cast<char>(cp852));
  cells_.push_back(static_cast<std::uint8_t>(cells));
  used_ += cells;
  place_after_output();
  return shown(cp852, cells);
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
  // end of its row; a letter of two cells that started the next row (the
  // last cell of this one left blank) is on the row below: clear that too.
  const bool on_next_row = cursor_row(used_ + cells, width_) > used_ / width_;
  const std::size_t target_row = used_ / width_;
  const std::size_t target_column = used_ % width_;
  ScreenOps ops{op::carriage_return()};
  if (row_ > target_row) {
    ops.push_back(op::up(static_cast<int>(row_ - target_row)));
  }
  if (target_column > 0) {
    ops.push_back(op::right(static_cast<int>(target_column)));
  }
  ops.push_back(on_next_row ? op::erase_below() : op::erase_row());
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

std::string AnswerLine::lay_out_again() {
  const std::string typed = std::move(text_);
  text_.clear();
  cells_.clear();
  used_ = 0;
  row_ = 0;
  wrap_pending_ = false;
  std::string shown_again;
  for (const char c : typed) {
    shown_again += add(static_cast<unsigned char>(c));
  }
  return shown_again;
}

void AnswerLine::relayout(int width) {
  width_ = known(width);
  lay_out_again();
}

ScreenOps AnswerLine::redraw() {
  ScreenOps ops{op::carriage_return(), op::erase_below()};
  std::string again = lay_out_again();
  if (!again.empty()) {
    ops.push_back(op::text(std::move(again)));
  }
  return ops;
}

}  // namespace ragozo
