#include "core/console/interactive_console.hpp"

namespace ragozo {

InteractiveConsole::InteractiveConsole(std::unique_ptr<TerminalPort> terminal,
                                       std::unique_ptr<ProcessPort> process)
    : terminal_(std::move(terminal)),
      events_(*terminal_),
      process_(std::move(process)),
      transcript_(terminal_->cell_widths()) {
  measure();
}

void InteractiveConsole::measure() {
  width_ = known(terminal_->width());
  height_ = known(terminal_->height());
}

void InteractiveConsole::follow_cursor(const AnswerLine* line) {
  if (width_ == 0 || height_ == 0) {
    return;
  }
  const std::size_t row = transcript_.cursor_row(width_) + (line != nullptr ? line->row() : 0);
  if (row >= top_ + height_) {
    top_ = row - height_ + 1;
  }
}

void InteractiveConsole::draw_window(AnswerLine* line) {
  measure();
  if (width_ == 0) {
    if (line != nullptr) {
      line->relayout(0);
      draw(line->redraw());
    }
    return;
  }
  draw(transcript_.window(width_, height_, line != nullptr ? line->text() : std::string()));
  if (line != nullptr) {
    line->relayout(static_cast<int>(width_));
  }
  top_ = 0;
  follow_cursor(line);
}

void InteractiveConsole::resized(AnswerLine* line) {
  if (known(terminal_->width()) != width_) {
    draw_window(line);
    return;
  }
  // Only the height changed: the terminal keeps the cursor's row on the
  // window, which may now show fewer rows above it; nothing is drawn.
  height_ = known(terminal_->height());
  follow_cursor(line);
}

void InteractiveConsole::erase(AnswerLine& line) {
  const ScreenOps ops = line.erase();
  const bool above_window =
      width_ > 0 && height_ > 0 && transcript_.cursor_row(width_) + line.row() < top_;
  if (above_window) {
    draw_window(&line);
    return;
  }
  draw(ops);
}

InteractiveConsole::~InteractiveConsole() {
  if (reading_) {
    terminal_->leave_reading();
  }
}

void InteractiveConsole::start_reading() {
  if (!reading_) {
    terminal_->enter_reading();
    reading_ = true;
  }
}

void InteractiveConsole::clear() {
  transcript_.clear();
  measure();
  top_ = 0;
  draw({op::clear()});
}

void InteractiveConsole::write(std::string_view text) {
  transcript_.write(text);
  draw({op::text(std::string(text))});
  follow_cursor(nullptr);
}

void InteractiveConsole::line_end() {
  transcript_.line_end();
  draw({op::carriage_return(), op::line_feed()});
  follow_cursor(nullptr);
}

std::optional<std::string> InteractiveConsole::read_line() {
  if (input_ended_) {
    return std::nullopt;
  }
  start_reading();
  AnswerLine line(kLineCapacity, static_cast<int>(width_), terminal_->cell_widths());
  const std::string_view mark = terminal_->end_of_input().mark;
  bool end_marked = false;  // the line holds only the end-of-input mark
  for (;;) {
    const InputEvent event = events_.next();
    switch (event.kind) {
      case InputEvent::Kind::kEnd:
        input_ended_ = true;
        transcript_.write(line.text());
        if (line.text().empty() || end_marked) {
          return std::nullopt;
        }
        return line.text();
      case InputEvent::Kind::kResized:
        resized(&line);
        continue;
      case InputEvent::Kind::kResumed:
        draw_window(&line);
        continue;
      case InputEvent::Kind::kTimedOut:  // only a wait with a timeout ends so
        continue;
      case InputEvent::Kind::kKey:
        break;
    }
    switch (event.key.kind) {
      case Key::Kind::kCharacter:
        if (!end_marked) {
          draw(line.insert(event.key.cp852));
          follow_cursor(&line);
        }
        break;
      case Key::Kind::kComposed:
        if (!end_marked) {
          draw(line.replace_last(event.key.cp852));
          follow_cursor(&line);
        }
        break;
      case Key::Kind::kBackspace:
        for (std::size_t i = 0; i < (end_marked ? mark.size() : 1); ++i) {
          erase(line);
        }
        end_marked = false;
        break;
      case Key::Kind::kEnter:
        draw(line.finish());
        transcript_.write(line.text());
        transcript_.line_end();
        follow_cursor(nullptr);
        if (end_marked) {
          input_ended_ = true;
          return std::nullopt;
        }
        return line.text();
      case Key::Kind::kEndOfInput:
        if (!line.text().empty()) {
          break;
        }
        if (mark.empty()) {
          input_ended_ = true;
          return std::nullopt;
        }
        for (const char c : mark) {
          draw(line.insert(static_cast<unsigned char>(c)));
        }
        follow_cursor(&line);
        end_marked = true;
        break;
      case Key::Kind::kOther:
        break;
    }
  }
}

void InteractiveConsole::wait_key() {
  if (input_ended_) {
    return;
  }
  start_reading();
  for (;;) {
    const InputEvent event = events_.next();
    switch (event.kind) {
      case InputEvent::Kind::kKey:
      case InputEvent::Kind::kEnd:
        return;
      case InputEvent::Kind::kResized:
        resized(nullptr);
        break;
      case InputEvent::Kind::kResumed:
        draw_window(nullptr);
        break;
      case InputEvent::Kind::kTimedOut:  // only a wait with a timeout ends so
        break;
    }
  }
}

void InteractiveConsole::end(std::string_view report, int status) {
  terminal_->leave_reading();
  end_process(*process_, report, status, write_errors_);
}

}  // namespace ragozo
