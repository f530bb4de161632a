/*
 * Tests the runtime error report and the error stop. format_report gives four CRLF lines: the
 * error number with its location, both locations indented, then an empty line, with locations in
 * 8-digit upper-case hex. A further check makes sure no two check sites share a location.
 * ConsoleErrorStop is run in a forked child whose FailingConsole writes the report to standard
 * output and exits with the status, so the parent reads both through a pipe.
 */
#include "runtime/error_stop.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "runtime/check_sites.hpp"
#include "runtime/console.hpp"

namespace ragozo {
namespace {

TEST(ErrorReport, HasFourLinesWithTheLocationsInUpperCaseHex) {
  EXPECT_EQ(format_report(201, 0x0040120E, 0x00401000),
            "Runtime error 201 at $0040120E\r\n"
            "  $0040120E\r\n"
            "  $00401000\r\n"
            "\r\n");
  // Locations are zero-padded to eight hex digits: 0x1 shows as $00000001.
  EXPECT_EQ(format_report(106, 0xABCDEF01, 0x1),
            "Runtime error 106 at $ABCDEF01\r\n  $ABCDEF01\r\n  $00000001\r\n\r\n");
}

TEST(ErrorReport, EveryCheckHasALocationOfItsOwn) {
  const std::uint32_t sites[] = {site::kEntry,        site::kNumberFormat, site::kNumberRange,
                                 site::kPersonFormat, site::kPersonRange,  site::kSuffixSum,
                                 site::kSuffixIndex};
  // Compares each of the seven sites with every later one, so every pair is checked once.
  for (std::size_t i = 0; i < std::size(sites); ++i) {
    for (std::size_t j = i + 1; j < std::size(sites); ++j) {
      EXPECT_NE(sites[i], sites[j]);
    }
  }
}

// A console that only records how it was told to fail.
class FailingConsole final : public Console {
 public:
  void clear() override {}
  void write(std::string_view /*text*/) override {}
  void line_end() override {}
  std::optional<std::string> read_line() override { return std::nullopt; }
  void wait_key() override {}
  [[noreturn]] void end(std::string_view report, int status) override {
    // Writes straight to the file descriptor and leaves with _exit; a short write exits with 99 so
    // the status check fails.
    const auto written = ::write(STDOUT_FILENO, report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? status : 99);
  }
};

// Runs the stop in a child process; its standard output and exit status.
std::pair<std::string, int> stop_in_child(int number, std::uint32_t location) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The child's standard output goes into the pipe's write end.
    dup2(pipe_fds[1], STDOUT_FILENO);
    FailingConsole console;
    ConsoleErrorStop(console, site::kEntry).stop(number, location);
  }
  // The parent closes its own write end so that read returns 0 once the child has exited;
  // otherwise the loop would wait forever.
  close(pipe_fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that did not exit normally yields -1.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ErrorStop, WritesTheReportAndExitsWithTheErrorNumber) {
  const auto [out, status] = stop_in_child(kRangeCheckError, site::kSuffixIndex);
  // The report's second location is the site::kEntry given to ConsoleErrorStop.
  EXPECT_EQ(out, format_report(201, site::kSuffixIndex, site::kEntry));
  EXPECT_EQ(status, 201);
  EXPECT_EQ(stop_in_child(kInvalidNumericFormat, site::kNumberFormat).second, 106);
  // Only the low 8 bits of the number become the status.
  EXPECT_EQ(stop_in_child(256 + 7, site::kNumberFormat).second, 7);
}

}  // namespace
}  // namespace ragozo
