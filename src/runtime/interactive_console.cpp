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
  if (width > 0) {
    column_ = static_cast<int>((static_cast<std::size_t>(column_) + text.size()) %
                               static_cast<std::size_t>(width));
  }
}

void InteractiveConsole::line_end() {
  device_->draw({op::carriage_return(), op::line_feed()});
  column_ = 0;
}

std::optional<std::string> InteractiveConsole::read_line() {
  const InputScope input(*device_);
  AnswerLine line(kLineCapacity, column_, device_->width());
  for (;;) {
    const InputEvent event = device_->next_event();
    switch (event.kind) {
      case InputEvent::Kind::kEnd:
        if (line.text().empty()) {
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
        device_->draw(line.insert(event.key.cp852));
        break;
      case Key::Kind::kBackspace:
        device_->draw(line.erase());
        break;
      case Key::Kind::kEnter:
        device_->draw(line.finish());
        column_ = 0;
        return line.text() + "\r\n";
      case Key::Kind::kOther:
        break;
    }
  }
}

void InteractiveConsole::wait_key() {
  const InputScope input(*device_);
  for (;;) {
    const InputEvent event = device_->next_event();
    if (event.kind == InputEvent::Kind::kKey || event.kind == InputEvent::Kind::kEnd) {
      return;
    }
  }
}

void InteractiveConsole::fail(std::string_view report, int status) {
  device_->exit_with_report(report, status);
  std::abort();  // not reached: the device ends the process
}

}  // namespace ragozo
