// The console when the answers are typed at a terminal, a console window or a
// browser terminal: the dialogue is drawn on the window, answers are edited
// on their line, and one key ends the run. The same rules on every platform;
// the platform's terminal port does the drawing and delivers the keys.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/answer_line.hpp"
#include "runtime/console.hpp"
#include "runtime/port.hpp"
#include "runtime/process_end.hpp"

namespace ragozo {

class InteractiveConsole final : public Console {
 public:
  InteractiveConsole(std::unique_ptr<TerminalPort> terminal, std::unique_ptr<ProcessPort> process);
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
  // counts, without a line end. The end-of-input key on an empty line ends
  // the input as if the console had closed, at once or with Enter after its
  // mark, as the terminal's convention says; inside a line it is ignored.
  std::optional<std::string> read_line() override;
  // Any key ends the wait, and so does the end of input.
  void wait_key() override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  // Switches the terminal to reading keys at the first read. The mode stays
  // until the end of the dialogue: put back between answers, keys typed
  // ahead would meet the terminal's own echo and line editing.
  void start_reading();

  void draw(const ScreenOps& ops) { write_errors_.note(terminal_->draw(ops)); }

  std::unique_ptr<TerminalPort> terminal_;
  std::unique_ptr<ProcessPort> process_;
  WriteErrors write_errors_;
  bool input_ended_ = false;
  bool reading_ = false;
};

}  // namespace ragozo
