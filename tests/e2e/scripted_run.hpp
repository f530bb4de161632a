// One run of the program with standard input and output redirected to files.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "process_ending.hpp"

namespace ragozo::e2e {

struct ScriptedRun {
  std::string output;            // standard output, byte for byte
  std::string errors;            // standard error, for failure messages
  std::optional<Ending> ending;  // std::nullopt: still running at the deadline
  std::string unread;            // the input the program did not read
};

// The environment is the runner's own with its locale variables replaced by
// `settings`. A run still going at the deadline is killed.
ScriptedRun run_scripted(const std::vector<std::string>& command,
                         const std::map<std::string, std::string>& settings,
                         const std::string& input, std::chrono::milliseconds deadline);

}  // namespace ragozo::e2e
