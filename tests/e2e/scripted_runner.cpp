// The runner of the scripted cases: each case of the case file runs the
// program once with its input and compares standard output byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "case_file.hpp"
#include "piped_run.hpp"
#include "registered_case.hpp"
#include "runner_options.hpp"
#include "scripted_run.hpp"

namespace ragozo::e2e {

namespace {

void run_case(const RunnerOptions& options, const ScriptedCase& c) {
  SCOPED_TRACE(options.cases + ":" + std::to_string(c.line));
  const ScriptedRun run = run_scripted(options.command, c.env, c.input, options.deadline);
  ASSERT_TRUE(run.ending) << "still running at the deadline; output so far:\n" << run.output;
  EXPECT_EQ(run.output, c.output) << "standard error:\n" << run.errors;
  EXPECT_EQ(*run.ending, Ending::exited(c.status));
  if (c.unread) {
    EXPECT_EQ(run.unread, *c.unread);
  }
}

// A program driving this one writes each answer only after it has seen the
// question: every text must reach standard output before the next answer is
// read, not when the program ends.
void conversation(const RunnerOptions& options) {
  const std::string ask_verb = "\xC3\x8Drj be egy m\xC3\xA9lyhangrend\xC5\xB1 ig\xC3\xA9t!\r\n";
  const std::string ask_number = "Egyes (1) vagy t\xC3\xB6" "bbes (2) sz\xC3\xA1mban mondjam meg?\r\n";
  const std::string ask_person = "Hanyadik szem\xC3\xA9lyben (1,2,3) ?\r\n";
  const std::string result = "A k\xC3\xA9rt sz\xC3\xB3" "alak: olvasnak\r\n";
  PipedRun run(options);
  ASSERT_TRUE(run.output_is(ask_verb));
  run.send("olvas\n");
  ASSERT_TRUE(run.output_is(ask_verb + ask_number));
  run.send("2\n");
  ASSERT_TRUE(run.output_is(ask_verb + ask_number + ask_person));
  run.send("3\n");
  ASSERT_TRUE(run.output_is(ask_verb + ask_number + ask_person + result));
  run.send("\n");
  EXPECT_EQ(run.ending(), Ending::exited(0));
}

}  // namespace

void register_tests(const RunnerOptions& options) {
  register_case("ScriptedConversation", "EachTextComesBeforeTheNextAnswerIsRead", conversation,
                options, __FILE__, __LINE__);
  std::vector<ScriptedCase> cases;
  std::string problem;
  try {
    std::ifstream file(options.cases);
    if (!file) {
      throw std::runtime_error("cannot be opened");
    }
    cases = read_cases(file);
  } catch (const std::exception& error) {
    problem = options.cases + ": " + error.what();
  }
  if (!problem.empty()) {
    register_case(
        "ScriptedCaseFile", "IsReadable", [problem](const RunnerOptions&) { FAIL() << problem; },
        options, __FILE__, __LINE__);
    return;
  }
  for (const auto& c : cases) {
    register_case(
        "Scripted", c.name, [c](const RunnerOptions& o) { run_case(o, c); }, options,
        options.cases.c_str(), c.line);
  }
}

}  // namespace ragozo::e2e
