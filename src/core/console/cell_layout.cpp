/*
 * Works out where each code page 852 character lands on a line. cells_taken gives how many cells
 * the cursor moves for a character at a position, counting Tab stops and wide characters that
 * wrap. shown gives the text written for those cells.
 */
#include "core/console/cell_layout.hpp"

#include <algorithm>

#include "core/text/control_codes.hpp"

namespace ragozo {

namespace {

using code::kTab;
constexpr std::size_t kTabStop = 8;

constexpr CellWidths all_single() {
  CellWidths widths{};
  widths.fill(1);
  return widths;
}

}  // namespace

const CellWidths& single_cell_widths() {
  static constexpr CellWidths kSingle = all_single();
  return kSingle;
}

std::size_t cells_taken(const CellWidths& widths, unsigned char cp852, std::size_t position,
                        std::size_t width) {
  if (width == 0) {
    return cp852 == kTab ? kTabStop - position % kTabStop : widths.at(cp852);
  }
  const std::size_t column = position % width;
  if (cp852 == kTab) {
    return std::min(kTabStop - column % kTabStop, width - column);
  }
  const std::size_t cells = widths.at(cp852);
  const std::size_t room = width - column;
  // A wide character that does not fit at the row's end also counts the blank left there: width
  // 80, column 79, two cells gives room 1, so 1 + 2 = 3. A character wider than the whole row
  // keeps its own count.
  return cells > room && cells <= width ? room + cells : cells;
}

std::string shown(unsigned char cp852, std::size_t cells) {
  return cp852 == kTab ? std::string(cells, ' ') : std::string(1, static_cast<char>(cp852));
}

}  // namespace ragozo
