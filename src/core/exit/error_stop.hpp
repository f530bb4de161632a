// The run-time error stop: a failed check ends the program with a numbered
// four-line report on standard output and the error number as exit status.
#pragma once

#include <cstdint>
#include <string>

namespace ragozo {

class Console;

inline constexpr int kInvalidNumericFormat = 106;
inline constexpr int kRangeCheckError = 201;

// The report text, every line ending in CR LF:
//   Runtime error <number> at $<location>
//     $<location>
//     $<entry>
//   (empty line)
std::string format_report(int number, std::uint32_t location, std::uint32_t entry);

// Where failed checks go. The program's stop never returns; tests use a stop
// that throws so that the failure can be observed.
class ErrorStop {
 public:
  virtual ~ErrorStop() = default;
  [[noreturn]] virtual void stop(int number, std::uint32_t location) = 0;
};

// Restores the console, writes the report to standard output and ends the
// process with the error number's low 8 bits as exit status.
class ConsoleErrorStop final : public ErrorStop {
 public:
  ConsoleErrorStop(Console& console, std::uint32_t entry) : console_(console), entry_(entry) {}
  [[noreturn]] void stop(int number, std::uint32_t location) override;

 private:
  Console& console_;
  std::uint32_t entry_;
};

}  // namespace ragozo
