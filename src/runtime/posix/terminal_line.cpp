#include "runtime/posix/terminal_line.hpp"

#include <algorithm>

namespace ragozo {

namespace {

constexpr unsigned char kTab = 0x09;
constexpr std::size_t kTabStop = 8;

std::size_t usable(int width) {
  return width > 0 ? static_cast<std::size_t>(width) : 80;
}

}  // namespace

// Terminals hold the cursor at the right edge after writing the last column
// and wrap only when the next character comes; the cursor's row follows that.
void TerminalLine::place_after_output(std::size_t width) {
  const std::size_t position = end();
  wrap_pending_ = used_ > 0 && position % width == 0;
  row_ = wrap_pending_ ? position / width - 1 : position / width;
}

std::string TerminalLine::insert(unsigned char cp852, int width) {
  if (text_.size() >= capacity_) {
    return {};
  }
  const std::size_t w = usable(width);
  const std::size_t column = end() % w;
  std::string echo;
  std::size_t columns = 1;
  if (cp852 == kTab) {
    columns = std::min(kTabStop - column % kTabStop, w - column);
    echo.assign(columns, ' ');
  } else {
    echo = codec_.encode(std::string(1, static_cast<char>(cp852)));
  }
  text_.push_back(static_cast<char>(cp852));
  columns_.push_back(static_cast<std::uint8_t>(columns));
  used_ += columns;
  place_after_output(w);
  return echo;
}

std::string TerminalLine::erase(int width) {
  if (text_.empty()) {
    return {};
  }
  const std::size_t w = usable(width);
  text_.pop_back();
  used_ -= columns_.back();
  columns_.pop_back();

  // Go to where the removed character started and clear from there to the
  // end of its row: carriage return, up, right, erase in line.
  const std::size_t target_row = end() / w;
  const std::size_t target_column = end() % w;
  std::string out = "\r";
  if (row_ > target_row) {
    out += "\x1b[" + std::to_string(row_ - target_row) + "A";
  }
  if (target_column > 0) {
    out += "\x1b[" + std::to_string(target_column) + "C";
  }
  out += "\x1b[K";
  row_ = target_row;
  wrap_pending_ = false;
  return out;
}

std::string TerminalLine::finish(int width) {
  const std::size_t w = usable(width);
  // After a Backspace at a row boundary the cursor already stands at the start
  // of the row below the line.
  const bool below_already = !wrap_pending_ && used_ > 0 && end() % w == 0 && row_ == end() / w;
  return below_already ? "\r" : "\r\n";
}

std::string TerminalLine::redraw(int width) {
  const std::string typed = text_;
  text_.clear();
  columns_.clear();
  used_ = 0;
  start_ = 0;
  row_ = 0;
  wrap_pending_ = false;
  std::string out = "\r\x1b[J";
  for (const char c : typed) {
    out += insert(static_cast<unsigned char>(c), width);
  }
  return out;
}

}  // namespace ragozo
