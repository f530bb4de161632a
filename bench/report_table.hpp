// The benchmark's table: one row per measure, printed as Markdown so that
// the same text serves the terminal and the documentation. A row with a
// target says whether it was met; a row without one (target "-") only
// reports a figure.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ragozo::bench {

struct TableRow {
  std::string measure;
  std::string program;
  std::string floor;
  std::string ratio;
  std::string target;
  std::optional<bool> met;  // empty when the row has no target
};

std::string markdown_table(const std::vector<TableRow>& rows);

// Whether a row with a target missed it.
bool any_missed(const std::vector<TableRow>& rows);

// Small number formatting helpers for the cells.
std::string fixed(double value, int decimals);
std::string ratio_text(double program, double floor);

}  // namespace ragozo::bench
