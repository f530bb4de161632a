// One run of the program with standard input and output on pipes, for a
// conversation: the test writes an answer only after it has seen the
// question, as a program driving this one would.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "process_ending.hpp"
#include "runner_options.hpp"

namespace ragozo::e2e {

// How the pipes are set up before the program starts.
struct Pipes {
  bool non_blocking_input = false;   // O_NONBLOCK on the program's standard input
  bool non_blocking_output = false;  // O_NONBLOCK on its standard output
  bool output_full = false;          // standard output already holds all the pipe takes
};

class PipedRun {
 public:
  // Starts the program with LANG=C.UTF-8.
  explicit PipedRun(const RunnerOptions& options, Pipes pipes = {});
  // Kills the program if it is still there.
  ~PipedRun();
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;
  PipedRun(PipedRun&&) = delete;
  PipedRun& operator=(PipedRun&&) = delete;

  // Writes to the program's standard input.
  void send(std::string_view bytes);
  // Waits until everything written to standard output so far (after what
  // filled the pipe) is `expected`.
  [[nodiscard]] ::testing::AssertionResult output_is(const std::string& expected);
  // Waits until the program ended and tells how.
  [[nodiscard]] std::optional<Ending> ending();
  // After the end: the processor time the program used, user and system.
  [[nodiscard]] std::chrono::microseconds processor_time() const { return processor_time_; }
  // After the end: closes standard input for writing and gives what the
  // program left in it for the next reader.
  [[nodiscard]] std::string left_for_next_reader();

 private:
  void read_output(int timeout_ms);

  RunnerOptions options_;
  pid_t child_ = -1;
  int input_ = -1;
  int next_reader_ = -1;  // another read end of the program's standard input
  int output_ = -1;
  std::string received_;
  std::size_t filler_ = 0;  // bytes written to fill the output pipe, not yet read
  std::optional<Ending> ending_;
  std::chrono::microseconds processor_time_{0};
};

}  // namespace ragozo::e2e
