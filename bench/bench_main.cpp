// Start-up, memory, long-line, key-wait and size figures of the program next
// to a floor program that does only what any program doing the same scripted
// run must do (bench/floor.c).
//
//   ragozo_bench PROGRAM STRIPPED_PROGRAM FLOOR RUNS [TABLE_FILE]
//
// PROGRAM and FLOOR are started alternately RUNS times each, both fed the
// same answers through a pipe, for the wall time and again for the peak
// memory; then both read answers with a 100 MiB line, from a file (the floor
// reading it in blocks of 16 KiB) and from a pipe written while they read
// (the floor reading blocks of 4 KiB). The table goes
// to standard output and, when given, to TABLE_FILE. The exit status is 1
// when a row misses its target or a run ends with an unexpected status.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "input_file.hpp"
#include "key_wait_probe.hpp"
#include "peak_memory.hpp"
#include "report_table.hpp"
#include "spawn_run.hpp"

namespace {

using ragozo::bench::fixed;
using ragozo::bench::ratio_text;
using ragozo::bench::RunSample;
using ragozo::bench::TableRow;

constexpr std::string_view kAnswers = "olvas\n2\n3\n\n";
constexpr std::string_view kExpectedResult =
    "A k\xC3\xA9rt sz\xC3\xB3"
    "alak: olvasnak\r\n";
constexpr double kWallTarget = 1.25;
constexpr double kMemoryTarget = 1.25;
constexpr int kWarmUpRuns = 20;
// The long line: 100 MiB of one letter, then the other answers and the key.
constexpr std::string_view kLongLinePart = "olvas";
constexpr std::size_t kLongLineRepeat = 100 * 1024 * 1024 / kLongLinePart.size();
constexpr std::string_view kLongLineRest = "\n2\n3\n\n";
constexpr int kLongLineRuns = 5;
constexpr double kLongLineFileTarget = 2;  // times the floor reading 16 KiB blocks
constexpr double kLongLinePipeTarget = 3;  // times the floor reading 4 KiB blocks
constexpr double kLongLineMemorySlackKib = 64;
constexpr std::chrono::milliseconds kKeyWait{2000};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
  std::vector<double> wall_us;
  std::vector<double> rss_kib;
  int failures = 0;
};

void add(Series& series, const RunSample& sample, int expected_status) {
  series.wall_us.push_back(sample.wall_us);
  series.failures += sample.exit_status == expected_status ? 0 : 1;
}

long file_size(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%d", std::gmtime(&now));
  return text.data();
}

int run(const std::string& program, const std::string& stripped, const std::string& floor, int runs,
        const std::string& table_file) {
  const std::vector<std::string> program_argv{program};
  const std::vector<std::string> floor_argv{floor};

  if (ragozo::bench::output_of(program_argv, kAnswers).find(kExpectedResult) == std::string::npos) {
    std::cerr << program << " does not give the expected result line; nothing measured\n";
    return 1;
  }

  Series program_series;
  Series floor_series;
  for (int i = 0; i < kWarmUpRuns; ++i) {
    ragozo::bench::run_once(program_argv, kAnswers);
    ragozo::bench::run_once(floor_argv, kAnswers);
  }
  // Alternating, and swapping which goes first, spreads drift evenly.
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) {
      add(program_series, ragozo::bench::run_once(program_argv, kAnswers), 0);
      add(floor_series, ragozo::bench::run_once(floor_argv, kAnswers), 0);
    } else {
      add(floor_series, ragozo::bench::run_once(floor_argv, kAnswers), 0);
      add(program_series, ragozo::bench::run_once(program_argv, kAnswers), 0);
    }
  }

  for (int i = 0; i < runs; ++i) {
    program_series.rss_kib.push_back(
        static_cast<double>(ragozo::bench::peak_rss_kib(program_argv, kAnswers)));
    floor_series.rss_kib.push_back(
        static_cast<double>(ragozo::bench::peak_rss_kib(floor_argv, kAnswers)));
  }

  const ragozo::bench::InputFile long_line(kLongLinePart, kLongLineRepeat, kLongLineRest);
  const std::vector<std::string> file_floor_argv{floor, "16384"};
  const std::vector<std::string> pipe_floor_argv{floor, "4096"};
  Series program_long;
  Series floor_long;
  Series program_long_pipe;
  Series floor_long_pipe;
  for (int i = 0; i < kLongLineRuns; ++i) {
    add(program_long, ragozo::bench::run_once_from_file(program_argv, long_line.fd()), 0);
    add(floor_long, ragozo::bench::run_once_from_file(file_floor_argv, long_line.fd()), 0);
    add(program_long_pipe,
        ragozo::bench::run_once_piped(program_argv, kLongLinePart, kLongLineRepeat, kLongLineRest),
        0);
    add(floor_long_pipe,
        ragozo::bench::run_once_piped(pipe_floor_argv, kLongLinePart, kLongLineRepeat,
                                      kLongLineRest),
        0);
    program_long.rss_kib.push_back(
        static_cast<double>(ragozo::bench::peak_rss_kib_from_file(program_argv, long_line.fd())));
    floor_long.rss_kib.push_back(
        static_cast<double>(ragozo::bench::peak_rss_kib_from_file(floor_argv, long_line.fd())));
  }

  const auto key_wait =
      ragozo::bench::probe_key_wait(program, {"\xC3\x8Drj be egy", "Egyes (1)", "Hanyadik szem"},
                                    {"olvas", "2", "3"}, "olvasnak", kKeyWait);

  const double program_wall = median(program_series.wall_us);
  const double floor_wall = median(floor_series.wall_us);
  const double program_rss = median(program_series.rss_kib);
  const double floor_rss = median(floor_series.rss_kib);
  const long size = file_size(stripped);
  const double program_long_wall = median(program_long.wall_us);
  const double floor_long_wall = median(floor_long.wall_us);
  const double program_long_rss = median(program_long.rss_kib);
  const double floor_long_rss = median(floor_long.rss_kib);
  const double program_pipe_wall = median(program_long_pipe.wall_us);
  const double floor_pipe_wall = median(floor_long_pipe.wall_us);

  std::vector<TableRow> rows;
  rows.push_back({"wall time of a scripted run, median of " + std::to_string(runs),
                  fixed(program_wall, 0) + " µs", fixed(floor_wall, 0) + " µs",
                  ratio_text(program_wall, floor_wall), "≤ " + fixed(kWallTarget, 2) + "x",
                  program_wall <= kWallTarget * floor_wall});
  rows.push_back({"peak resident memory (VmHWM), median of " + std::to_string(runs),
                  fixed(program_rss, 0) + " KiB", fixed(floor_rss, 0) + " KiB",
                  ratio_text(program_rss, floor_rss), "≤ " + fixed(kMemoryTarget, 2) + "x",
                  program_rss <= kMemoryTarget * floor_rss});
  const std::string long_runs = ", median of " + std::to_string(kLongLineRuns);
  rows.push_back(
      {"wall time with a 100 MiB answer line from a file (floor: 16 KiB reads)" + long_runs,
       fixed(program_long_wall / 1e3, 0) + " ms", fixed(floor_long_wall / 1e3, 0) + " ms",
       ratio_text(program_long_wall, floor_long_wall), "≤ " + fixed(kLongLineFileTarget, 0) + "x",
       program_long_wall <= kLongLineFileTarget * floor_long_wall});
  rows.push_back(
      {"wall time with a 100 MiB answer line from a pipe (floor: 4 KiB reads)" + long_runs,
       fixed(program_pipe_wall / 1e3, 0) + " ms", fixed(floor_pipe_wall / 1e3, 0) + " ms",
       ratio_text(program_pipe_wall, floor_pipe_wall), "≤ " + fixed(kLongLinePipeTarget, 0) + "x",
       program_pipe_wall <= kLongLinePipeTarget * floor_pipe_wall});
  // However long the line, the program keeps only its first characters: the
  // peak stays that of a short run.
  rows.push_back({"peak resident memory with the 100 MiB line" + long_runs,
                  fixed(program_long_rss, 0) + " KiB", fixed(floor_long_rss, 0) + " KiB",
                  ratio_text(program_long_rss, floor_long_rss),
                  "≤ short run + " + fixed(kLongLineMemorySlackKib, 0) + " KiB",
                  program_long_rss <= program_rss + kLongLineMemorySlackKib});
  const std::string wait_cell =
      key_wait.completed
          ? std::to_string(key_wait.ticks) + " ticks" +
                (key_wait.on_cpu_ns >= 0
                     ? " (" + fixed(static_cast<double>(key_wait.on_cpu_ns) / 1e3, 0) + " µs)"
                     : "")
          : "failed: " + key_wait.problem;
  rows.push_back({"CPU time during a " + std::to_string(kKeyWait.count() / 1000) +
                      " s wait for the key (terminal mode)",
                  wait_cell, "-", "-", "0 ticks", key_wait.completed && key_wait.ticks == 0});
  rows.push_back(
      {"stripped binary size",
       std::to_string(size) + " B (" + fixed(static_cast<double>(size) / 1024, 0) + " KiB)",
       std::to_string(file_size(floor)) + " B", "-", "-", std::nullopt});

  std::string table = ragozo::bench::markdown_table(rows);
  const int failures = program_series.failures + floor_series.failures + program_long.failures +
                       floor_long.failures + program_long_pipe.failures + floor_long_pipe.failures;
  if (failures > 0) {
    table += "\nRuns with an unexpected exit status: " + std::to_string(failures) + "\n";
  }
  const std::string header =
      "Measured on " + today() + " with `make bench`; input `" +
      std::string("olvas\\n2\\n3\\n\\n") +
      "` through a pipe, the floor being bench/floor.c built like the program.\n\n";
  std::cout << header << table;
  if (!table_file.empty()) {
    std::ofstream(table_file) << header << table;
  }
  if (ragozo::bench::any_missed(rows) || failures > 0) {
    std::cerr << "ragozo_bench: a target was missed or a run failed\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: ragozo_bench PROGRAM STRIPPED_PROGRAM FLOOR RUNS [TABLE_FILE]\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a program that ends early shows as a failed run
  try {
    return run(argv[1], argv[2], argv[3], std::atoi(argv[4]), argc > 5 ? argv[5] : "");
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
