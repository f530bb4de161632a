// What the interactive console's window shows, owned in one place: what was
// written since the window was cleared (the transcript), the answer line
// being typed on the cursor's line, and which of those rows the window shows
// now. Each write and each edit of the answer gives the screen operations
// that show it; the cursor's row is kept as they go, so that a key costs
// only its own edit. The whole window is drawn again from the transcript
// whenever it is no longer known as it is (see InteractiveConsole). No I/O.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/console/answer_line.hpp"
#include "core/console/cell_layout.hpp"
#include "core/console/transcript.hpp"
#include "core/port/screen_ops.hpp"

namespace ragozo {

// A window's size in cells as the terminal tells it; 0 where it is not known.
struct WindowSize {
  std::size_t width = 0;
  std::size_t height = 0;
};

class DialogueWindow {
 public:
  // measure: the window's size now, taken when the window is drawn again.
  DialogueWindow(const CellWidths& widths, std::function<WindowSize()> measure);

  // Blanks the window: nothing is written on it.
  ScreenOps clear();
  // Text (code page 852) at the cursor.
  ScreenOps write(std::string_view cp852);
  // The cursor goes to the start of the next row.
  ScreenOps line_end();

  // An answer line of at most `capacity` characters starts at the cursor.
  void start_answer(std::size_t capacity);
  // The answer line being typed: its edits (see AnswerLine). The last row
  // going above the window's top draws the whole window again.
  [[nodiscard]] const std::string& answer() const { return answer_->text(); }
  ScreenOps insert(unsigned char cp852);
  ScreenOps replace_last(unsigned char cp852);
  ScreenOps erase();
  // Enter: the answer joins the transcript and the cursor goes below it.
  ScreenOps finish_answer();
  // The input ended: the answer joins the transcript as it stands.
  void drop_answer();

  // The whole window again at its size now, from its top-left corner. At an
  // unknown width only the answer line is written again, on its row.
  ScreenOps redraw();
  // The window's size changed: drawn again when its width did, now or on
  // the way (`width_changed`).
  ScreenOps resize(bool width_changed = false);

 private:
  ScreenOps redraw_at(WindowSize size);
  // The transcript changed: its cursor row is taken again.
  void transcript_changed();
  // Scrolls along when the cursor went below the window's last row.
  void follow_cursor();
  [[nodiscard]] std::size_t cursor_row() const {
    return transcript_row_ + (answer_ ? answer_->row() : 0);
  }

  const CellWidths* widths_;
  std::function<WindowSize()> measure_;
  Transcript transcript_;
  std::optional<AnswerLine> answer_;
  WindowSize size_;
  std::size_t transcript_row_ = 0;  // the transcript's cursor row at the width
  std::size_t top_ = 0;             // the row of the transcript on the window's top row
};

}  // namespace ragozo
