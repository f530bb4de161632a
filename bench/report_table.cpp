/*
 * Formats cell numbers and renders the rows as a Markdown table; a row's optional `met` decides
 * its last cell and whether any_missed counts it.
 */
#include "report_table.hpp"

#include <array>
#include <cstdio>

namespace ragozo::bench {

std::string fixed(double value, int decimals) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

std::string ratio_text(double program, double floor) {
  // For example, 1200 over 1000 gives "1.20x"; a floor of zero or below gives "-".
  return floor > 0 ? fixed(program / floor, 2) + "x" : "-";
}

std::string markdown_table(const std::vector<TableRow>& rows) {
  std::string out = "| measure | ragozo | floor | ratio | target | met |\n";
  out += "|---|---:|---:|---:|---|---|\n";
  for (const auto& row : rows) {
    // An empty `met` prints "-", true prints "yes" and false prints a bold "**no**".
    out += "| " + row.measure + " | " + row.program + " | " + row.floor + " | " + row.ratio +
           " | " + row.target + " | " +
           (!row.met   ? "-"
            : *row.met ? "yes"
                       : "**no**") +
           " |\n";
  }
  return out;
}

bool any_missed(const std::vector<TableRow>& rows) {
  for (const auto& row : rows) {
    // An empty optional compares unequal to false, so rows without a target never count as missed.
    if (row.met == false) {
      return true;
    }
  }
  return false;
}

}  // namespace ragozo::bench
