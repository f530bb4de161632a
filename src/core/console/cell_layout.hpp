// Where characters land on a terminal's rows. A line is laid out from the
// start of a row as one run of cells, position = row * width + column: text
// wraps at the right edge, a Tab fills to the next tab stop (at most to the
// right edge), and a character two cells wide that does not fit in the rest
// of a row starts on the next one, leaving the last cell blank, as terminals
// do. Pure arithmetic; every drawing of a line uses these rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ragozo {

// The cells each code page 852 character takes on the terminal (1 or 2).
using CellWidths = std::array<std::uint8_t, 256>;

// Every character one cell wide.
const CellWidths& single_cell_widths();

// The cells the cursor advances when `cp852` is written at `position` of a
// line on a window `width` cells wide (0: not known, nothing wraps); a
// blank left at the end of a row counts with the character after it.
std::size_t cells_taken(const CellWidths& widths, unsigned char cp852, std::size_t position,
                        std::size_t width);

// What is written for a character that advances `cells`: a Tab as blanks.
std::string shown(unsigned char cp852, std::size_t cells);

// The cursor's row after a line of `position` cells: terminals hold the
// cursor at the right edge after the last column until the next character.
// A width or height as a terminal reports it: 0 when it is not known (a
// size of 0, or none).
inline std::size_t known(int size) {
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

inline std::size_t cursor_row(std::size_t position, std::size_t width) {
  return position > 0 && position % width == 0 ? position / width - 1 : position / width;
}

}  // namespace ragozo
