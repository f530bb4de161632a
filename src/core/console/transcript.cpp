#include "core/console/transcript.hpp"

namespace ragozo {

namespace {

// A line laid out at a width: where each character ends, and how many cells
// it advanced the cursor.
struct Laid {
  std::vector<std::size_t> ends;
  std::vector<std::size_t> cells;
  [[nodiscard]] std::size_t used() const { return ends.empty() ? 0 : ends.back(); }
};

Laid lay_out(const CellWidths& widths, std::string_view line, std::size_t width) {
  Laid laid;
  std::size_t position = 0;
  for (const char c : line) {
    const std::size_t cells = cells_taken(widths, static_cast<unsigned char>(c), position, width);
    position += cells;
    laid.ends.push_back(position);
    laid.cells.push_back(cells);
  }
  return laid;
}

std::size_t rows_of(const Laid& laid, std::size_t width) {
  return cursor_row(laid.used(), width) + 1;
}

}  // namespace

void Transcript::clear() {
  lines_.assign(1, std::string());
}

void Transcript::write(std::string_view cp852) {
  lines_.back() += cp852;
}

void Transcript::line_end() {
  lines_.emplace_back();
}

std::vector<std::string> Transcript::lines_with(std::string_view typed) const {
  std::vector<std::string> lines = lines_;
  lines.back() += typed;
  return lines;
}

std::size_t Transcript::cursor_row(std::size_t width) const {
  std::size_t row = 0;
  for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
    row += rows_of(lay_out(*widths_, lines_[i], width), width);
  }
  return row + ragozo::cursor_row(lay_out(*widths_, lines_.back(), width).used(), width);
}

ScreenOps Transcript::window(std::size_t width, std::size_t height, std::string_view typed) const {
  const std::vector<std::string> lines = lines_with(typed);
  std::vector<Laid> laid;
  std::size_t rows = 0;
  for (const std::string& line : lines) {
    laid.push_back(lay_out(*widths_, line, width));
    rows += rows_of(laid.back(), width);
  }
  std::size_t skipped = height > 0 && rows > height ? rows - height : 0;

  // The window was the program's own: its rows are blanked where they are,
  // leaving no copy of them in a terminal's scroll-back.
  ScreenOps ops{height > 0 ? op::blank_rows(static_cast<int>(height)) : op::clear()};
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t line_rows = rows_of(laid[i], width);
    if (skipped >= line_rows) {
      skipped -= line_rows;
      continue;
    }
    if (!first) {
      ops.push_back(op::carriage_return());
      ops.push_back(op::line_feed());
    }
    first = false;
    // From the first character on the first row shown (a character never
    // spans two rows: its last cell is on its row).
    std::string text;
    for (std::size_t k = 0; k < lines[i].size(); ++k) {
      if (ragozo::cursor_row(laid[i].ends[k], width) >= skipped) {
        text += shown(static_cast<unsigned char>(lines[i][k]), laid[i].cells[k]);
      }
    }
    skipped = 0;
    if (!text.empty()) {
      ops.push_back(op::text(std::move(text)));
    }
  }
  return ops;
}

}  // namespace ragozo
