// The console when the answers are typed at a terminal, a console window or a
// browser terminal: the dialogue is drawn on the window, answers are edited
// on their line, and one key ends the run. The same rules on every platform;
// the platform's terminal port does the drawing and delivers the keys.
//
// The console keeps what it wrote since it cleared the window, and draws the
// whole window again from that whenever the window is no longer known as it
// is: after its width changed, after a stop (others may have drawn, the size
// may have changed), and when Backspace goes up into rows that scrolled out
// of the window. A terminal whose width is not known (or without cursor
// control) cannot be drawn again: there the line is written again on its row.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/console/answer_line.hpp"
#include "core/console/console.hpp"
#include "core/console/terminal_events.hpp"
#include "core/console/transcript.hpp"
#include "core/exit/process_end.hpp"
#include "core/port/port.hpp"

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
  // Takes the terminal's size now.
  void measure();
  // Notes that the window scrolled when the cursor went below its last row;
  // `line`: the line being typed, if any.
  void follow_cursor(const AnswerLine* line);
  // Draws the whole window again at the terminal's size now; the line being
  // typed, if any, is laid out again.
  void draw_window(AnswerLine* line);
  // The window's size changed.
  void resized(AnswerLine* line);
  // Backspace on the line.
  void erase(AnswerLine& line);

  std::unique_ptr<TerminalPort> terminal_;
  TerminalEvents events_;
  std::unique_ptr<ProcessPort> process_;
  WriteErrors write_errors_;
  bool input_ended_ = false;
  Transcript transcript_;
  std::size_t width_ = 0;   // 0: not known
  std::size_t height_ = 0;  // 0: not known
  std::size_t top_ = 0;     // the row of what was written shown on the window's top row
  bool reading_ = false;
};

}  // namespace ragozo
