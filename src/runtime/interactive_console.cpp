#include "runtime/interactive_console.hpp"

#include <cstdlib>

namespace ragozo {

class InteractiveConsole::InputScope {
 public:
  explicit InputScope(ConsoleDevice& device) : device_(device) { device_.begin_input(); }
  ~InputScope() { device_.end_input(); }
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;
  InputScope(InputScope&&) = delete;
  InputScope& operator=(InputScope&&) = delete;

 private:
  ConsoleDevice& device_;
};

InteractiveConsole::InteractiveConsole(std::unique_ptr<ConsoleDevice> device)
    : device_(std::move(device)) {}

void InteractiveConsole::clear() {
  device_->draw({op::clear()});
  column_ = 0;
}

void InteractiveConsole::write(std::string_view text) {
  device_->draw({op::text(std::string(text))});
  const int width = device_->width();
  const std::size_t column = static_cast<std::size_t>(column_) + text.size();
  column_ = static_cast<int>(width > 0 ? column % static_cast<std::size_t>(width) : column);
}

void InteractiveConsole::line_end() {
  device_->draw({op::carriage_return(), op::line_feed()});
  column_ = 0;
}

std::optional<std::string> InteractiveConsole::read_line() {
  if (input_ended_) {
    return std::nullopt;
  }
  const InputScope input(*device_);
  AnswerLine line(kLineCapacity, column_, device_->width());
  bool end_marked = false;  // the line holds only the end-of-input mark
  for (;;) {
    const InputEvent event = device_->next_event();
    switch (event.kind) {
      case InputEvent::Kind::kEnd:
        input_ended_ = true;
        if (line.text().empty() || end_marked) {
          return std::nullopt;
        }
        return line.text();
      case InputEvent::Kind::kResized:
        device_->draw(line.resize(device_->width()));
        continue;
      case InputEvent::Kind::kResumed:
        device_->draw(line.redraw());
        continue;
      case InputEvent::Kind::kKey:
        break;
    }
    switch (event.key.kind) {
      case Key::Kind::kCharacter:
        if (!end_marked) {
          device_->draw(line.insert(event.key.cp852));
        }
        break;
      case Key::Kind::kComposed:
        if (!end_marked) {
          device_->draw(line.replace_last(event.key.cp852));
        }
        break;
      case Key::Kind::kBackspace:
        device_->draw(line.erase());
        if (end_marked) {
          device_->draw(line.erase());  // the mark is two characters
          end_marked = false;
        }
        break;
      case Key::Kind::kEnter:
        device_->draw(line.finish());
        column_ = 0;
        if (end_marked) {
          input_ended_ = true;
          return std::nullopt;
        }
        return line.text() + "\r\n";
      case Key::Kind::kEndOfInput:
        if (line.text().empty()) {
          input_ended_ = true;
          return std::nullopt;
        }
        break;
      case Key::Kind::kEndOfInputMark:
        if (line.text().empty()) {
          device_->draw(line.insert('^'));
          device_->draw(line.insert('Z'));
          end_marked = true;
        }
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
  const InputScope input(*device_);
  for (;;) {
    const InputEvent event = device_->next_event();
    if (event.kind == InputEvent::Kind::kKey || event.kind == InputEvent::Kind::kEnd) {
      return;
    }
  }
}

void InteractiveConsole::end(std::string_view report, int status) {
  device_->end(report, status);
  std::abort();  // not reached: the device ends the process
}

}  // namespace ragozo
