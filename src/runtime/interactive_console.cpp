/*
 * Sends every output to the terminal port as screen operations and keeps its write errors for the
 * end of the run. Answers are edited in an AnswerLine that is fed by the port's events. The
 * terminal enters key reading at the first read and stays in it until destruction or end(). Once
 * input has ended, every later read or wait returns at once.
 */
#include "runtime/interactive_console.hpp"

namespace ragozo {

InteractiveConsole::InteractiveConsole(std::unique_ptr<TerminalPort> terminal,
                                       std::unique_ptr<ProcessPort> process)
    : terminal_(std::move(terminal)), process_(std::move(process)) {}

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
  draw({op::clear()});
}

void InteractiveConsole::write(std::string_view text) {
  draw({op::text(std::string(text))});
}

void InteractiveConsole::line_end() {
  draw({op::carriage_return(), op::line_feed()});
}

std::optional<std::string> InteractiveConsole::read_line() {
  if (input_ended_) {
    return std::nullopt;
  }
  start_reading();
  AnswerLine line(kLineCapacity, terminal_->width());
  const std::string_view mark = terminal_->end_of_input().mark;
  // The mark is drawn as ordinary characters, so Backspace must remove all of them and Enter must
  // tell it apart from a typed line.
  bool end_marked = false;  // the line holds only the end-of-input mark
  for (;;) {
    const InputEvent event = terminal_->next_event();
    switch (event.kind) {
      case InputEvent::Kind::kEnd:
        input_ended_ = true;
        // What was typed still counts at the end of input, with no line end; an empty line, or one
        // holding only the mark, gives no line.
        if (line.text().empty() || end_marked) {
          return std::nullopt;
        }
        return line.text();
      case InputEvent::Kind::kResized:
        draw(line.resize(terminal_->width()));
        continue;
      case InputEvent::Kind::kResumed:
        draw(line.redraw());
        continue;
      case InputEvent::Kind::kKey:
        break;
    }
    switch (event.key.kind) {
      case Key::Kind::kCharacter:
        if (!end_marked) {
          draw(line.insert(event.key.cp852));
        }
        break;
      case Key::Kind::kComposed:
        if (!end_marked) {
          draw(line.replace_last(event.key.cp852));
        }
        break;
      case Key::Kind::kBackspace:
        // After the mark, one Backspace removes the whole mark: a mark of two characters takes two
        // erases. After that the line is empty and editable again.
        for (std::size_t i = 0; i < (end_marked ? mark.size() : 1); ++i) {
          draw(line.erase());
        }
        end_marked = false;
        break;
      case Key::Kind::kEnter:
        draw(line.finish());
        if (end_marked) {
          input_ended_ = true;
          return std::nullopt;
        }
        return line.text() + "\r\n";
      case Key::Kind::kEndOfInput:
        // Inside a line the end-of-input key does nothing.
        if (!line.text().empty()) {
          break;
        }
        // An empty mark means the terminal's convention ends the input at once. Otherwise the mark
        // is shown, and the following Enter ends the input.
        if (mark.empty()) {
          input_ended_ = true;
          return std::nullopt;
        }
        for (const char c : mark) {
          draw(line.insert(static_cast<unsigned char>(c)));
        }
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
    const InputEvent event = terminal_->next_event();
    // Resize and resume events need no redraw here, because nothing is being edited.
    if (event.kind == InputEvent::Kind::kKey || event.kind == InputEvent::Kind::kEnd) {
      return;
    }
  }
}

void InteractiveConsole::end(std::string_view report, int status) {
  // The terminal's modes are put back before the process ends.
  terminal_->leave_reading();
  end_process(*process_, report, status, write_errors_);
}

}  // namespace ragozo
