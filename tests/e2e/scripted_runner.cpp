// The runner of the scripted cases: each case of the case file runs the
// program once with its input and compares standard output byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "case_file.hpp"
#include "registered_case.hpp"
#include "runner_options.hpp"
#include "scripted_cases.hpp"
#include "scripted_run.hpp"

namespace ragozo::e2e {

namespace {

// Runs one case from the case file and checks its output, then its exit status, then what it left
// unread.
void run_case(const RunnerOptions& options, const ScriptedCase& c) {
  SCOPED_TRACE(options.cases + ":" + std::to_string(c.line));
  const ScriptedRun run = run_scripted(options.command, c.env, c.input, options.deadline);
  // A fatal assertion, so a killed run is not also reported as wrong output or a wrong status.
  ASSERT_TRUE(run.ending) << "still running at the deadline; output so far:\n" << run.output;
  EXPECT_EQ(run.output, c.output) << "standard error:\n" << run.errors;
  EXPECT_EQ(*run.ending, Ending::exited(c.status));
  // Cases that give no unread input skip this check.
  if (c.unread) {
    EXPECT_EQ(run.unread, *c.unread);
  }
}

}  // namespace

// The stream tests are registered unless `cases_only` is set. A case file that cannot be opened or
// read becomes one failing test instead of no tests.
void register_tests(const RunnerOptions& options) {
  if (!options.cases_only) {
    register_stream_tests(options);
  }
  std::vector<ScriptedCase> cases;
  std::string problem;
  try {
    std::ifstream file(options.cases);
    if (!file) {
      throw std::runtime_error("cannot be opened");
    }
    cases = read_cases(file, std::filesystem::path(options.cases).parent_path());
  } catch (const std::exception& error) {
    problem = options.cases + ": " + error.what();
  }
  // `problem` always starts with the path, so any caught error makes it non-empty.
  if (!problem.empty()) {
    register_case(
        "ScriptedCaseFile", "IsReadable", [problem](const RunnerOptions&) { FAIL() << problem; },
        options, __FILE__, __LINE__);
    return;
  }
  for (const auto& c : cases) {
    // Failures point at the case's line in the case file, not at this source file.
    register_case(
        "Scripted", c.name, [c](const RunnerOptions& o) { run_case(o, c); }, options,
        options.cases.c_str(), c.line, c.needs);
  }
}

}  // namespace ragozo::e2e
