// The benchmark's table: one row per measure, printed as Markdown so that
// the same text serves the terminal and the documentation.
#pragma once

#include <string>
#include <vector>

namespace ragozo::bench {

struct TableRow {
  std::string measure;
  std::string program;
  std::string floor;
  std::string ratio;
  std::string target;
  bool met = true;
};

std::string markdown_table(const std::vector<TableRow>& rows);

// Small number formatting helpers for the cells.
std::string fixed(double value, int decimals);
std::string ratio_text(double program, double floor);

}  // namespace ragozo::bench
