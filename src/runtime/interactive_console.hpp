// The console when the answers are typed at a terminal, a console window or a
// browser terminal: the dialogue is drawn on the window, answers are edited
// on their line, and one key ends the run. The same rules on every platform;
// the platform's device does the drawing and delivers the keys.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/answer_line.hpp"
#include "runtime/console.hpp"
#include "runtime/console_device.hpp"

namespace ragozo {

class InteractiveConsole final : public Console {
 public:
  explicit InteractiveConsole(std::unique_ptr<ConsoleDevice> device);
  ~InteractiveConsole() override;
  InteractiveConsole(const InteractiveConsole&) = delete;
  InteractiveConsole& operator=(const InteractiveConsole&) = delete;
  InteractiveConsole(InteractiveConsole&&) = delete;
  InteractiveConsole& operator=(InteractiveConsole&&) = delete;

  void clear() override;
  void write(std::string_view text) override;
  void line_end() override;
  // Characters enter the line, Backspace takes the last one back, Enter ends
  // the line; other keys change nothing. At the end of input what was typed
  // counts, without a line end. The end-of-input key on an empty line (at
  // once, or with Enter after its mark) ends the input as if the console had
  // closed; inside a line it is ignored.
  std::optional<std::string> read_line() override;
  // Any key ends the wait, and so does the end of input.
  void wait_key() override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  // Switches the device to reading keys at the first read. The mode stays
  // until the end of the dialogue: put back between answers, keys typed
  // ahead would meet the console's own echo and line editing.
  void start_reading();

  std::unique_ptr<ConsoleDevice> device_;
  int column_ = 0;  // the cursor's column, for a line that starts after text
  bool input_ended_ = false;
  bool reading_ = false;
};

}  // namespace ragozo
