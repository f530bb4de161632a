/*
 * Keeps the state of the interactive window: the transcript, the answer line on the cursor's row,
 * and top_, the transcript row shown on the window's top row. Each write, edit or size change
 * updates that state and returns the screen operations that show it. The cursor's row is
 * transcript_row_ plus the answer's row, and follow_cursor moves top_ down so that row stays on
 * the window. start_answer must come before insert, replace_last, erase, finish_answer and
 * drop_answer, since they dereference answer_.
 */
#include "core/console/dialogue_window.hpp"

namespace ragozo {

DialogueWindow::DialogueWindow(const CellWidths& widths, std::function<WindowSize()> measure)
    : widths_(&widths), measure_(std::move(measure)), transcript_(widths), size_(measure_()) {}

void DialogueWindow::transcript_changed() {
  // At an unknown width, transcript_row_ keeps its last value.
  if (size_.width > 0) {
    transcript_row_ = transcript_.cursor_row(size_.width);
  }
}

void DialogueWindow::follow_cursor() {
  if (size_.width == 0 || size_.height == 0) {
    return;
  }
  const std::size_t row = cursor_row();
  // Only scrolls down: with height 24 and top_ 0, cursor row 24 makes top_ 1. top_ never goes back
  // up here.
  if (row >= top_ + size_.height) {
    top_ = row - size_.height + 1;
  }
}

ScreenOps DialogueWindow::clear() {
  transcript_.clear();
  size_ = measure_();
  top_ = 0;
  transcript_row_ = 0;
  return {op::clear()};
}

ScreenOps DialogueWindow::write(std::string_view cp852) {
  transcript_.write(cp852);
  transcript_changed();
  follow_cursor();
  return {op::text(std::string(cp852))};
}

ScreenOps DialogueWindow::line_end() {
  transcript_.line_end();
  transcript_changed();
  follow_cursor();
  return {op::carriage_return(), op::line_feed()};
}

void DialogueWindow::start_answer(std::size_t capacity) {
  // The answer takes the width measured at the last clear, redraw or resize, not a fresh
  // measurement.
  answer_.emplace(capacity, static_cast<int>(size_.width), *widths_);
}

ScreenOps DialogueWindow::insert(unsigned char cp852) {
  ScreenOps ops = answer_->insert(cp852);
  follow_cursor();
  return ops;
}

ScreenOps DialogueWindow::replace_last(unsigned char cp852) {
  ScreenOps ops = answer_->replace_last(cp852);
  follow_cursor();
  return ops;
}

ScreenOps DialogueWindow::erase() {
  ScreenOps ops = answer_->erase();
  // The answer's last row went above the window's top: the window would
  // show none of it, only blank rows below.
  const bool above_window =
      size_.width > 0 && size_.height > 0 && transcript_row_ + answer_->last_row() < top_;
  if (above_window) {
    return redraw();
  }
  return ops;
}

ScreenOps DialogueWindow::finish_answer() {
  ScreenOps ops = answer_->finish();
  drop_answer();
  // drop_answer has already written the answer's text into the transcript, so the line end follows
  // it, as on the screen.
  transcript_.line_end();
  transcript_changed();
  follow_cursor();
  return ops;
}

void DialogueWindow::drop_answer() {
  transcript_.write(answer_->text());
  answer_.reset();
  transcript_changed();
}

ScreenOps DialogueWindow::redraw() {
  return redraw_at(measure_());
}

ScreenOps DialogueWindow::redraw_at(WindowSize size) {
  size_ = size;
  // At an unknown width no transcript is drawn. The answer is laid out at width 0 and written
  // again from the start of its row.
  if (size_.width == 0) {
    if (!answer_) {
      return {};
    }
    answer_->relayout(0);
    return answer_->redraw();
  }
  ScreenOps ops = transcript_.window(size_.width, size_.height, answer_ ? answer_->text() : "");
  if (answer_) {
    answer_->relayout(static_cast<int>(size_.width));
  }
  // The transcript is drawn from the window's top, so top_ starts at 0. follow_cursor then moves
  // it to wherever the new cursor row needs.
  top_ = 0;
  transcript_changed();
  follow_cursor();
  return ops;
}

ScreenOps DialogueWindow::resize(bool width_changed) {
  const WindowSize now = measure_();
  if (width_changed || now.width != size_.width) {
    return redraw_at(now);
  }
  // Only the height changed: the terminal keeps the cursor's row on the
  // window, which may now show fewer rows above it; nothing is drawn.
  size_.height = now.height;
  follow_cursor();
  return {};
}

}  // namespace ragozo
