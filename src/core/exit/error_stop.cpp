/*
 * Builds the four-line run-time error report, addresses as eight uppercase hex digits, and hands
 * it to the console's end().
 */
#include "core/exit/error_stop.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/console/console.hpp"

namespace ragozo {

namespace {

std::string hex8(std::uint32_t value) {
  std::array<char, 9> digits{};
  // Nine bytes hold eight digits and the terminating null; only the eight digits are returned.
  std::snprintf(digits.data(), digits.size(), "%08X", static_cast<unsigned>(value));
  return {digits.data(), 8};
}

}  // namespace

std::string format_report(int number, std::uint32_t location, std::uint32_t entry) {
  const std::string where = hex8(location);
  std::string report = "Runtime error " + std::to_string(number) + " at $" + where + "\r\n";
  report += "  $" + where + "\r\n";
  report += "  $" + hex8(entry) + "\r\n";
  report += "\r\n";
  return report;
}

void ConsoleErrorStop::stop(int number, std::uint32_t location) {
  // Exit status keeps the low 8 bits: 262 gives 6.
  console_.end(format_report(number, location, entry_), number & 0xFF);
  std::abort();  // not reached: end() ends the process
}

}  // namespace ragozo
