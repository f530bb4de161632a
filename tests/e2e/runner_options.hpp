// The command line of the end-to-end runners. Both runners drive a program
// given as a command line of its own, so that the same cases can be run
// against another build of the program, for example one started through an
// emulator:
//
//   runner [gtest flags] [--deadline=SECONDS] [--cases=FILE] [--cases-only]
//          [--lacks=FEATURE,...] [-- COMMAND ARGS...]
//
// Without "--" the runner drives the program it was built with. --lacks
// names what the program's platform does not have (platform_features.hpp);
// the tests that need it are skipped. --cases-only runs the scripted
// runner's case file alone, without the tests of standard streams, which
// are the same for every case file.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform_features.hpp"

namespace ragozo::e2e {

struct RunnerOptions {
  // The program's command line; the first word is looked up in PATH.
  std::vector<std::string> command;
  // How long a run may take to reach each awaited state. Generous, because
  // shared machines are slow at times and some builds start slowly.
  std::chrono::milliseconds deadline{std::chrono::seconds(20)};
  // The scripted runner's case file.
  std::string cases;
  // The scripted runner runs only the case file's cases.
  bool cases_only = false;
  // What the program's platform lacks.
  Features lacking;
};

// Reads the arguments that remain after GoogleTest took its own. Gives
// std::nullopt, after explaining why on standard error, when they make no sense.
std::optional<RunnerOptions> parse_runner_options(const std::vector<std::string>& args,
                                                  RunnerOptions defaults);

// Registers the runner's tests with GoogleTest; each runner defines it.
void register_tests(const RunnerOptions& options);

}  // namespace ragozo::e2e
