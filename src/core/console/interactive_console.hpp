// The console when the answers are typed at a terminal, a console window or a
// browser terminal: the dialogue is drawn on the window, answers are edited
// on their line, and one key ends the run. The same rules on every platform;
// the platform's terminal port does the drawing and delivers the keys.
//
// The window's contents (DialogueWindow) are drawn again whole whenever the
// window is no longer known as it is: after its width changed, after a stop
// (others may have drawn, the size may have changed), and when Backspace goes
// up into rows that scrolled out of the window. A terminal whose width is not
// known (or without cursor control) cannot be drawn again: there the line is
// written again on its row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/console/console.hpp"
#include "core/console/dialogue_window.hpp"
#include "core/console/terminal_events.hpp"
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
  // counts as the line. The end-of-input key on an empty line ends
  // the input as if the console had closed, at once or with Enter after its
  // mark, as the terminal's convention says; inside a line it is ignored.
  std::optional<std::string> read_line() override;
  // Any key ends the wait, and so does the end of input.
  void wait_key() override;
  [[noreturn]] void end(std::string_view report, int status) override;

 private:
  // What a key did to the answer line.
  enum class Typed : std::uint8_t {
    kEditing,  // the line goes on
    kEntered,  // Enter ended it
    kEnded,    // the input ended
  };
  using KeyEdit = Typed (InteractiveConsole::*)(Key key);

  // Switches the terminal to reading keys at the first read. The mode stays
  // until the end of the dialogue: put back between answers, keys typed
  // ahead would meet the terminal's own echo and line editing.
  void start_reading();
  // A key that changes nothing on the screen (one past the capacity, an
  // ignored key) draws nothing, and so costs no look at the terminal.
  void draw(const ScreenOps& ops);
  // What an event other than a key does: resizes and resumes draw the window
  // again as needed; kEnded at the end of input.
  Typed follow(InputEvent::Kind kind);

  // The line read_line() gives once the answer line ended so.
  std::optional<std::string> line_of(Typed typed);

  // The edit of each kind of key.
  Typed edit(Key key);
  Typed type(Key key);
  Typed compose(Key key);
  Typed erase(Key key);
  Typed enter(Key key);
  Typed end_input(Key key);
  Typed ignore(Key key);

  std::unique_ptr<TerminalPort> terminal_;
  TerminalEvents events_;
  std::unique_ptr<ProcessPort> process_;
  WriteErrors write_errors_;
  DialogueWindow window_;
  bool input_ended_ = false;
  bool end_marked_ = false;  // the answer line holds only the end-of-input mark
  bool reading_ = false;
};

}  // namespace ragozo
