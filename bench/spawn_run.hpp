// Starts a program once with its standard input fed from a pipe and its
// standard output thrown away, and measures the run from the start to the
// reaped exit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ragozo::bench {

struct RunSample {
  double wall_us = 0;    // from the spawn call to the reaped exit
  int exit_status = -1;  // -1 unless the child exited normally
};

// argv[0] is the program's path. Throws std::runtime_error when the program
// cannot be started.
RunSample run_once(const std::vector<std::string>& argv, std::string_view input);

// The same with standard input from an open regular file, read from its start.
RunSample run_once_from_file(const std::vector<std::string>& argv, int file_fd);

// The same with standard input from a pipe that is written while the program
// reads it: `repeat` copies of `line_part`, then `rest`, then the end.
RunSample run_once_piped(const std::vector<std::string>& argv, std::string_view line_part,
                         std::size_t repeat, std::string_view rest);

// The program's standard output for the given input, for checking that the
// measured run does what it should.
std::string output_of(const std::vector<std::string>& argv, std::string_view input);

}  // namespace ragozo::bench
